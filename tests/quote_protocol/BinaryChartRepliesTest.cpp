// The older binary time-sharing and K-line calls: request payloads and replies from hand-built payloads.
#include "quote_protocol/NFloat.h"
#include "quote_protocol/binary/NUV_FBData.h"
#include "quote_protocol/binary/NUV_FSData.h"
#include "quote_protocol/binary/NUV_FenShiZHReq.h"
#include "quote_protocol/binary/NUV_FenShiZHRes.h"
#include "quote_protocol/binary/NUV_KLineData.h"
#include "quote_protocol/binary/NUV_KLineReq.h"
#include "quote_protocol/binary/NUV_KLineRes.h"
#include "quote_protocol/binary/NUV_MMFAData.h"
#include "quote_protocol/binary/NUV_ZSData.h"
#include "station/quotes/BinaryPayload.h"
#include "station/quotes/QuoteMessages.h"

#include <gtest/gtest.h>

using station::PayloadWriter;
using station::quoteWord;

namespace {

// The buffer starts out as 0xEE, so a byte that package() fails to write shows up as neither zero
// padding nor a value. The returned length has to match the announced one.
std::vector<uint8_t> packed(NUV_BaseReq& request) {
    std::vector<uint8_t> buffer(size_t(request.getPackageLength()), 0xEE);
    EXPECT_EQ(request.package(buffer, request.cmdVersion), request.getPackageLength());
    return buffer;
}

// Decodes from a vector of exactly the payload's length, with no spare bytes behind it for a
// reader to run into.
template <class Reply>
std::shared_ptr<Reply> unpacked(const std::string& payload, int16_t cmdVersion) {
    auto reply = Reply::create();
    std::vector<uint8_t> exact(payload.begin(), payload.end());
    reply->unpack(exact, int32_t(exact.size()), cmdVersion);
    return reply;
}

// A missing number becomes -999, which no expectation uses, so it fails the comparison instead of
// dereferencing null.
double value(const std::shared_ptr<NFloat>& v) { return v ? double(v->fValue) : -999; }
// Packs a test number into the four-byte word form of the replies. Whole numbers are later
// compared with EXPECT_DOUBLE_EQ, while fractions such as 10.2 get a tolerance.
int32_t w(double v) { return quoteWord(v, 0, 2); }

// The fixed head of a time-sharing reply (103 bytes).
void timeSharingHead(PayloadWriter& out) {
    // The sum is 2 + 2 + 9 + 26 + 2 + 4 + 2 = 47 bytes, then 20 for five words, 4 for the time, 28
    // for seven words and 4 for the last two counts: 103. Offsets in the tests rest on it.
    out.int16(2);
    out.int16(1);
    out.code9("600000");
    out.name26("浦发银行");
    out.int16(3);
    out.int32(20260302);
    out.int16(9);
    for (double v : {10.0, 10.1, 10.5, 9.9, 10.2}) out.word(w(v));
    out.int32(104200);
    for (double v : {1000.0, 0.0, 0.2, 2.0, 6.0, 5000.0, 60000.0}) out.word(w(v));
    out.int16(11);
    out.int16(12);
}

// Describes one reply; the defaults make a complete one with all blocks filled. A test changes
// just the part it is about.
struct TimeSharing {
    std::string sectorCode, sectorName;
    int books = 5, indices = 1, ticks = 2;
    std::optional<int> claimedTicks; // the count written, when it differs from the ticks written
    std::vector<std::string> notices = {"", "公告"};
    // Two raw bytes without a terminator. A T reads as true; F, X and Y read as false.
    std::string flags = "TF";
    bool contract = true;
};

// Writes the blocks in the order the reader expects them. Texts and counted blocks vary in length,
// so a change in one moves everything behind it.
std::string timeSharingReply(const TimeSharing& t) {
    PayloadWriter out;
    timeSharingHead(out);
    out.zText(t.sectorCode);
    out.wText(t.sectorName);
    // Rising values make a misplaced field visible: the first word must come back as 1 and the
    // eighth as 8.
    for (int i = 0; i < 8; ++i) out.word(w(1 + i));
    out.zText("1");
    out.u8(1);
    out.int16(t.books);
    // A negative count is written as it is but followed by no records, hence the max with 0 here
    // and in the loops below.
    for (int i = 0; i < std::max(0, t.books); ++i)
        for (int k = 0; k < 4; ++k) out.word(w(10 + i + k / 10.0));
    out.int16(t.indices);
    for (int i = 0; i < std::max(0, t.indices); ++i) {
        out.zText("999999");
        out.wText("上证指数");
        for (double v : {3200.5, 0.5, 16.0}) out.word(w(v));
    }
    // May differ from the records that follow, to build replies whose count does not fit their
    // content.
    out.int16(t.claimedTicks.value_or(t.ticks));
    for (int i = 0; i < std::max(0, t.ticks); ++i) {
        // A tick takes 4 + 1 + 4 + 4 = 13 bytes, the size the bad-count test divides by.
        out.int32(104100 + i);
        out.u8(1 + i);
        out.word(w(10.2));
        out.word(w(300 + i));
    }
    out.int16(int(t.notices.size()));
    for (size_t i = 0; i < t.notices.size(); ++i) {
        out.int32(int32_t(930 + i));
        for (int k = 0; k < 5; ++k) out.word(w(10 + k));
        out.wText(t.notices[i]);
        out.word(w(7));
        out.word(w(8));
        out.int32(5);
        out.int32(6);
    }
    for (int i = 0; i < 17; ++i) out.word(w(100 + i));
    out.zText("4.56");
    out.raw(t.flags);
    // Left out for replies of an older version, which end after the two flags.
    if (t.contract) {
        for (int i = 0; i < 9; ++i) out.word(w(50 + i));
        out.int32(300);
        out.int32(21);
        out.zText("OPT");
    }
    return out.bytes();
}

} // namespace

