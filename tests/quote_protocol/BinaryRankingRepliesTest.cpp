// The older binary ranking, watch-list, code-list and sector calls: request payloads byte for byte and replies
// read from hand-built payloads.
#include "quote_protocol/NFloat.h"
#include "quote_protocol/binary/NUV_BanKuaiData.h"
#include "quote_protocol/binary/NUV_BanKuaiReq.h"
#include "quote_protocol/binary/NUV_BanKuaiRes.h"
#include "quote_protocol/binary/NUV_CodeListData.h"
#include "quote_protocol/binary/NUV_CodeListReq.h"
#include "quote_protocol/binary/NUV_CodeListRes.h"
#include "quote_protocol/binary/NUV_DelCodeListData.h"
#include "quote_protocol/binary/NUV_PaiXuData.h"
#include "quote_protocol/binary/NUV_PaiXuReq.h"
#include "quote_protocol/binary/NUV_PaiXuRes.h"
#include "quote_protocol/binary/NUV_ZiXuanData.h"
#include "quote_protocol/binary/NUV_ZiXuanReq.h"
#include "quote_protocol/binary/NUV_ZiXuanRes.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "station/quotes/BinaryPayload.h"
#include "station/quotes/QuoteMessages.h"

#include "quote.pb.h"

#include <gtest/gtest.h>

using station::PayloadWriter;
using station::quoteWord;

