#include "station/sites/BinaryPacket.h"

#include <zlib.h>

namespace station::packet {

namespace {

constexpr size_t kHead = 20;
constexpr size_t kBodyHead = 24;

void put16(std::string& out, size_t at, int32_t v) {
    out[at] = char(v & 0xff);
    out[at + 1] = char((v >> 8) & 0xff);
}
void put32(std::string& out, size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) out[at + size_t(i)] = char((uint32_t(v) >> (8 * i)) & 0xff);
}
int16_t get16(std::string_view in, size_t at) {
    return int16_t(uint16_t(uint8_t(in[at])) | uint16_t(uint8_t(in[at + 1])) << 8);
}
int32_t get32(std::string_view in, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(in[at + size_t(i)])) << (8 * i);
    return int32_t(v);
}

int16_t checksum(std::string_view body) {
    uint16_t sum = 0;
    size_t i = 0;
    for (; i + 1 < body.size(); i += 2) sum = uint16_t(sum + (uint8_t(body[i]) | uint8_t(body[i + 1]) << 8));
    if (i < body.size()) sum = uint16_t(sum + (uint8_t(body[i]) << 8));
    return int16_t(sum);
}

std::string deflated(std::string_view bytes) {
    uLongf size = compressBound(uLong(bytes.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                  uLong(bytes.size()), Z_BEST_SPEED) != Z_OK)
        return {};
    out.resize(size);
    return out;
}

std::string packet(int16_t mainFun, int16_t subFun, int16_t cmdVersion, int16_t bodyType, std::string_view payload,
                   bool compress) {
    std::string body(kBodyHead, '\0');
    put16(body, 12, mainFun);
    put16(body, 14, subFun);
    put16(body, 16, cmdVersion);
    put16(body, 18, bodyType);
    put32(body, 20, int32_t(payload.size()));
    body.append(payload);
    if (compress) body = deflated(body);
    std::string out(kHead, '\0');
    put32(out, 0, 2008);
    put32(out, 4, 100);
    put16(out, 8, 1);
    put32(out, 10, int32_t(body.size()));
    out[14] = compress ? 1 : 0;
    put16(out, 16, checksum(body));
    return out + body;
}

} // namespace

std::optional<Request> read(std::string_view bytes) {
    if (bytes.size() < kHead + kBodyHead) return std::nullopt;
    Request r;
    r.sequence = get16(bytes, 8);
    int32_t bodyLength = get32(bytes, 10);
    if (bodyLength < int32_t(kBodyHead) || size_t(bodyLength) > bytes.size() - kHead) return std::nullopt;
    r.compressed = bytes[14] != 0;
    r.encrypted = bytes[15] != 0;
    std::string_view body = bytes.substr(kHead, size_t(bodyLength));
    r.mainFun = get16(body, 12);
    r.subFun = get16(body, 14);
    r.cmdVersion = get16(body, 16);
    r.bodyType = get16(body, 18);
    r.payload = std::string(body.substr(kBodyHead));
    return r;
}

std::string reply(int16_t mainFun, int16_t subFun, int16_t cmdVersion, std::string_view payload, bool compress) {
    return packet(mainFun, subFun, cmdVersion, kBodyTypePlain, payload, compress);
}

std::string errorReply(int16_t mainFun, int16_t subFun, int16_t cmdVersion, int16_t code, std::u16string_view message) {
    std::string payload(6, '\0');
    put16(payload, 0, code);
    put32(payload, 2, int32_t(message.size() * 2));
    for (char16_t unit : message) {
        payload += char(unit & 0xff);
        payload += char(unit >> 8);
    }
    return packet(mainFun, subFun, cmdVersion, kBodyTypeError, payload, false);
}

} // namespace station::packet