TEST(BinaryTimeSharingTest, RequestPayload) {
    auto request = NUV_FenShiZHReq::create();
    EXPECT_EQ(request->slaveFun, 14);
    EXPECT_EQ(request->cmdVersion, 6);
    EXPECT_EQ(request->funUrl, "quote/fszh");
    request->marketID = 2;
    request->sPszCode = "600000";
    request->nFSDate = 20260302;
    request->nFSFreq = 1;
    request->nFSTime = 930;
    auto bytes = packed(*request);
    ASSERT_EQ(bytes.size(), 21u);
    // The explicit length 9 keeps the zero bytes in the expected string; without it the literal
    // would end at the first one. Short codes are thus padded with zeros.
    EXPECT_EQ(std::string(bytes.begin() + 2, bytes.begin() + 11), std::string("600000\0\0\0", 9));
    // Multi-byte numbers are put together with the lowest byte first.
    EXPECT_EQ(bytes[11] | bytes[12] << 8 | bytes[13] << 16 | bytes[14] << 24, 20260302);
    EXPECT_EQ(bytes[15], 1);
    EXPECT_EQ(bytes[17] | bytes[18] << 8, 930);
    // Eleven characters for a field of nine: the first nine fill it completely and leave no room
    // for a terminating zero.
    request->sPszCode = "12345678901";
    bytes = packed(*request);
    EXPECT_EQ(std::string(bytes.begin() + 2, bytes.begin() + 11), "123456789") << "cut to the field";
}

