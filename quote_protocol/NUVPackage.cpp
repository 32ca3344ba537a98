/*
 * Packs request packets and unpacks reply packets over one shared codec state. packageData samples
 * the clock for a time key, writes the body head, encrypts the body if asked, sums it and writes
 * the head last, with the time key in it so that the cipher key can be rebuilt from the packet.
 * unpackData goes the other way: head, inflation, decryption, then the body head, whose function
 * numbers stay readable through the getters until a later reply replaces them.
 */
#include "quote_protocol/NUVPackage.h"

#include "foundation/NUV_DESEngine.h"
#include "net/NUV_GzipEngine.h"
#include "platform/core/Clock.h"
#include "platform/core/LaunchScope.h"
#include "quote_protocol/NUV_KUtils.h"

#include <vector>

namespace {

// The time keys of the two directions are kept apart, but both share key, so setEncryptKey must
// run right before encryptData.
struct CodecState {
    uint16_t sequence = 100;
    uint16_t packingTimeKey = 0;
    uint16_t replyTimeKey = 0;
    uint8_t replyCompressed = 0;
    uint8_t replyEncrypted = 0;
    int32_t replyBodyLength = 0;
    int16_t mainFun = 0;
    int16_t subFun = 0;
    int16_t cmdVersion = 0;
    std::array<uint8_t, 16> key{};
};

// The codec's state lives as long as the launch.
CodecState& state() { return *platform::LaunchScope::shared<CodecState>(); }

} // namespace

// The largest result, at 11:59:59, is 43199, so it fits 16 bits. Morning and afternoon give the
// same key: 13:05:09 is 3600 + 300 + 9 = 3909, and so is 01:05:09.
uint16_t NUVPackage::timeKeyAt(int hour, int minute, int second) {
    return uint16_t((hour % 12) * 3600 + minute * 60 + second);
}

// The counter is unsigned, so numbers above 32767 come back negative: 65534 is returned as -2,
// with the same 16 bits.
int16_t NUVPackage::nextSequenceNumber() {
    auto& s = state();
    s.sequence = s.sequence >= 65534 ? 100 : uint16_t(s.sequence + 1);
    return int16_t(s.sequence);
}

// Adds little-endian 16-bit words modulo 65536. An odd last byte counts as the high half of a
// word: 01 02 03 gives 0x0201 + 0x0300 = 0x0501.
int16_t NUVPackage::getCheckSum(std::span<const uint8_t> bytes) {
    uint16_t sum = 0;
    size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) sum = uint16_t(sum + (bytes[i] | (bytes[i + 1] << 8)));
    if (i < bytes.size()) sum = uint16_t(sum + (bytes[i] << 8));
    return int16_t(sum);
}

// The bytes are characters, not the numbers 0 and 1: time key 5 gives thirteen '0' followed by
// "101".
std::array<uint8_t, 16> NUVPackage::keyForTimeKey(uint16_t timeKey) {
    std::array<uint8_t, 16> key{};
    for (int bit = 0; bit < 16; ++bit) key[size_t(bit)] = ((timeKey >> (15 - bit)) & 1) ? '1' : '0';
    return key;
}

void NUVPackage::setEncryptKey(bool forPacking) {
    auto& s = state();
    s.key = keyForTimeKey(forPacking ? s.packingTimeKey : s.replyTimeKey);
}

void NUVPackage::encryptData(std::span<const uint8_t> input, std::span<uint8_t> output, int32_t length, bool encrypt) {
    if (length <= 0) return;
    const size_t rounded = (size_t(length) + 7) / 8 * 8;
    // Whole blocks are written back, so 13 bytes need room for 16. If the room is missing the
    // output is left as it was.
    if (output.size() < rounded) return;
    // Fresh scratch for every call; the last partial block is read as if padded with zero bytes.
    platform::Data out;
    auto engine = NUV_DESEngine::create();
    const auto& key = state().key;
    if (engine->encrypt(input.first(std::min(input.size(), size_t(length))), out, std::span<const uint8_t, 16>(key),
                        encrypt, length) != 0 ||
        out.size() != rounded)
        return;
    std::copy(out.begin(), out.end(), output.begin());
}

// Bytes 14 to 17, the flags and the checksum, are left to packageData. Each call uses up one
// sequence number.
void NUVPackage::packageHead(std::span<uint8_t> buffer, int32_t bodyLength) {
    using namespace NUV_KUtils;
    auto& s = state();
    integer2Bytes(buffer, 0, 2008);
    integer2Bytes(buffer, 4, 100);
    short2Bytes(buffer, 8, nextSequenceNumber());
    integer2Bytes(buffer, 10, bodyLength);
    short2Bytes(buffer, 18, int16_t(s.packingTimeKey));
}

