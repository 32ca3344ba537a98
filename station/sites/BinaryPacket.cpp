#include "station/sites/BinaryPacket.h"

#include "platform/core/Clock.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <memory>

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

std::string gzipped(std::string_view bytes) {
    z_stream zs{};
    if (deflateInit2(&zs, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    std::string out(deflateBound(&zs, uLong(bytes.size())) + 32, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    zs.avail_in = uInt(bytes.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    int rc = deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return rc == Z_STREAM_END ? out : std::string{};
}

// The app's key text: one '0' or '1' per bit of the time key, most significant bit first; the first eight
// characters are the outer key, the last eight the inner one.
std::string keyText(uint16_t timeKey) {
    std::string key(16, '0');
    for (int bit = 0; bit < 16; ++bit)
        if ((timeKey >> (15 - bit)) & 1) key[size_t(bit)] = '1';
    return key;
}

// Two-key triple DES in ECB mode over whole blocks (the caller pads to a multiple of 8).
std::string encrypted(std::string_view bytes, uint16_t timeKey) {
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    const std::string key = keyText(timeKey);
    std::string out(bytes.size() + 8, '\0');
    int n = 0, tail = 0;
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_des_ede_ecb(), nullptr,
                                   reinterpret_cast<const unsigned char*>(key.data()), nullptr) != 1)
        return {};
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    if (EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &n,
                          reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + n, &tail) != 1)
        return {};
    out.resize(size_t(n + tail));
    return out;
}

uint16_t timeKeyNow() {
    auto local = platform::Calendar::components(platform::Clock::now(), platform::Clock::localTimeZone());
    return uint16_t((local.hour % 12) * 3600 + local.minute * 60 + local.second);
}

std::string packet(int16_t mainFun, int16_t subFun, int16_t cmdVersion, int16_t bodyType, std::string_view payload,
                   const ReplyForm& form) {
    std::string body(kBodyHead, '\0');
    put16(body, 12, mainFun);
    put16(body, 14, subFun);
    put16(body, 16, cmdVersion);
    put16(body, 18, bodyType);
    body.append(payload);
    const uint16_t timeKey = timeKeyNow();
    if (form.encrypted) {
        body.resize((body.size() + 7) / 8 * 8, '\0');
        put32(body, 20, int32_t(body.size() - kBodyHead));
        body = encrypted(body, timeKey);
    } else {
        put32(body, 20, int32_t(payload.size()));
    }
    if (form.compression == ReplyForm::Compression::Zlib) body = deflated(body);
    if (form.compression == ReplyForm::Compression::Gzip) body = gzipped(body);
    std::string out(kHead, '\0');
    put32(out, 0, 2008);
    put32(out, 4, 100);
    put16(out, 8, 1);
    put32(out, 10, int32_t(body.size()));
    out[14] = form.compression != ReplyForm::Compression::None ? 1 : 0;
    out[15] = form.encrypted ? 1 : 0;
    put16(out, 16, checksum(body));
    put16(out, 18, timeKey);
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
    return reply(mainFun, subFun, cmdVersion, payload,
                 ReplyForm{compress ? ReplyForm::Compression::Zlib : ReplyForm::Compression::None, false});
}

std::string reply(int16_t mainFun, int16_t subFun, int16_t cmdVersion, std::string_view payload,
                  const ReplyForm& form) {
    return packet(mainFun, subFun, cmdVersion, kBodyTypePlain, payload, form);
}

std::string errorReply(int16_t mainFun, int16_t subFun, int16_t cmdVersion, int16_t code, std::u16string_view message) {
    std::string payload(6, '\0');
    put16(payload, 0, code);
    put32(payload, 2, int32_t(message.size() * 2));
    for (char16_t unit : message) {
        payload += char(unit & 0xff);
        payload += char(unit >> 8);
    }
    return packet(mainFun, subFun, cmdVersion, kBodyTypeError, payload, ReplyForm{ReplyForm::Compression::None, false});
}

} // namespace station::packet