TEST(BinaryTimeSharingTest, EmptySectorTextsAndTheBlocks) {
    const std::string payload = timeSharingReply({});
    // The empty sector code's zero byte at 103, the name's zero unit at 104, the eight words from 106.
    EXPECT_EQ(payload[103], 0);
    EXPECT_EQ(payload[104], 0);
    EXPECT_EQ(payload[105], 0);
    auto r = unpacked<NUV_FenShiZHRes>(payload, 6);
    EXPECT_EQ(r->sPszCode, "600000");
    EXPECT_EQ(r->sPszName, "浦发银行");
    EXPECT_EQ(r->nStockStatus, 3);
    EXPECT_EQ(r->nFSDate, 20260302);
    EXPECT_EQ(r->nCYDZS, 9);
    EXPECT_NEAR(value(r->nZjcj), 10.2, 1e-4);
    EXPECT_EQ(r->nLastTime, 104200);
    EXPECT_NEAR(value(r->nCjje), 60000, 1e-2);
    EXPECT_EQ(r->nZjs, 11);
    EXPECT_EQ(r->nDjs, 12);
    // An empty text on the wire comes back as no value, not as an empty string. The empty notice
    // below follows the same rule.
    EXPECT_EQ(r->sBKCode, std::nullopt);
    EXPECT_EQ(r->sBKName, std::nullopt);
    EXPECT_DOUBLE_EQ(value(r->nBKZf), 1);
    EXPECT_DOUBLE_EQ(value(r->nLimDown), 8);
    EXPECT_TRUE(r->bLinkFlag);
    EXPECT_TRUE(r->bSuspended);
    ASSERT_EQ(r->arrMMFAData.size(), 5u);
    // Index 4 is the fifth level, whose first word was written as 10 + 4.
    EXPECT_DOUBLE_EQ(value(r->arrMMFAData[4]->nBjg), 14);
    EXPECT_NEAR(value(r->arrMMFAData[4]->nSsl), 14.3, 1e-4);
    ASSERT_EQ(r->arrZSData.size(), 1u);
    EXPECT_EQ(r->arrZSData[0]->sPszCode, "999999");
    EXPECT_EQ(r->arrZSData[0]->sPszName, "上证指数");
    EXPECT_NEAR(value(r->arrZSData[0]->nXj), 3200.5, 1e-2);
    ASSERT_EQ(r->arrFBData.size(), 2u);
    EXPECT_EQ(r->arrFBData[1]->nTime, 104101);
    EXPECT_EQ(r->arrFBData[1]->byCjlb, 2);
    ASSERT_EQ(r->nFSDataCount, 2);
    ASSERT_EQ(r->arrFSData.size(), 2u);
    // The array's elements are variants, so std::get throws if the reader stored another kind of
    // point.
    auto second = std::get<std::shared_ptr<NUV_FSData>>(r->arrFSData[1]);
    EXPECT_EQ(second->nTime, 931);
    EXPECT_EQ(second->sXxgg, "公告");
    EXPECT_DOUBLE_EQ(value(second->nCcl), 7);
    EXPECT_EQ(second->nzNum, 5);
    EXPECT_EQ(second->ndNum, 6);
    EXPECT_EQ(std::get<std::shared_ptr<NUV_FSData>>(r->arrFSData[0])->sXxgg, std::nullopt);
    EXPECT_DOUBLE_EQ(value(r->nSY), 100);
    EXPECT_DOUBLE_EQ(value(r->nLTP), 116);
    EXPECT_EQ(r->sZZZQValPrice, "4.56");
    EXPECT_TRUE(r->bRZBD);
    EXPECT_FALSE(r->bRQBD);
    EXPECT_DOUBLE_EQ(value(r->nBuy_1_Price), 50);
    EXPECT_DOUBLE_EQ(value(r->nCangCha), 58);
    EXPECT_EQ(r->nFContractMultiplierUnit, 300);
    EXPECT_EQ(r->nFSurplusDays, 21);
    EXPECT_EQ(r->sOptionFlag, "OPT");
}

TEST(BinaryTimeSharingTest, RecordSizesAndOffsets) {
    // Five book levels take 80 bytes; a minute record 42 bytes with an empty notice, 46 with two characters.
    auto size = [](const TimeSharing& t) { return timeSharingReply(t).size(); };
    // Sizes are compared as differences from a shared base, so the unchanged blocks cancel out and
    // just the block in question is measured.
    TimeSharing base;
    base.books = 0;
    TimeSharing books = base;
    books.books = 5;
    // Five levels of four words of four bytes.
    EXPECT_EQ(size(books) - size(base), 80u);
    TimeSharing none = base, empty = base, notice = base;
    none.notices = {};
    empty.notices = {""};
    notice.notices = {"公告"};
    // 4 for the time, 20 for five words, 2 for the empty notice's zero unit, 8 for two words and 8
    // for two integers. Two characters add 2 bytes apiece.
    EXPECT_EQ(size(empty) - size(none), 42u);
    EXPECT_EQ(size(notice) - size(none), 46u);

    // A sector name of two characters moves everything after it by six bytes.
    TimeSharing named;
    // The code now takes 7 bytes instead of 1, so the name starts at 110; the name takes 6 instead
    // of 2, so the eight words start at 116 instead of 106.
    named.sectorCode = "BK0001";
    named.sectorName = "银行";
    auto r = unpacked<NUV_FenShiZHRes>(timeSharingReply(named), 6);
    EXPECT_EQ(r->sBKCode, "BK0001");
    EXPECT_EQ(r->sBKName, "银行");
    EXPECT_DOUBLE_EQ(value(r->nBKZf), 1);
    EXPECT_EQ(r->arrFSData.size(), 2u);
}