namespace {

// Gives the payload a request writes. The buffer has exactly the announced length and is filled
// with 0xEE first, so a byte that package() skips shows up in the comparison.
std::vector<uint8_t> packed(NUV_BaseReq& request) {
    std::vector<uint8_t> buffer(size_t(request.getPackageLength()), 0xEE);
    int32_t n = request.package(buffer, request.cmdVersion);
    EXPECT_EQ(n, request.getPackageLength());
    return buffer;
}

// A view without a copy, so the string has to live as long as the span is read. In unpacked() the
// payload outlives the call to unpack().
std::span<const uint8_t> bytesOf(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Feeds a bare payload to the parser, without station or packet header. The version is passed in
// because the payload does not say which row layout it has.
template <class Reply>
std::shared_ptr<Reply> unpacked(const std::string& payload, int16_t cmdVersion = 1) {
    auto reply = Reply::create();
    reply->unpack(bytesOf(payload), int32_t(payload.size()), cmdVersion);
    return reply;
}

// A missing number becomes -999, which no test expects, so the comparison fails instead of
// dereferencing null.
double value(const std::shared_ptr<NFloat>& v) { return v ? double(v->fValue) : -999; }

// A ranking row: every word counts up from `base` (in hundredths) so that a shifted field shows.
struct RankingRow {
    std::string code = "600000";
    std::string name = "浦发银行";
    std::string mark = "";
    int base = 1000;
};

// Writes one row in the order the parser reads it. Version 1 has 12 + 7 + 5 + 4 + 1 = 29 words,
// 10.00 to 10.28 from the default base; version 2 has two more after the first twelve. Words take
// 4 bytes, code and name have fixed widths, and the zText fields vary with their text.
void writeRankingRow(PayloadWriter& out, const RankingRow& row, int cmdVersion) {
    int w = row.base;
    // The cast comes before the division: 1011 / 100 in integers would give 10, and neighbouring
    // words could not be told apart.
    auto word = [&] { out.word(quoteWord(double(w++) / 100, 0, 2)); };
    out.int16(2);
    out.int16(1);
    out.code9(row.code);
    out.name26(row.name);
    out.zText(row.mark);
    for (int i = 0; i < 12; ++i) word();
    if (cmdVersion >= 2)
        for (int i = 0; i < 2; ++i) word();
    for (int i = 0; i < 7; ++i) word();
    out.u8(1);
    for (int i = 0; i < 5; ++i) word();
    out.zText("L");
    out.int32(77);
    for (int i = 0; i < 4; ++i) word();
    out.zText("");
    out.zText("BK0001");
    out.name26("银行");
    word();
}

// The count is written as given and not taken from rows, so the two must agree for a well-formed
// reply. The total comes after the rows and is read correctly only if each row was consumed to its
// exact length.
std::string rankingReply(int claimed, const std::vector<RankingRow>& rows, int cmdVersion, int total = 4321) {
    PayloadWriter out;
    out.int16(5);
    out.u8(8);
    out.u8(1);
    out.int16(claimed);
    for (const auto& row : rows) writeRankingRow(out, row, cmdVersion);
    out.int16(total);
    return out.bytes();
}

} // namespace

TEST(BinaryRankingTest, RequestPayloads) {
    auto request = NUV_PaiXuReq::create();
    EXPECT_EQ(request->mainFun, 1);
    EXPECT_EQ(request->slaveFun, 2);
    EXPECT_EQ(request->cmdVersion, 1);
    EXPECT_EQ(request->funUrl, "quote/paixu");
    request->marketID = 3;
    request->nType = 1;
    request->bysort = 8;
    request->byDirect = 1;
    request->nFrom = 20;
    request->nCount = 10;
    // Eleven bytes, numbers little-endian: market, type, one byte each for sort and direction,
    // start, count, and a single zero for the sector code that is not set.
    EXPECT_EQ(packed(*request), (std::vector<uint8_t>{3, 0, 1, 0, 8, 1, 20, 0, 10, 0, 0}));
    request->sPszBKCode = "BK0001";
    auto bytes = packed(*request);
    ASSERT_EQ(bytes.size(), 17u);
    // The length is given because a plain literal would stop at the zero, and that end byte is
    // part of the check: 10 + 6 + 1 = 17.
    EXPECT_EQ(std::string(bytes.begin() + 10, bytes.end()), std::string("BK0001\0", 7));

    auto sectors = NUV_BanKuaiReq::create();
    EXPECT_EQ(sectors->slaveFun, 12);
    EXPECT_EQ(sectors->funUrl, "quote/bankuai");
    sectors->nType = 2;
    sectors->bySort = 20;
    sectors->nCount = 6;
    // The first field was not set and goes out as -1, which is FF FF in 16 bits. The unset
    // direction and start are zeros.
    EXPECT_EQ(packed(*sectors), (std::vector<uint8_t>{0xFF, 0xFF, 2, 0, 20, 0, 0, 0, 6, 0, 0}));
}

TEST(BinaryRankingTest, RowsOfBothVersions) {
    RankingRow row;
    for (int version : {1, 2}) {
        SCOPED_TRACE(version);
        auto reply = unpacked<NUV_PaiXuRes>(rankingReply(1, {row}, version), int16_t(version));
        EXPECT_EQ(reply->nFrom, 5);
        EXPECT_EQ(reply->bysort, 8);
        EXPECT_EQ(reply->byDirect, 1);
        EXPECT_EQ(reply->nPXCount, 1);
        EXPECT_EQ(reply->nTotalCount, 4321);
        ASSERT_EQ(reply->arrPaiXuan.size(), 1u);
        const auto& r = *reply->arrPaiXuan[0];
        EXPECT_EQ(r.nMarketID, 2);
        EXPECT_EQ(r.sPszCode, "600000");
        EXPECT_EQ(r.sPszName, "浦发银行");
        EXPECT_EQ(r.sPszMark, std::nullopt) << "an empty text gives none";
        // 10.00 is exact in a float and can be compared exactly. 10.11 is not, so the fractions
        // get a tolerance far below the 0.01 between neighbouring words.
        EXPECT_DOUBLE_EQ(value(r.nZrsp), 10.0);
        EXPECT_NEAR(value(r.nsjg1), 10.11, 1e-4);
        // The two extra words use up two hundredths, so each later number is 0.02 higher in
        // version 2: nZd is the 13th word with 10.12 in version 1 and the 15th with 10.14 in
        // version 2.
        const double shift = version >= 2 ? 0.02 : 0;
        if (version >= 2) {
            EXPECT_NEAR(value(r.nBsll), 10.12, 1e-4);
            EXPECT_NEAR(value(r.nSsll), 10.13, 1e-4);
        } else {
            EXPECT_EQ(r.nBsll, nullptr);
            EXPECT_EQ(r.nSsll, nullptr);
        }
        EXPECT_NEAR(value(r.nZd), 10.12 + shift, 1e-4);
        EXPECT_NEAR(value(r.n5Min), 10.18 + shift, 1e-4);
        EXPECT_EQ(r.bySuspended, 1);
        EXPECT_NEAR(value(r.nHsl), 10.19 + shift, 1e-4);
        EXPECT_NEAR(value(r.fSell), 10.23 + shift, 1e-4);
        EXPECT_EQ(r.strLinkFlag, "L");
        EXPECT_EQ(r.nSampleNum, 77);
        EXPECT_NEAR(value(r.nZb), 10.27 + shift, 1e-4);
        EXPECT_EQ(r.sLevelFlag, std::nullopt);
        EXPECT_EQ(r.pszBKCode, "BK0001");
        EXPECT_EQ(r.pszBKName, "银行");
        EXPECT_NEAR(value(r.nBKzdf), 10.28 + shift, 1e-4);
    }
    EXPECT_EQ(rankingReply(1, {row}, 2).size(), rankingReply(1, {row}, 1).size() + 8);
}

TEST(BinaryRankingTest, FixedCodeAndNameFields) {
    // A nine-character code leaves no room for an end zero, so the parser must stop at the field
    // width; searching for a zero would run on into the name.
    RankingRow row{"123456789", "ABC", "", 100};
    auto reply = unpacked<NUV_PaiXuRes>(rankingReply(1, {row}, 1));
    ASSERT_EQ(reply->arrPaiXuan.size(), 1u);
    EXPECT_EQ(reply->arrPaiXuan[0]->sPszCode, "123456789") << "nine characters fill the field without a zero";
    EXPECT_EQ(reply->arrPaiXuan[0]->sPszName, "ABC");
    EXPECT_DOUBLE_EQ(value(reply->arrPaiXuan[0]->nZrsp), 1.0);
}

TEST(BinaryRankingTest, RowLimitOf2000) {
    std::vector<RankingRow> rows(2000);
    auto full = unpacked<NUV_PaiXuRes>(rankingReply(2000, rows, 1, 2000));
    EXPECT_EQ(full->nPXCount, 2000);
    EXPECT_EQ(full->arrPaiXuan.size(), 2000u);
    EXPECT_EQ(full->nTotalCount, 2000);

    // 2001 claimed: no row, -1, and the total read where the rows would start (bytes 6 and 7).
    PayloadWriter out;
    out.int16(0);
    out.u8(8);
    out.u8(1);
    out.int16(2001);
    out.int16(3000);
    // A full row follows, so there is data that could be read; the parser must still add no row,
    // because the count is over the limit.
    writeRankingRow(out, RankingRow{}, 1);
    auto over = unpacked<NUV_PaiXuRes>(out.bytes());
    EXPECT_EQ(over->nPXCount, -1);
    EXPECT_TRUE(over->arrPaiXuan.empty());
    EXPECT_EQ(over->nTotalCount, 3000);
}

TEST(BinaryRankingTest, EmptyReplies) {
    auto ranking = unpacked<NUV_PaiXuRes>(rankingReply(0, {}, 1, 17));
    EXPECT_TRUE(ranking->arrPaiXuan.empty());
    EXPECT_EQ(ranking->nTotalCount, 17);
    // A payload without a single byte leaves the counts at zero.
    auto none = unpacked<NUV_PaiXuRes>("");
    EXPECT_EQ(none->nPXCount, 0);
    EXPECT_EQ(none->nTotalCount, 0);
}

namespace {

struct WatchRow {
    std::string code = "600000";
    std::string sectorName = "银行";
};

// Writes 44 words in a run from 5.00 to 5.43: 12 + 10 + 10 + 7, then 4, then 1. The closing word,
// 1.25, stands outside the run, behind the sector name whose length varies, so it comes out right
// only if that name was read to its exact end.
void writeWatchRow(PayloadWriter& out, const WatchRow& row) {
    int w = 500;
    auto word = [&] { out.word(quoteWord(double(w++) / 100, 0, 2)); };
    out.int16(2);
    out.int16(1);
    out.code9(row.code);
    out.name26("浦发银行");
    out.zText("HGT");
    for (int i = 0; i < 12 + 10 + 10 + 7; ++i) word();
    out.u8(1);
    for (int i = 0; i < 4; ++i) word();
    out.zText("");
    word();
    out.zText("8.88");
    out.zText("BK0001");
    out.wText(row.sectorName);
    out.word(quoteWord(1.25, 0, 2));
}

// The header is 4 bytes, start and claimed count. Unlike a ranking, this reply has no total after
// the rows.
std::string watchReply(int claimed, const std::vector<WatchRow>& rows) {
    PayloadWriter out;
    out.int16(0);
    out.int16(claimed);
    for (const auto& row : rows) writeWatchRow(out, row);
    return out.bytes();
}

} // namespace

TEST(BinaryWatchListTest, RequestPayloads) {
    auto request = NUV_ZiXuanReq::create();
    EXPECT_EQ(request->slaveFun, 3);
    EXPECT_EQ(request->funUrl, "quote/zixuan");
    request->nRequestCount = 20;
    request->ziXuanCodes = "600000,000001";
    request->ziXuanMarkets = "2,1";
    request->tyZiXuanType = 8;
    request->tyDirection = 1;
    request->nFrom = 3;
    auto bytes = packed(*request);
    // Two bytes of count, 13 of codes and a zero, type, direction, two bytes of start, three of
    // markets and a zero make 24. The fields behind the codes move with the length of that text.
    ASSERT_EQ(bytes.size(), 24u);
    EXPECT_EQ(bytes[0], 20);
    EXPECT_EQ(std::string(bytes.begin() + 2, bytes.begin() + 15), "600000,000001");
    EXPECT_EQ(bytes[15], 0);
    EXPECT_EQ(bytes[16], 8);
    EXPECT_EQ(bytes[17], 1);
    EXPECT_EQ(bytes[18], 3);
    EXPECT_EQ(bytes[19], 0);
    EXPECT_EQ(std::string(bytes.begin() + 20, bytes.begin() + 23), "2,1");
    EXPECT_EQ(bytes[23], 0);

    auto empty = NUV_ZiXuanReq::create();
    // Unset texts still write their end zeros, so the smallest request is 2 + 1 + 1 + 1 + 2 + 1 =
    // 8 bytes.
    EXPECT_EQ(packed(*empty), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(BinaryWatchListTest, RowsWithTheirSectorNames) {
    // The parser checks the row count against this shared setting, and another test may have left
    // a lower number in it.
    NUV_SettingManager::shareInstance()->nRequestZiXuanCount = 20;
    // A two-character sector name takes 4 bytes and the zero unit; an empty one only the zero unit.
    PayloadWriter one;
    writeWatchRow(one, {});
    PayloadWriter empty;
    writeWatchRow(empty, {"600000", ""});
    EXPECT_EQ(one.bytes().size(), empty.bytes().size() + 4);

    // The rows differ in length, so the second is found only if the first was read to the end of
    // its sector name.
    auto reply = unpacked<NUV_ZiXuanRes>(watchReply(2, {{}, {"000001", ""}}));
    EXPECT_EQ(reply->nZXCount, 2);
    ASSERT_EQ(reply->arrZiXuan.size(), 2u);
    const auto& a = *reply->arrZiXuan[0];
    EXPECT_EQ(a.sPszMark, "HGT");
    EXPECT_DOUBLE_EQ(value(a.nZrsp), 5.0);
    EXPECT_NEAR(value(a.nLimDown), 5.11, 1e-4);
    EXPECT_NEAR(value(a.nBjg1), 5.12, 1e-4);
    EXPECT_NEAR(value(a.nBsl1), 5.13, 1e-4);
    EXPECT_NEAR(value(a.nBsl5), 5.21, 1e-4);
    EXPECT_NEAR(value(a.nSjg1), 5.22, 1e-4);
    EXPECT_NEAR(value(a.nSsl5), 5.31, 1e-4);
    EXPECT_NEAR(value(a.nZd), 5.32, 1e-4);
    EXPECT_NEAR(value(a.nCjjj), 5.38, 1e-4);
    EXPECT_EQ(a.bSuspended, 1);
    EXPECT_NEAR(value(a.fSell), 5.42, 1e-4);
    EXPECT_EQ(a.strLinkFlag, std::nullopt);
    EXPECT_NEAR(value(a.nZZZQValPrice), 5.43, 1e-4);
    EXPECT_EQ(a.sZZZQValPrice, "8.88");
    EXPECT_EQ(a.pszBKCode, "BK0001");
    EXPECT_EQ(a.pszBKName, "银行");
    EXPECT_DOUBLE_EQ(value(a.nBKzdf), 1.25);
    const auto& b = *reply->arrZiXuan[1];
    EXPECT_EQ(b.sPszCode, "000001");
    EXPECT_EQ(b.pszBKName, std::nullopt);
    EXPECT_DOUBLE_EQ(value(b.nBKzdf), 1.25);
}

TEST(BinaryWatchListTest, MoreRowsThanRequestedGiveMinusOne) {
    NUV_SettingManager::shareInstance()->nRequestZiXuanCount = 20;
    std::vector<WatchRow> rows(21);
    // All 21 rows are in the payload, so the refusal comes from the limit of 20 and not from
    // missing data. It drops the whole reply, not just the extra row.
    auto over = unpacked<NUV_ZiXuanRes>(watchReply(21, rows));
    EXPECT_EQ(over->nZXCount, -1);
    EXPECT_TRUE(over->arrZiXuan.empty());
    rows.pop_back();
    auto exact = unpacked<NUV_ZiXuanRes>(watchReply(20, rows));
    EXPECT_EQ(exact->nZXCount, 20);
    EXPECT_EQ(exact->arrZiXuan.size(), 20u);
}

TEST(BinaryWatchListTest, DictionaryFormRoundTrip) {
    NUV_SettingManager::shareInstance()->nRequestZiXuanCount = 20;
    auto reply = unpacked<NUV_ZiXuanRes>(watchReply(2, {{}, {"000001", ""}}));
    // This time is not part of the payload, so it is set by hand to see it pass through the
    // dictionary.
    reply->zxLastCasheTime = "2026-03-02 10:42:00";
    platform::Value d = NUV_ZiXuanRes::ziXuanResToDictionary(reply, 1);
    EXPECT_EQ(d["nZXCount"].asInteger(), 2);
    EXPECT_EQ(d["arrZiXuan"][size_t(0)].size(), 15u);
    auto back = NUV_ZiXuanRes::dictionaryToZiXuanRes(d, 1);
    EXPECT_EQ(back->nZXCount, 2);
    EXPECT_EQ(back->nFrom, 0);
    EXPECT_EQ(back->zxLastCasheTime, "2026-03-02 10:42:00");
    ASSERT_EQ(back->arrZiXuan.size(), 2u);
    const auto& r = *back->arrZiXuan[0];
    EXPECT_EQ(r.sPszCode, "600000");
    EXPECT_EQ(r.sPszName, "浦发银行");
    EXPECT_EQ(r.sPszMark, "HGT");
    EXPECT_EQ(r.nMarketID, 2);
    EXPECT_DOUBLE_EQ(value(r.nZrsp), 5.0);
    EXPECT_NEAR(value(r.nZdf), 5.33, 1e-4);
    EXPECT_NEAR(value(r.hSyl), 5.40, 1e-4);
    EXPECT_EQ(r.nType, 0) << "the book, the limits and the type are not kept";
    EXPECT_EQ(r.nLimUp, nullptr);
    EXPECT_EQ(r.nBjg1, nullptr);

    // A bare row keeps zeros for its values; a dictionary without rows gives none.
    auto bare = NUV_ZiXuanData::create();
    bare->sPszCode = "600000";
    auto stored = NUV_ZiXuanData::ziXuanDataToDictionary({bare}, 1);
    // Missing numbers and texts are stored differently: a number becomes 0.0 and can no longer be
    // told from a real zero, while a text has no key.
    EXPECT_EQ(stored[0]["nZjcj"]["fValue"].asReal(), 0.0);
    EXPECT_FALSE(stored[0].contains("sPszName"));
    auto empty = NUV_ZiXuanRes::dictionaryToZiXuanRes(platform::Value::dictionary(), 1);
    EXPECT_EQ(empty->nZXCount, 0);
    EXPECT_TRUE(empty->arrZiXuan.empty());
}

TEST(BinaryCodeListTest, RequestAndEmptyReply) {
    auto request = NUV_CodeListReq::create();
    EXPECT_EQ(request->slaveFun, 16);
    EXPECT_EQ(request->funUrl, "quote/codelist");
    request->nCodeListDate = 258;
    request->marketID = 2;
    EXPECT_EQ(packed(*request), (std::vector<uint8_t>{0x02, 0x01, 0x00, 0x00, 0x02, 0x00}));

    // The explicit length of 8 keeps the zeros, which are the two empty counts. The bytes 05 04 03
    // 02, low byte first, give 0x02030405.
    auto reply = unpacked<NUV_CodeListRes>(std::string("\x05\x04\x03\x02\0\0\0\0", 8));
    EXPECT_EQ(reply->nCodeListDate, 0x02030405);
    EXPECT_EQ(reply->nAddCount, 0);
    EXPECT_EQ(reply->nDelCount, 0);
}

TEST(BinaryCodeListTest, EntriesWithAndWithoutTheMark) {
    for (int version : {1, 2}) {
        SCOPED_TRACE(version);
        PayloadWriter entry;
        entry.int16(2);
        entry.int16(1);
        entry.zText("600000");
        entry.zText("PFYH");
        if (version >= 2) entry.zText("HGT");
        entry.name26("浦发银行");
        // 2 + 2 + 7 + 5 + 26 = 42 bytes; in version 2 the mark HGT and its zero add 4.
        EXPECT_EQ(entry.bytes().size(), version == 1 ? 42u : 46u);
        PayloadWriter out;
        out.int32(20260101);
        out.int16(2);
        out.raw(entry.bytes());
        out.raw(entry.bytes());
        out.int16(1);
        // A deletion holds the code before the market, the other way round from an addition.
        out.zText("600087");
        out.int16(2);
        auto reply = unpacked<NUV_CodeListRes>(out.bytes(), int16_t(version));
        EXPECT_EQ(reply->nCodeListDate, 20260101);
        ASSERT_EQ(reply->arrAddCode.size(), 2u);
        // The second of two equal entries is checked, because it comes out wrong if the first was
        // read with the wrong length, for example with the mark passed over.
        const auto& a = *reply->arrAddCode[1];
        EXPECT_EQ(a.nMarketID, 2);
        EXPECT_EQ(a.nCodeType, 1);
        EXPECT_EQ(a.sPszCode, "600000");
        EXPECT_EQ(a.sPYCode, "PFYH");
        EXPECT_EQ(a.sPszMark, version == 1 ? std::nullopt : std::optional<std::string>("HGT"));
        EXPECT_EQ(a.sPszName, "浦发银行");
        ASSERT_EQ(reply->arrDelCode.size(), 1u);
        EXPECT_EQ(reply->arrDelCode[0]->sPszCode, "600087");
        EXPECT_EQ(reply->arrDelCode[0]->nMarketID, 2);
    }
}

TEST(BinaryCodeListTest, DictionaryFormBecomesAProtobufRow) {
    auto entry = NUV_CodeListData::create();
    entry->nMarketID = 1;
    entry->nCodeType = 16;
    entry->sPszCode = "399001";
    entry->sPYCode = "SZCZ";
    entry->sPszName = "深证成指";
    platform::Value d = entry->codeListDataToDictionary();
    EXPECT_EQ(d["nMarketID"].asInteger(), 1);
    EXPECT_EQ(d["nCodeType"].asInteger(), 16);
    EXPECT_FALSE(d.contains("sPszMark"));
    // The way back gives a protobuf row and not the type it started from. The mark that was never
    // set has no key and stays unset there, instead of becoming an empty text.
    auto row = NUV_CodeListData::dictionaryToCodeListData(d);
    EXPECT_EQ(row.market_id(), 1);
    EXPECT_EQ(row.code_type(), 16);
    EXPECT_EQ(row.code(), "399001");
    EXPECT_EQ(row.pinyin(), "SZCZ");
    EXPECT_FALSE(row.has_pszmark());
    EXPECT_EQ(row.name(), "深证成指");
}

namespace {

// With six-character codes a row is 2 + 2 + 4 + 7 + 26 + 7 + 26 + 4 + 4 = 82 bytes. Codes end with
// a zero, while names fill 26 bytes whatever their length.
void writeSectorRow(PayloadWriter& out, const std::string& code = "BK0001") {
    out.int16(0);
    out.int16(1);
    out.word(quoteWord(1.5, 0, 2));
    out.zText(code);
    out.name26("银行");
    out.zText("600000");
    out.name26("浦发银行");
    out.word(quoteWord(3.25, 0, 2));
    out.word(quoteWord(10.05, 0, 2));
}

// The claimed count and the rows written are separate, so that a reply can announce more rows than
// it holds.
std::string sectorReply(int claimed, int rows, int total = 99) {
    PayloadWriter out;
    out.int16(4);
    out.int16(claimed);
    for (int i = 0; i < rows; ++i) writeSectorRow(out);
    out.int16(total);
    return out.bytes();
}

} // namespace

TEST(BinarySectorTest, RowsAndLimits) {
    PayloadWriter row;
    writeSectorRow(row);
    EXPECT_EQ(row.bytes().size(), 82u);
    auto reply = unpacked<NUV_BanKuaiRes>(sectorReply(1, 1));
    EXPECT_EQ(reply->nFrom, 4);
    EXPECT_EQ(reply->nTotalCount, 99);
    ASSERT_EQ(reply->arrBanKuai.size(), 1u);
    const auto& s = *reply->arrBanKuai[0];
    EXPECT_EQ(s.nType, 1);
    EXPECT_DOUBLE_EQ(value(s.nZDF), 1.5);
    EXPECT_EQ(s.sPszBKCode, "BK0001");
    EXPECT_EQ(s.sPszName, "银行");
    EXPECT_EQ(s.sLzStockCode, "600000");
    EXPECT_EQ(s.sLzStockName, "浦发银行");
    EXPECT_DOUBLE_EQ(value(s.nLzStockZDF), 3.25);
    EXPECT_NEAR(value(s.nLzStockZXJ), 10.05, 1e-4);

    EXPECT_EQ(unpacked<NUV_BanKuaiRes>(sectorReply(200, 200))->arrBanKuai.size(), 200u);
    // One row over the limit of 200: the parser skips the rows and takes the total right after the
    // 4-byte header, so the reply is built without rows to put it there.
    auto over = unpacked<NUV_BanKuaiRes>(sectorReply(201, 0, 201));
    EXPECT_EQ(over->nBKCount, -1);
    EXPECT_TRUE(over->arrBanKuai.empty());
    EXPECT_EQ(over->nTotalCount, 201) << "read at bytes 4 and 5";
    auto empty = sectorReply(0, 0, 7);
    EXPECT_EQ(empty.size(), 6u);
    EXPECT_EQ(unpacked<NUV_BanKuaiRes>(empty)->nTotalCount, 7);
}
