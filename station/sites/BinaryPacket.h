#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The station's side of the older binary quote calls: a 20-byte head and a 24-byte body head (little-endian)
// before the payload. Requests are read; replies are written, their body optionally zlib-compressed.
namespace station::packet {

constexpr int16_t kBodyTypePlain = 16;
constexpr int16_t kBodyTypeError = 17;

struct Request {
    int16_t sequence = 0;
    bool compressed = false;
    bool encrypted = false;
    int16_t mainFun = 0;
    int16_t subFun = 0;
    int16_t cmdVersion = 0;
    int16_t bodyType = 0;
    std::string payload;
};

// How a reply's body travels: as it is, zlib- or gzip-compressed, and encrypted or not (two-key triple DES
// under the reply's time key, before compression, with the key text the app builds from that time key).
struct ReplyForm {
    enum class Compression { None, Zlib, Gzip };
    Compression compression = Compression::Zlib;
    bool encrypted = false;
};

// Reads a request packet as the app sends it (never compressed or encrypted); none when it is shorter than
// its heads say.
std::optional<Request> read(std::string_view bytes);

// A reply packet carrying the payload; with compress, everything after the head is zlib-compressed.
std::string reply(int16_t mainFun, int16_t subFun, int16_t cmdVersion, std::string_view payload, bool compress = false);
// A reply packet in the given form; the time key is that of the local time now.
std::string reply(int16_t mainFun, int16_t subFun, int16_t cmdVersion, std::string_view payload, const ReplyForm& form);
// An error reply: the error code and a UTF-16 message in place of a payload.
std::string errorReply(int16_t mainFun, int16_t subFun, int16_t cmdVersion, int16_t code, std::u16string_view message);

} // namespace station::packet