// Offsets count from the start of the packet, while unpackBody counts from the start of the body:
// mainFun is at 32 here and at 12 there.
void NUVPackage::packageBody(std::span<uint8_t> buffer, int32_t payloadLength, int16_t mainFun, int16_t subFun,
                             int16_t cmdVersion) {
    using namespace NUV_KUtils;
    integer64_2Bytes(buffer, 20, 0);
    integer2Bytes(buffer, 28, 0);
    short2Bytes(buffer, 32, mainFun);
    short2Bytes(buffer, 34, subFun);
    short2Bytes(buffer, 36, cmdVersion);
    short2Bytes(buffer, 38, 16);
    integer2Bytes(buffer, 40, payloadLength);
}

int32_t NUVPackage::packageData(std::span<uint8_t> buffer, int32_t length, int16_t mainFun, int16_t subFun,
                                int16_t cmdVersion, uint8_t encrypt, uint8_t compress) {
    auto& s = state();
    auto local = platform::Calendar::components(platform::Clock::now(), platform::Clock::localTimeZone());
    // Taken once per packet, because setEncryptKey and packageHead both read it: the key used and
    // the time key sent must agree.
    s.packingTimeKey = timeKeyAt(local.hour, local.minute, local.second);

    int32_t payloadLength = length - kPayloadOffset;
    if (payloadLength < 0 || size_t(length) > buffer.size()) return 0;
    // The 24-byte body head is itself a multiple of 8, so padding the payload aligns the whole
    // body. A payload of 13 becomes 16, the body 40 and the packet 60 bytes.
    if (encrypt && payloadLength % 8 != 0) {
        int32_t padded = (payloadLength + 7) / 8 * 8;
        if (size_t(kPayloadOffset + padded) > buffer.size()) return 0;
        std::fill(buffer.begin() + kPayloadOffset + payloadLength, buffer.begin() + kPayloadOffset + padded, 0);
        payloadLength = padded;
    }
    const int32_t bodyLength = payloadLength + kBodyHeadLength;
    packageBody(buffer, payloadLength, mainFun, subFun, cmdVersion);

    buffer[14] = compress ? 1 : 0;
    buffer[15] = encrypt ? 1 : 0;
    auto body = buffer.subspan(kHeadLength, size_t(bodyLength));
    if (encrypt) {
        setEncryptKey(true);
        std::vector<uint8_t> plain(body.begin(), body.end());
        encryptData(plain, body, bodyLength, true);
    }
    // Summed after encryption, so the checksum covers the body bytes as they are sent.
    NUV_KUtils::short2Bytes(buffer, 16, getCheckSum(body));
    packageHead(buffer, bodyLength);
    return kHeadLength + bodyLength;
}

void NUVPackage::unpackHead(std::span<const uint8_t> bytes) {
    auto& s = state();
    s.replyBodyLength = NUV_KUtils::bytes2Integer(bytes, 10);
    s.replyCompressed = bytes.size() > 14 ? bytes[14] : 0;
    s.replyEncrypted = bytes.size() > 15 ? bytes[15] : 0;
    s.replyTimeKey = uint16_t(NUV_KUtils::bytes2Short(bytes, 18));
}

std::optional<platform::Data> NUVPackage::unpackBody(std::span<const uint8_t> body) {
    using namespace NUV_KUtils;
    if (body.size() < size_t(kBodyHeadLength)) return std::nullopt;
    auto& s = state();
    // Stored before the type is checked, so the getters also describe a reply that is then
    // rejected.
    s.mainFun = bytes2Short(body, 12);
    s.subFun = bytes2Short(body, 14);
    s.cmdVersion = bytes2Short(body, 16);
    int16_t type = bytes2Short(body, 18);
    if (type == 1 || type == 17) return std::nullopt;
    return platform::Data(body.begin() + kBodyHeadLength, body.end());
}

std::optional<platform::Data> NUVPackage::unpackData(std::span<const uint8_t> bytes) {
    if (bytes.size() < size_t(kHeadLength)) return std::nullopt;
    unpackHead(bytes);
    auto& s = state();
    const size_t rest = bytes.size() - kHeadLength;
    // The sign is tested first, since a negative length cast to size_t would become huge.
    if (s.replyBodyLength < 0 || size_t(s.replyBodyLength) > rest) return std::nullopt;

    platform::Data body(bytes.begin() + kHeadLength, bytes.end());
    // Inflation comes before decryption, so a reply with both flags must have been encrypted first
    // and compressed afterwards.
    if (s.replyCompressed == 1) {
        auto inflated = NUV_GzipEngine::nuv_uncompressZippedData(body);
        if (!inflated || inflated->empty()) return std::nullopt;
        body = std::move(*inflated);
    }
    if (s.replyEncrypted == 1 && !body.empty()) {
        setEncryptKey(false);
        const size_t length = body.size();
        // Decryption writes whole blocks, so the buffer is rounded up and then cut back to the
        // body's length.
        platform::Data plain((length + 7) / 8 * 8);
        encryptData(body, plain, int32_t(length), false);
        plain.resize(length);
        body = std::move(plain);
    }
    return unpackBody(body);
}

int16_t NUVPackage::getMainFun() { return state().mainFun; }
int16_t NUVPackage::getSlaveFun() { return state().subFun; }
int16_t NUVPackage::getCmdVersion() { return state().cmdVersion; }
