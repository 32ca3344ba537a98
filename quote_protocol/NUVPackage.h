#pragma once

#include "platform/core/Value.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

// The binary packet codec: a 20-byte head, a 24-byte body head and the payload. Packs request payloads
// (checksum, sequence number, time key, optional two-key triple DES) and unpacks replies (optional
// inflation and decryption). Its state (sequence number, keys, the last reply's head) lasts a launch; main thread
// only.
class NUVPackage {
public:
    static constexpr int32_t kHeadLength = 20;
    static constexpr int32_t kBodyHeadLength = 24;
    static constexpr int32_t kPayloadOffset = kHeadLength + kBodyHeadLength;

    // Packs the payload that starts at offset 44 of buffer (length = 44 + payload length). When encryption
    // is asked the payload is padded with zero bytes to a multiple of 8, so the buffer needs room for 7
    // more bytes. Returns the packet length, or 0 when the buffer cannot hold the packet.
    static int32_t packageData(std::span<uint8_t> buffer, int32_t length, int16_t mainFun, int16_t subFun,
                               int16_t cmdVersion, uint8_t encrypt, uint8_t compress);
    static void packageHead(std::span<uint8_t> buffer, int32_t bodyLength);
    static void packageBody(std::span<uint8_t> buffer, int32_t payloadLength, int16_t mainFun, int16_t subFun,
                            int16_t cmdVersion);

    // The payload of a reply packet, or nothing for a short, damaged or error packet.
    static std::optional<platform::Data> unpackData(std::span<const uint8_t> bytes);
    static void unpackHead(std::span<const uint8_t> bytes);
    static std::optional<platform::Data> unpackBody(std::span<const uint8_t> body);

    static int16_t getCheckSum(std::span<const uint8_t> bytes);
    // The 16 key characters of a time key: one '0' or '1' per bit, most significant bit first.
    static std::array<uint8_t, 16> keyForTimeKey(uint16_t timeKey);
    static void setEncryptKey(bool forPacking);
    // Two-key triple DES over length bytes in 8-byte blocks (a last partial block is read zero-padded).
    static void encryptData(std::span<const uint8_t> input, std::span<uint8_t> output, int32_t length, bool encrypt);

    static int16_t getMainFun();
    static int16_t getSlaveFun();
    static int16_t getCmdVersion();

    // The time key of a local time: (hour mod 12) x 3600 + minute x 60 + second.
    static uint16_t timeKeyAt(int hour, int minute, int second);
    // The next sequence number: 101 first, after 65534 comes 100.
    static int16_t nextSequenceNumber();
};
