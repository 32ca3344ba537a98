#pragma once

#include <cstdint>

// How the main-function groups are sent and read: which calls carry JSON, protobuf or a binary packet, which
// go over https or as GET, and which are read as JSON.
namespace NUV_ConnectionCalls {

// mainFun 5, 3 and 8, and 1000 with any sub-function but 7770.
inline bool isJsonGroup(int16_t m, int16_t s) { return m == 5 || m == 3 || m == 8 || (m == 1000 && s != 7770); }
inline bool isPushAddress(int16_t m, int16_t s) { return m == 1000 && s == 7770; }
inline bool isQuoteProtobuf(int16_t m, int16_t s) { return m == 1 && s >= 21 && s <= 25; }
inline bool isProtobufCall(int16_t m, int16_t s) { return isQuoteProtobuf(m, s) || isPushAddress(m, s); }
inline bool isSpeedTest(int16_t m, int16_t s) { return m == 5 && s == 11; }
inline bool isAvatarUpload(int16_t m, int16_t s) { return m == 5 && s == 18; }
inline bool isHttpsCall(int16_t m, int16_t s) { return m == 5 && (s == 1 || s == 2 || s == 3 || s == 20); }
inline bool isGetCall(int16_t m, int16_t s) {
    return (m == 5 && (s == 1 || s == 11 || s == 19)) || (m == 1 && (s == 17 || s == 18));
}
// Calls sent without body and without "Content-Length".
inline bool isBodiless(int16_t m, int16_t s) { return m == 1 && s >= 17 && s <= 19; }
// Groups whose path is appended after "api/".
inline bool appendsPath(int16_t m, int16_t s) {
    return m == 1 || m == 3 || m == 5 || m == 6 || m == 8 || (m == 1000 && s != 7770);
}
inline bool isReadAsJson(int16_t m, int16_t s) {
    return (m == 1000 && s != 7770) || m == 3 || m == 5 || m == 6 || (m == 1 && s >= 15 && s <= 20);
}

} // namespace NUV_ConnectionCalls