TEST(BinaryTimeSharingTest, NegativeTickCountAndFlags) {
    TimeSharing t;
    // Writes a count of -1 and no tick records. The reader keeps the -1 but has to treat the block
    // as empty and go on at the very next byte.
    t.ticks = -1;
    t.flags = "XY";
    auto r = unpacked<NUV_FenShiZHRes>(timeSharingReply(t), 6);
    EXPECT_EQ(r->nFBDataCount, -1);
    EXPECT_TRUE(r->arrFBData.empty());
    EXPECT_EQ(r->arrFSData.size(), 2u) << "the minute block's count follows the tick count";
    EXPECT_FALSE(r->bRZBD);
    EXPECT_FALSE(r->bRQBD);
}

TEST(BinaryTimeSharingTest, VersionOneEndsAfterTheFlags) {
    TimeSharing t;
    t.contract = false;
    auto r = unpacked<NUV_FenShiZHRes>(timeSharingReply(t), 1);
    EXPECT_TRUE(r->bRZBD);
    // The contract fields keep their initial state when the block is not read: null for words, 0
    // for integers, no value for the text.
    EXPECT_EQ(r->nBuy_1_Price, nullptr);
    EXPECT_EQ(r->nFContractMultiplierUnit, 0);
    EXPECT_EQ(r->sOptionFlag, std::nullopt);
    // Read with version 1, a payload that carries the block still stops after the flags.
    auto v1 = unpacked<NUV_FenShiZHRes>(timeSharingReply({}), 1);
    EXPECT_EQ(v1->nCangCha, nullptr);
}

namespace {

// Bars written and bars claimed are separate, so a reply can lie about its count. Tests fill the
// members by position, so their order matters.
struct KLine {
    int bars = 2;
    int claimed = 2;
    bool contract = true;
};

// The part up to and including the bar count is 120 bytes long and a bar takes 4 + 4 + 16 * 4 =
// 72. The flags therefore sit at 120 without bars and at 120 + 2 * 72 = 264 with two.
std::string klineReply(const KLine& k) {
    PayloadWriter out;
    out.int16(2);
    out.int16(1);
    out.int16(513);
    out.code9("00700");
    out.name26("腾讯控股");
    out.int16(3);
    for (int i = 0; i < 10; ++i) out.word(w(20 + i));
    out.int16(1);
    out.int16(2);
    out.int16(3);
    for (int i = 0; i < 6; ++i) out.word(w(40 + i));
    out.int32(3021042);
    out.u8(1);
    out.int16(k.claimed);
    for (int b = 0; b < k.bars; ++b) {
        // Plain integer addition, not a calendar step: it gives real dates for the two bars used
        // here, 20260227 and 20260228.
        out.int32(20260227 + b);
        out.int32(0);
        // The hundreds name the bar and the rest the field, so 109 can only be field 9 of bar 1.
        for (int i = 0; i < 16; ++i) out.word(w(b * 100 + i));
    }
    out.raw("TT");
    // Nine words and two integers, 44 bytes. Unlike the time-sharing block, it has no text at the
    // end.
    if (k.contract) {
        for (int i = 0; i < 9; ++i) out.word(w(60 + i));
        out.int32(300);
        out.int32(15);
    }
    return out.bytes();
}

} // namespace

TEST(BinaryKLineTest, RequestPayload) {
    auto request = NUV_KLineReq::create();
    EXPECT_EQ(request->slaveFun, 4);
    EXPECT_EQ(request->cmdVersion, 3);
    EXPECT_EQ(request->funUrl, "quote/kx");
    request->marketID = 5;
    request->sPszCode = "00700";
    request->nKXDate = 20260302;
    request->nKXType = 513;
    request->nKXCount = 120;
    request->nKXTime = 0;
    request->nFQType = 1;
    auto bytes = packed(*request);
    ASSERT_EQ(bytes.size(), 25u);
    EXPECT_EQ(std::string(bytes.begin() + 2, bytes.begin() + 11), std::string("00700\0\0\0\0", 9));
    EXPECT_EQ(bytes[15] | bytes[16] << 8, 513);
    // The count starts at 17 and 120 fits in its low byte, so one byte is enough to check it.
    EXPECT_EQ(bytes[17], 120);
    EXPECT_EQ(bytes[23], 1);
}

