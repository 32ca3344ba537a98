/*
 * Checks that NUVPackage builds request packets and takes replies apart, and that damaged replies
 * yield no payload. A packet is a 20-byte outer head, a 24-byte body head and the payload from
 * byte 44; the payload may be encrypted and the body then compressed. replyPacket builds its
 * replies with packageData itself, so the round trip, damage and mutation tests share one layout.
 * The sequence counter belongs to NUVPackage and not to the fixture, so checks on its value depend
 * on what was drawn before.
 */
#include "quote_protocol/NUVPackage.h"
#include "quote_protocol/NUV_KUtils.h"

#include "platform/core/Clock.h"

#include "support/Deflate.h"
#include "support/Mutations.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using platform::Data;

namespace {

class NUVPackageTest : public testing::Test {
protected:
    platform::TestClock clock;
};

// zlib takes 15 as the largest window with a zlib wrapper; adding 16 asks for a gzip wrapper
// instead.
Data compress(const Data& in, bool gzip) { return testsupport::deflateBytes(in, gzip ? 15 + 16 : 15); }

// Packs a payload as the station does for a reply (optionally encrypted, then optionally compressed).
Data replyPacket(const Data& payload, int16_t type, bool encrypt, bool gzipWrap, bool zlibWrap) {
    // Eight spare bytes leave room for the encryption padding, which is at most seven: 37 payload
    // bytes become 40. The returned length then trims what was not used.
    Data buf(NUVPackage::kPayloadOffset + payload.size() + 8, 0);
    std::copy(payload.begin(), payload.end(), buf.begin() + NUVPackage::kPayloadOffset);
    int32_t len =
        NUVPackage::packageData(buf, int32_t(NUVPackage::kPayloadOffset + payload.size()), 1, 2, 3, encrypt ? 1 : 0, 0);
    buf.resize(size_t(len));
    if (type != 16) {
        // Rewrite the body type of a plain packet.
        NUV_KUtils::short2Bytes(buf, 38, type);
    }
    // Only the bytes from 20 on are compressed, as the outer head must stay readable: byte 14
    // marks the compression and bytes 10 to 13 hold the compressed size. The checksum at 16 keeps
    // its value from packing.
    if (gzipWrap || zlibWrap) {
        Data body(buf.begin() + 20, buf.end());
        Data packed = compress(body, gzipWrap);
        buf.resize(20);
        buf.insert(buf.end(), packed.begin(), packed.end());
        buf[14] = 1;
        NUV_KUtils::integer2Bytes(buf, 10, int32_t(packed.size()));
    }
    return buf;
}

} // namespace

TEST_F(NUVPackageTest, SequenceNumbersStartAt101AndWrapTo100) {
    EXPECT_EQ(NUVPackage::nextSequenceNumber(), 101);
    EXPECT_EQ(NUVPackage::nextSequenceNumber(), 102);
    int16_t last = 0;
    while (uint16_t(last) != 65534) last = NUVPackage::nextSequenceNumber();
    // The number is an int16_t and turns negative past 32767, so the loop compares it as unsigned;
    // 65534 is the last value before the wrap.
    EXPECT_EQ(NUVPackage::nextSequenceNumber(), 100);
    EXPECT_EQ(NUVPackage::nextSequenceNumber(), 101);
}

TEST_F(NUVPackageTest, TimeKeysAndChecksums) {
    struct Case {
        int h, m, s;
        uint16_t key;
    };
    // Hours count modulo 12: 13:05:09 gives 1 * 3600 + 5 * 60 + 9 = 3909. The largest key, 43199,
    // needs an unsigned 16-bit type.
    for (auto c : {Case{13, 5, 9, 3909}, Case{0, 0, 0, 0}, Case{12, 0, 0, 0}, Case{23, 59, 59, 43199}})
        EXPECT_EQ(NUVPackage::timeKeyAt(c.h, c.m, c.s), c.key);

    // Little-endian 16-bit words are added and the carry is dropped; an odd last byte counts as a
    // high byte. So 0x0201 + 0x0300 is 0x0501, and 0xFFFF + 0x0002 leaves 0x0001.
    EXPECT_EQ(uint16_t(NUVPackage::getCheckSum(Data{1, 2, 3})), 0x0501);
    EXPECT_EQ(uint16_t(NUVPackage::getCheckSum(Data{0xFF, 0xFF, 2, 0})), 0x0001);
    // The key is the time key written out as 16 binary digits in text, high bit first.
    auto key = NUVPackage::keyForTimeKey(3909);
    EXPECT_EQ(std::string(key.begin(), key.end()), "0000111101000101");
}

TEST_F(NUVPackageTest, PacksAnEmptyRequest) {
    clock.setLocal(2026, 3, 2, 13, 5, 9);
    Data buf(44 + 8, 0xEE);
    EXPECT_EQ(NUVPackage::packageData(buf, 44, 1, 7, 2, 0, 1), 44);
    using namespace NUV_KUtils;
    EXPECT_EQ(bytes2Integer(buf, 0), 2008);
    EXPECT_EQ(bytes2Integer(buf, 4), 100);
    EXPECT_EQ(bytes2Short(buf, 8), 101);
    EXPECT_EQ(bytes2Integer(buf, 10), 24);
    EXPECT_EQ(buf[14], 1);
    EXPECT_EQ(buf[15], 0);
    EXPECT_EQ(bytes2Short(buf, 16), NUVPackage::getCheckSum(std::span<const uint8_t>(buf).subspan(20, 24)));
    EXPECT_EQ(bytes2Short(buf, 18), 3909);
    EXPECT_EQ(bytes2Short(buf, 32), 1);
    EXPECT_EQ(bytes2Short(buf, 34), 7);
    EXPECT_EQ(bytes2Short(buf, 36), 2);
    EXPECT_EQ(bytes2Short(buf, 38), 16);
    EXPECT_EQ(bytes2Integer(buf, 40), 0);
}

