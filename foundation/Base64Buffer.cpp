/*
 * Converts bytes to Base64 text and back in buffers owned by the caller, three bytes to four
 * characters at a time. Both directions treat a short last group separately, and the size helpers
 * round up to whole groups. Decoding and its size helper measure the input with the same scan, so
 * they agree on where the text ends.
 */
#include "foundation/Base64Buffer.h"

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The 6-bit value of an alphabet character, or -1 for any other byte.
int sextet(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Stops at the terminating zero or the first byte outside the alphabet, so decoding never sees a
// sextet of -1.
size_t alphabetRun(const char* text) {
    size_t n = 0;
    while (text[n] != '\0' && sextet(static_cast<unsigned char>(text[n])) >= 0) ++n;
    return n;
}
} // namespace

int32_t base64_encode_buffer(char* out, const uint8_t* in, int32_t length) {
    char* p = out;
    int32_t i = 0;
    for (; length - i >= 3; i += 3) {
        *p++ = kAlphabet[in[i] >> 2];
        *p++ = kAlphabet[((in[i] & 0x03) << 4) | (in[i + 1] >> 4)];
        *p++ = kAlphabet[((in[i + 1] & 0x0F) << 2) | (in[i + 2] >> 6)];
        *p++ = kAlphabet[in[i + 2] & 0x3F];
    }
    // One leftover byte 0x4D gives "TQ==", and the function returns 5 with the terminator.
    const int32_t rest = length - i;
    if (rest == 1) {
        *p++ = kAlphabet[in[i] >> 2];
        *p++ = kAlphabet[(in[i] & 0x03) << 4];
        *p++ = '=';
        *p++ = '=';
    } else if (rest == 2) {
        *p++ = kAlphabet[in[i] >> 2];
        *p++ = kAlphabet[((in[i] & 0x03) << 4) | (in[i + 1] >> 4)];
        *p++ = kAlphabet[(in[i + 1] & 0x0F) << 2];
        *p++ = '=';
    }
    *p++ = '\0';
    return int32_t(p - out);
}

int32_t base64_decode_buffer(uint8_t* out, const char* text) {
    const size_t n = alphabetRun(text);
    uint8_t* p = out;
    auto at = [text](size_t k) { return uint32_t(sextet(static_cast<unsigned char>(text[k]))); };
    size_t i = 0;
    for (; n - i >= 4; i += 4) {
        const uint32_t v = (at(i) << 18) | (at(i + 1) << 12) | (at(i + 2) << 6) | at(i + 3);
        *p++ = uint8_t(v >> 16);
        *p++ = uint8_t(v >> 8);
        *p++ = uint8_t(v);
    }
    // A last group of two characters holds one byte, of three two bytes; a lone character holds none.
    if (n - i >= 2) {
        // For "TWE=" the run is three characters, 19, 22 and 4, which yield the bytes 0x4D and
        // 0x61.
        const uint32_t v = (at(i) << 18) | (at(i + 1) << 12) | (n - i == 3 ? at(i + 2) << 6 : 0);
        *p++ = uint8_t(v >> 16);
        if (n - i == 3) *p++ = uint8_t(v >> 8);
    }
    *p = 0;
    return int32_t(p - out);
}

size_t base64EncodeBufferSize(int32_t length) {
    const size_t len = length > 0 ? size_t(length) : 0;
    // Four bytes need two groups: 4 * 2 + 1 = 9.
    return 4 * ((len + 2) / 3) + 1;
}

size_t base64DecodeBufferSize(const char* text) {
    const size_t n = alphabetRun(text);
    return 3 * ((n + 3) / 4) + 1;
}
