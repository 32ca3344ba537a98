/*
 * Turns bytes into text forms (Base64, hex, MD5 in hex, random UUIDs) and reads Base64 back.
 * Digests come from OpenSSL, and so do the random bytes unless its generator fails. Base64 moves
 * bits through an integer, three bytes to four symbols one way and six bits at a time the other,
 * while md5Hex hands its raw digest to hexString.
 */
#include "platform/core/Text.h"

#include "platform/core/detail/TextUtf8.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdio>

namespace platform::text {

using namespace detail;

// --- Base64, digests, identifiers ----------------------------------------------------------------

namespace {

constexpr const char* kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int base64Index(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

} // namespace

std::string base64Encode(std::string_view bytes, int lineLength) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    // Each round packs up to three bytes into 24 bits and cuts them into four 6-bit indexes. A
    // lone "A" (0x41) gives 16 and 16, so "QQ", and the two missing bytes become "==".
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t n = uint32_t(static_cast<unsigned char>(bytes[i])) << 16;
        if (i + 1 < bytes.size()) n |= uint32_t(static_cast<unsigned char>(bytes[i + 1])) << 8;
        if (i + 2 < bytes.size()) n |= uint32_t(static_cast<unsigned char>(bytes[i + 2]));
        out += kBase64Alphabet[(n >> 18) & 63];
        out += kBase64Alphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kBase64Alphabet[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kBase64Alphabet[n & 63] : '=';
    }
    // Breaks go between lines only, so the result has no trailing CRLF.
    if (lineLength <= 0 || out.size() <= size_t(lineLength)) return out;
    std::string lines;
    for (size_t i = 0; i < out.size(); i += size_t(lineLength)) {
        if (i) lines += "\r\n";
        lines.append(out, i, size_t(lineLength));
    }
    return lines;
}

std::string base64Encode(const Data& bytes, int lineLength) {
    return base64Encode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), lineLength);
}

// Strict mode refuses foreign characters and demands full padding. With ignoreUnknown foreign
// characters are skipped and padding may be absent, so "QQ" decodes to "A" only there.
std::optional<Data> base64Decode(std::string_view text, bool ignoreUnknown) {
    std::string symbols;
    symbols.reserve(text.size());
    size_t fill = 0;
    for (char c : text) {
        if (c == '=') {
            ++fill;
            continue;
        }
        if (base64Index(c) < 0) {
            if (ignoreUnknown) continue;
            return std::nullopt;
        }
        if (fill) {
            if (ignoreUnknown) break; // data after the fill ends the text
            return std::nullopt;
        }
        symbols += c;
    }
    if (!ignoreUnknown) {
        if (fill > 2 || (symbols.size() + fill) % 4 != 0) return std::nullopt;
    }
    // One leftover symbol carries 6 bits, less than a byte, so both modes refuse it.
    if (symbols.size() % 4 == 1) return std::nullopt;
    Data out;
    out.reserve(symbols.size() * 3 / 4);
    uint32_t acc = 0;
    int bits = 0;
    for (char c : symbols) {
        // Old bits may fall off the top of acc, as at most 12 are still unread. "QQ" gives 12
        // bits: one byte comes out and the last 4 bits are dropped.
        acc = (acc << 6) | uint32_t(base64Index(c));
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(uint8_t((acc >> bits) & 0xFF));
        }
    }
    return out;
}

std::string hexString(const Data& bytes) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

std::string md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    // An empty result means the digest failed; empty input still gives 32 digits.
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &len, EVP_md5(), nullptr) != 1) return "";
    return hexString(Data(digest, digest + len));
}

std::string uuidString() {
    uint8_t b[16];
    if (RAND_bytes(b, sizeof b) != 1) {
        // The generator failing is not recoverable in a meaningful way; fall back to the C library's.
        for (auto& x : b) x = uint8_t(std::rand());
    }
    // Sets version 4 and the standard variant: 0xAB in b[6] becomes 0x4B, 0xFF in b[8] becomes
    // 0xBF.
    b[6] = uint8_t((b[6] & 0x0F) | 0x40);
    b[8] = uint8_t((b[8] & 0x3F) | 0x80);
    char buf[37];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", b[0], b[1],
                  b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return buf;
}

// Checks length, dashes and hex digits only; the version and variant bits may be anything.
bool isUuidString(std::string_view t) {
    if (t.size() != 36) return false;
    for (size_t i = 0; i < t.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? t[i] != '-' : hexDigit(t[i]) < 0) return false;
    }
    return true;
}

} // namespace platform::text