TEST_F(NUVPackageTest, EncryptedAndCompressedRepliesRoundTrip) {
    std::mt19937 rng(7);
    for (bool encrypt : {false, true}) {
        for (int wrap = 0; wrap < 3; ++wrap) {
            Data payload(37 + wrap * 100);
            for (auto& b : payload) b = uint8_t(rng());
            Data packet = replyPacket(payload, 16, encrypt, wrap == 1, wrap == 2);
            auto out = NUVPackage::unpackData(packet);
            ASSERT_TRUE(out.has_value()) << encrypt << wrap;
            // Encryption pads the payload with zero bytes up to a whole block.
            Data expected = payload;
            if (encrypt) expected.resize((payload.size() + 7) / 8 * 8, 0);
            EXPECT_EQ(*out, expected) << encrypt << wrap;
            EXPECT_EQ(NUVPackage::getMainFun(), 1);
            EXPECT_EQ(NUVPackage::getSlaveFun(), 2);
            EXPECT_EQ(NUVPackage::getCmdVersion(), 3);
        }
    }
}

TEST_F(NUVPackageTest, BadRepliesGiveNoPayload) {
    Data ok = replyPacket(Data{}, 16, false, false, false);
    ASSERT_EQ(ok.size(), 44u);
    auto empty = NUVPackage::unpackData(ok);
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());

    Data error = replyPacket(Data{1, 2, 3, 4}, 17, false, false, false);
    EXPECT_FALSE(NUVPackage::unpackData(error).has_value());
    EXPECT_FALSE(NUVPackage::unpackData(replyPacket(Data{}, 1, false, false, false)).has_value());

    // Announces 100 body bytes while only 90 follow the outer head.
    Data shortBody(20 + 90, 0);
    NUV_KUtils::integer2Bytes(shortBody, 10, 100);
    EXPECT_FALSE(NUVPackage::unpackData(shortBody).has_value());

    // The length fits here, but ten bytes cannot hold the 24-byte body head.
    Data tinyBody(20 + 10, 0);
    NUV_KUtils::integer2Bytes(tinyBody, 10, 10);
    EXPECT_FALSE(NUVPackage::unpackData(tinyBody).has_value());

    Data zipped = replyPacket(Data(300, 9), 16, false, true, false);
    // Setting the length to 0 keeps it from exceeding the bytes that are left, unlike shortBody.
    // The cuts leave one compressed byte, ten of them, or all but the last.
    for (size_t cut : {21ul, 30ul, zipped.size() - 1}) {
        Data truncated(zipped.begin(), zipped.begin() + long(cut));
        NUV_KUtils::integer2Bytes(truncated, 10, 0);
        EXPECT_FALSE(NUVPackage::unpackData(truncated).has_value()) << cut;
    }
    Data corrupt = zipped;
    corrupt[30] ^= 0x55;
    corrupt[31] ^= 0x55;
    EXPECT_FALSE(NUVPackage::unpackData(corrupt).has_value());
    EXPECT_FALSE(NUVPackage::unpackData(Data(19, 0)).has_value());
    Data negative(44, 0);
    NUV_KUtils::integer2Bytes(negative, 10, -5);
    EXPECT_FALSE(NUVPackage::unpackData(negative).has_value());
}

TEST_F(NUVPackageTest, RandomBytesNeverReadOutOfBounds) {
    std::mt19937 rng(11);
    for (int i = 0; i < 2000; ++i) {
        Data junk(size_t(rng() % 120));
        for (auto& b : junk) b = uint8_t(rng());
        if (junk.size() > 15 && i % 2) junk[14] = uint8_t(rng() % 2), junk[15] = uint8_t(rng() % 2);
        // The length lies between 0 and size - 11 while size - 20 bytes follow the outer head, so
        // fitting and overlong values both occur: 50 bytes of junk give 0 to 39 against 30. The
        // result is dropped, so a stray read shows only as a crash or a sanitizer report.
        if (junk.size() > 14) NUV_KUtils::integer2Bytes(junk, 10, int32_t(rng() % (junk.size() - 10)));
        (void)NUVPackage::unpackData(junk);
    }
}

TEST_F(NUVPackageTest, EveryMutationOfARepliesGivesAPayloadOrNothing) {
    std::mt19937 rng(18);
    Data payload(180);
    for (auto& b : payload) b = uint8_t(rng());
    std::vector<Data> samples;
    for (bool encrypt : {false, true})
        for (int wrap = 0; wrap < 3; ++wrap) samples.push_back(replyPacket(payload, 16, encrypt, wrap == 1, wrap == 2));
    testsupport::forEachMutation(samples, 4000, 18, [](const Data& input) { (void)NUVPackage::unpackData(input); });
}