TEST(BinaryKLineTest, BarsFlagsAndContract) {
    // With no bars the flags follow the count directly, which fixes the offsets of flags and
    // contract block without any record sizes.
    auto none = klineReply({0, 0, true});
    EXPECT_EQ(none[120], 'T');
    EXPECT_EQ(none[121], 'T');
    auto empty = unpacked<NUV_KLineRes>(none, 3);
    EXPECT_TRUE(empty->bRZBD && empty->bRQBD);
    EXPECT_DOUBLE_EQ(value(empty->nBuy_1_Price), 60) << "the contract block from 122";
    EXPECT_EQ(empty->nFSurplusDays, 15);

    auto two = klineReply({});
    EXPECT_EQ(two[264], 'T');
    auto r = unpacked<NUV_KLineRes>(two, 3);
    EXPECT_EQ(r->nKXType, 513);
    EXPECT_EQ(r->sPszCode, "00700");
    EXPECT_EQ(r->sPszName, "腾讯控股");
    EXPECT_DOUBLE_EQ(value(r->nCjje), 29);
    EXPECT_EQ(r->nPjs, 3);
    EXPECT_DOUBLE_EQ(value(r->nZSZ), 45);
    EXPECT_EQ(r->nDateTime, 3021042);
    EXPECT_TRUE(r->bSuspended);
    ASSERT_EQ(r->arrKLineData.size(), 2u);
    auto bar = std::get<std::shared_ptr<NUV_KLineData>>(r->arrKLineData[1]);
    EXPECT_EQ(bar->nDate, 20260228);
    // Bar 1 holds 100 to 115 in writing order, so its first and last fields prove that all sixteen
    // words were lined up.
    EXPECT_DOUBLE_EQ(value(bar->nYClose), 100);
    EXPECT_DOUBLE_EQ(value(bar->nMA1), 109);
    EXPECT_DOUBLE_EQ(value(bar->nTech3), 114);
    EXPECT_DOUBLE_EQ(value(bar->nZd), 115);
    EXPECT_TRUE(r->bRZBD);
    EXPECT_EQ(r->nFContractMultiplierUnit, 300);

    // The claimed -1 is kept as read, yet the flags are still found where a reply without bars has
    // them.
    auto negative = unpacked<NUV_KLineRes>(klineReply({0, -1, false}), 3);
    EXPECT_EQ(negative->nKLineDataCount, -1);
    EXPECT_TRUE(negative->arrKLineData.empty());
    EXPECT_TRUE(negative->bRZBD) << "the flags at 120";

    // Bars and flags are read as in version 3; the contract fields stay unset.
    auto v2 = unpacked<NUV_KLineRes>(klineReply({2, 2, false}), 2);
    EXPECT_EQ(v2->arrKLineData.size(), 2u);
    EXPECT_EQ(v2->nBuy_1_Price, nullptr);
    EXPECT_EQ(v2->nFContractMultiplierUnit, 0);
}

// Feeds both readers a prefix of every length, from nothing to the whole payload. A longer prefix
// may not yield fewer records than a shorter one, and the full payload must yield both.
TEST(BinaryChartBadInputTest, EveryCutReadsWithinThePayload) {
    const std::string fs = timeSharingReply({});
    const std::string kx = klineReply({});
    size_t lastPoints = 0, lastBars = 0;
    for (size_t cut = 0; cut <= fs.size(); ++cut) {
        auto r = unpacked<NUV_FenShiZHRes>(fs.substr(0, cut), 6);
        EXPECT_GE(r->arrFSData.size(), lastPoints);
        lastPoints = r->arrFSData.size();
    }
    EXPECT_EQ(lastPoints, 2u);
    for (size_t cut = 0; cut <= kx.size(); ++cut) {
        auto r = unpacked<NUV_KLineRes>(kx.substr(0, cut), 3);
        EXPECT_GE(r->arrKLineData.size(), lastBars);
        lastBars = r->arrKLineData.size();
    }
    EXPECT_EQ(lastBars, 2u);
    // A negative count, the largest 16-bit count and one in between, while two records are really
    // written.
    for (int count : {-1, 32767, 2001}) {
        KLine k{2, count, true};
        // Behind the two bars are 2 flag bytes and 44 contract bytes, 46 in all. That is less than
        // the 72 of a third bar, so no claim can produce one.
        EXPECT_LE(unpacked<NUV_KLineRes>(klineReply(k), 3)->arrKLineData.size(), 2u);
        TimeSharing t;
        t.claimedTicks = count;
        const std::string payload = timeSharingReply(t);
        auto r = unpacked<NUV_FenShiZHRes>(payload, 6);
        // An inflated count may make the reader take later blocks for ticks, so the bound is how
        // many 13-byte ticks the whole payload could hold. A negative count must give none.
        EXPECT_LE(r->arrFBData.size(), count < 0 ? 0 : payload.size() / 13);
        // The count field reports what the payload claimed, not how many records were read, so
        // code that loops should go by the array's size.
        EXPECT_EQ(r->nFBDataCount, count);
    }
}
