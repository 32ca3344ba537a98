// The chart cache's dictionary forms, the merges of fresh data into the stored data and the writers, against
// a real "FMDataBase.sqlite" in the test's app home.
#include "quote_protocol/NFloat.h"
#include "quote_protocol/binary/NUV_FBData.h"
#include "quote_protocol/binary/NUV_FSData.h"
#include "quote_protocol/binary/NUV_FenShiZHRes.h"
#include "quote_protocol/binary/NUV_KLineData.h"
#include "quote_protocol/binary/NUV_KLineRes.h"
#include "quote_protocol/binary/NUV_MMFAData.h"
#include "quote_protocol/binary/NUV_ZSData.h"
#include "stock_detail/NUV_FMDBFSKLineDataBase.h"

#include "quote.pb.h"

#include <gtest/gtest.h>

namespace {

using Point = protobuf::stock_timeDivision_data;
using Bar = protobuf::stock_kline_data;

// A united reply of one stock with points at the given times (hhmm), quoted at [M]MDDHHMM `rqsj`.
protobuf::stock_united_rep unitedReply(int rqsj, const std::vector<int>& times) {
    // The stock is fixed to market 2 and code 600000, the same key that the other helpers and the
    // cache lookups use.
    protobuf::stock_united_rep rep;
    auto* d = rep.mutable_details_data();
    d->set_marketid(2);
    d->set_stock_code("600000");
    d->set_nrqsj(rqsj);
    for (int t : times) {
        auto* p = rep.mutable_timedivision_data()->add_data_arr();
        p->set_ntime(t);
        // A packed word: t in the upper bits and 8 in the low four, which stands for two digits
        // and no unit.
        p->set_nzjcj(16 * t + 8);
        p->set_ncjss(t);
        // Marks which reply a point came from: rqsj 3021302 gives 1302. The merge test uses it to
        // tell a fresh point from a stored one with the same time.
        p->set_nzdf(rqsj % 10000);
        p->set_npos(t % 100);
        // The date and the change are set only to show that the dictionary form leaves them out.
        p->set_ndate(20260302);
        p->set_nzd(99);
    }
    return rep;
}

// Lists the points' times in order. An entry that is not a protobuf point, or is a null pointer,
// shows as -1, so a wrong kind of element fails the comparison instead of throwing.
std::vector<int32_t> timesOf(const NUV_FenShiZHRes& holder) {
    std::vector<int32_t> out;
    for (const auto& p : holder.arrFSData) {
        auto point = std::get_if<std::shared_ptr<Point>>(&p);
        out.push_back(point && *point ? (*point)->ntime() : -1);
    }
    return out;
}

std::shared_ptr<NUV_FenShiZHRes> fresh(int rqsj, const std::vector<int>& times) {
    // The reply goes to a dictionary and back, so the holder carries protobuf points with just the
    // fields that survive the dictionary form.
    auto holder = NUV_FenShiZHRes::dictionaryToFenShiZHRes(
        NUV_FenShiZHRes::fenShiZHResToDictionary(unitedReply(rqsj, times), 6), 6);
    // Market and code are set by hand to match the stock that unitedReply writes, so that a merge
    // finds the stored row.
    holder->nMarketID = 2;
    holder->sPszCode = "600000";
    return holder;
}

// Makes a bar whose close is the day of the month as a plain word, for example 20260302 gives 2 *
// 16 = 32. The averages count up from 100, so each value tells its index, and there is a single
// technical value of 7.
std::shared_ptr<Bar> bar(int date, int time, int ma = 3) {
    auto b = std::make_shared<Bar>();
    b->set_ndate(date);
    b->set_ntime(time);
    b->set_nclose(date % 100 * 16);
    for (int i = 0; i < ma; ++i) b->add_nma(100 + i);
    b->add_ntech(7);
    return b;
}

// The holder shares the given bars rather than copying them. Type and count are narrowed to 16
// bits, which the short lists and the types used here fit.
std::shared_ptr<NUV_KLineRes> klineHolder(int type, const std::vector<std::shared_ptr<Bar>>& bars) {
    auto holder = NUV_KLineRes::create();
    holder->nMarketID = 2;
    holder->sPszCode = "600000";
    holder->nKXType = int16_t(type);
    for (const auto& b : bars) holder->arrKLineData.emplace_back(b);
    holder->nKLineDataCount = int16_t(bars.size());
    return holder;
}

// Gives date and time of each bar, the two values by which bars are matched in a merge, or -1
// twice for an entry that is not a protobuf bar.
std::vector<std::pair<int, int>> barsOf(const NUV_KLineRes& holder) {
    std::vector<std::pair<int, int>> out;
    for (const auto& b : holder.arrKLineData) {
        auto p = std::get_if<std::shared_ptr<Bar>>(&b);
        out.push_back(p && *p ? std::pair{(*p)->ndate(), (*p)->ntime()} : std::pair{-1, -1});
    }
    return out;
}

} // namespace

TEST(ChartCacheFormsTest, PointAndBarDictionaries) {
    auto rep = unitedReply(3021042, {930, 931});
    platform::Value d = NUV_FenShiZHRes::fenShiZHResToDictionary(rep, 6);
    EXPECT_EQ(d["nFSDate"].asInteger(), 3021042);
    EXPECT_EQ(d["nFSDataCount"].asInteger(), 2);
    const auto& point = d["arrFSData"][size_t(1)];
    // These are not the seven fields the helper sets, since two of those drop out here.
    EXPECT_EQ(point.size(), 7u) << "date and change are not kept";
    EXPECT_EQ(point["nTime"].asInteger(), 931);
    EXPECT_EQ(point["nZjcj"].asInteger(), 16 * 931 + 8) << "packed words stay packed";
    EXPECT_FALSE(point.contains("nDate"));
    auto back = NUV_FSData::dictionaryToFSData(d["arrFSData"], 6);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1]->ntime(), 931);
    // The helper stored 931 % 100 = 31 here.
    EXPECT_EQ(back[1]->npos(), 31);
    EXPECT_FALSE(back[1]->has_ndate());

    // Five averages on one bar and one on the other, to test both sides of the fixed three that
    // come back: the longer list is cut and the shorter one filled up with zeros.
    auto five = bar(20260302, 0, 5);
    five->set_nyclose(1234);
    auto bars = NUV_KLineData::klineDataToDictionary({five, bar(20260303, 0, 1)}, 0);
    EXPECT_EQ(bars[0]["nYClose"].asInteger(), 1234);
    // All five averages are written, 100 + 4 = 104 being the last; the cut to three happens on
    // reading.
    EXPECT_EQ(bars[0]["nMaArray4"].asInteger(), 104);
    EXPECT_EQ(bars[0]["nTechArray0"].asInteger(), 7);
    auto rebuilt = NUV_KLineData::dictionaryToKLineData(bars, 0);
    ASSERT_EQ(rebuilt.size(), 2u);
    EXPECT_EQ(rebuilt[0]->nma_size(), 3) << "three moving averages come back";
    EXPECT_EQ(rebuilt[0]->nma(2), 102);
    EXPECT_EQ(rebuilt[1]->nma_size(), 3);
    EXPECT_EQ(rebuilt[1]->nma(0), 100);
    EXPECT_EQ(rebuilt[1]->nma(1), 0);
    EXPECT_EQ(rebuilt[1]->ntech_size(), 3);
    EXPECT_EQ(rebuilt[1]->ntech(0), 7);
    EXPECT_EQ(rebuilt[1]->ntech(2), 0);
}

// The point count is stored as a signed 16-bit number. The 241 points fit, while 32773 wraps to
// 32773 - 65536 = -32763.
TEST(ChartCacheFormsTest, CountsAreCutTo16Bits) {
    std::vector<int> times(241);
    for (int i = 0; i < 241; ++i) times[size_t(i)] = i;
    EXPECT_EQ(NUV_FenShiZHRes::fenShiZHResToDictionary(unitedReply(1, times), 6)["nFSDataCount"].asInteger(), 241);
    std::vector<int> many(32768 + 5, 1);
    EXPECT_EQ(NUV_FenShiZHRes::fenShiZHResToDictionary(unitedReply(1, many), 6)["nFSDataCount"].asInteger(), -32763);
}

// Order book, index and tick records go to dictionaries and back. The numbers are built from
// mantissa, digits and unit, so 1025 with two digits is 10.25.
TEST(ChartCacheFormsTest, RecordDictionaries) {
    auto book = NUV_MMFAData::create();
    book->nBjg = NFloat::initWithValue(1025, 2, 0);
    auto books = NUV_MMFAData::dictionaryToMMFAData(NUV_MMFAData::mmfaDataToDictionary({book}, 6), 6);
    ASSERT_EQ(books.size(), 1u);
    EXPECT_FLOAT_EQ(books[0]->nBjg->fValue, 10.25f);
    EXPECT_EQ(books[0]->nBjg->nDigit, 2);
    EXPECT_FLOAT_EQ(books[0]->nSsl->fValue, 0) << "a missing value reads as zero";

    auto index = NUV_ZSData::create();
    index->sPszCode = "999999";
    index->sPszName = "上证指数";
    index->nXj = NFloat::initWithValue(320050, 2, 0);
    auto indices = NUV_ZSData::dictionaryToZSData(NUV_ZSData::zsDataToDictionary({index}, 6), 6);
    ASSERT_EQ(indices.size(), 1u);
    EXPECT_EQ(indices[0]->sPszCode, "999999");
    EXPECT_EQ(indices[0]->sPszName, "上证指数");
    EXPECT_FLOAT_EQ(indices[0]->nXj->fValue, 3200.5f);

    auto tick = NUV_FBData::create();
    tick->nTime = 104100;
    tick->byCjlb = 2;
    tick->nCjss = NFloat::initWithValue(300, 0, 0);
    auto d = NUV_FBData::fbDataToDictionary({tick}, 6);
    // The stored value is overwritten with a wider one before it is read back: of 0x1202 just the
    // low byte 0x02 remains.
    d[0].set("byCjlb", 0x1202);
    auto ticks = NUV_FBData::dictionaryToFBData(d, 6);
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_EQ(ticks[0]->nTime, 104100);
    EXPECT_EQ(ticks[0]->byCjlb, 2) << "the low byte";
    EXPECT_FLOAT_EQ(ticks[0]->nCjss->fValue, 300);
}

// The first merge needs a database with no row for this stock. The merges after it all run against
// the one row written below, and they do not write back: the 1301 merged first is absent from the
// next result.
TEST(ChartCacheFormsTest, TimeSharingMerges) {
    // Nothing stored: the fresh holder as it came.
    auto alone = fresh(3021042, {1040, 1041});
    EXPECT_EQ(NUV_FenShiZHRes::mergeFenShiZHResWithLatterRes(alone), alone);
    EXPECT_EQ(timesOf(*alone), (std::vector<int32_t>{1040, 1041}));

    ASSERT_TRUE(NUV_FenShiZHRes::fenShiCasheToDocument(unitedReply(3021130, {1128, 1129, 1130})));
    // Fresh points from the stored last time on: the stored 1130 is dropped, the fresh one kept.
    auto next = NUV_FenShiZHRes::mergeFenShiZHResWithLatterRes(fresh(3021302, {1130, 1301}));
    EXPECT_EQ(timesOf(*next), (std::vector<int32_t>{1128, 1129, 1130, 1301}));
    EXPECT_EQ(next->nFSDataCount, 4);
    auto kept = std::get<std::shared_ptr<Point>>(next->arrFSData[2]);
    // The value comes from 3021302 % 10000; the stored point of 1130 would carry 1130 instead.
    EXPECT_EQ(kept->nzdf(), 1302) << "the fresh point";

    // A later minute of the same day still merges; another day is left alone.
    EXPECT_EQ(timesOf(*NUV_FenShiZHRes::mergeFenShiZHResWithLatterRes(fresh(3021459, {1459}))),
              (std::vector<int32_t>{1128, 1129, 1130, 1459}));
    EXPECT_EQ(timesOf(*NUV_FenShiZHRes::mergeFenShiZHResWithLatterRes(fresh(3031000, {930}))),
              (std::vector<int32_t>{930}));

    // No fresh points: the holder takes the stored ones.
    auto empty = NUV_FenShiZHRes::mergeFenShiZHResWithLatterRes(fresh(3021131, {}));
    EXPECT_EQ(timesOf(*empty), (std::vector<int32_t>{1128, 1129, 1130}));
    EXPECT_EQ(empty->nFSDataCount, 3);
}

// Checks what the writer stores for a reply: the full request time in the data, and beside it a
// row date and an end time that can be read without the points.
TEST(ChartCacheFormsTest, TheTimeSharingWriterStoresDateAndTimes) {
    ASSERT_TRUE(NUV_FenShiZHRes::fenShiCasheToDocument(unitedReply(3021042, {930, 1000, 1042})));
    auto stored = NUV_FMDBFSKLineDataBase::getCacheFSDataDicWithMarketId(2, "600000");
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["nFSDate"].asInteger(), 3021042);
    EXPECT_EQ((*stored)["arrFSData"].size(), 3u);
    // The row is dated by the day part of the request time, as the detail screens' writer dates it.
    struct Case {
        int rqsj;
        int64_t rowDate;
    };
    // 3021042 / 10000 gives 302 and 12151430 / 10000 gives 1215. A value with no day part, such as
    // 1042, is kept as it is.
    for (const Case& c : {Case{3021042, 302}, Case{12151430, 1215}, Case{1042, 1042}}) {
        ASSERT_TRUE(NUV_FenShiZHRes::fenShiCasheToDocument(unitedReply(c.rqsj, {930, 1042})));
        auto info = NUV_FMDBFSKLineDataBase::getCacheFSDataDateInfoDictWithMarketId(2, "600000");
        ASSERT_TRUE(info);
        EXPECT_EQ((*info)["reqDate"].asInteger(), c.rowDate) << c.rqsj;
        // The end time is that of the last point, not of the request: it stays 1042 for the
        // request at 1430 too.
        EXPECT_EQ((*info)["reqEndTime"].asInteger(), 1042);
    }
}

// For weeks and months a stored bar is matched by period, not by equal date. Both types keep an
// older bar in front, to show that just the forming one is replaced.
TEST(ChartCacheFormsTest, AFormingWeekOrMonthBarIsReplacedNotRepeated) {
    // The forming bar of a week or a month is dated by its latest day, so its date moves on while it forms.
    struct Case {
        int type;
        int storedLast, fresh; // fresh: the same week or month as storedLast
        int nextPeriod;        // the first day of the next week or month
    };
    // 20260302 and 20260304 lie in one week and 20260309 starts the next; 20260302 and 20260331
    // share a month and 20260401 opens another.
    for (const Case& c : {Case{769, 20260302, 20260304, 20260309}, Case{1025, 20260302, 20260331, 20260401}}) {
        SCOPED_TRACE(c.type);
        ASSERT_TRUE(NUV_KLineRes::klineCasheToDocument(klineHolder(c.type, {bar(20260105, 0), bar(c.storedLast, 0)})));
        auto same = NUV_KLineRes::mergeKLineResWithLatterRes(klineHolder(c.type, {bar(c.fresh, 0)}));
        EXPECT_EQ(barsOf(*same), (std::vector<std::pair<int, int>>{{20260105, 0}, {c.fresh, 0}}));
        // This merge again starts from the stored row, where the last bar still has its old date,
        // because the merge before changed just its own holder.
        auto next = NUV_KLineRes::mergeKLineResWithLatterRes(klineHolder(c.type, {bar(c.nextPeriod, 0)}));
        EXPECT_EQ(barsOf(*next),
                  (std::vector<std::pair<int, int>>{{20260105, 0}, {c.storedLast, 0}, {c.nextPeriod, 0}}));
    }
}

// Merges by exact date, by date and time, with no fresh bars, and for a type that has no stored
// row.
TEST(ChartCacheFormsTest, KLineMerges) {
    auto stored = klineHolder(513, {bar(20260225, 0), bar(20260226, 0), bar(20260227, 0), bar(20260302, 0)});
    ASSERT_TRUE(NUV_KLineRes::klineCasheToDocument(stored));
    // A fresh first bar dated like the third stored one replaces it and every later stored bar.
    auto days = NUV_KLineRes::mergeKLineResWithLatterRes(klineHolder(513, {bar(20260227, 0), bar(20260302, 0)}));
    EXPECT_EQ(barsOf(*days),
              (std::vector<std::pair<int, int>>{{20260225, 0}, {20260226, 0}, {20260227, 0}, {20260302, 0}}));
    // Two stored bars before the match plus two fresh ones. The count has to follow the merged
    // list, not the fresh one.
    EXPECT_EQ(days->nKLineDataCount, 4);
    // The first bar comes from the store, so it was rebuilt from its dictionary as a protobuf bar
    // with three averages.
    auto rebuilt = std::get<std::shared_ptr<Bar>>(days->arrKLineData[0]);
    EXPECT_EQ(rebuilt->nma_size(), 3);

    ASSERT_TRUE(NUV_KLineRes::klineCasheToDocument(klineHolder(257, {bar(20260302, 1030), bar(20260302, 1035)})));
    // Minute bars match on date and time: another time of the same date does not match.
    auto minutes = NUV_KLineRes::mergeKLineResWithLatterRes(klineHolder(257, {bar(20260302, 1040)}));
    EXPECT_EQ(barsOf(*minutes),
              (std::vector<std::pair<int, int>>{{20260302, 1030}, {20260302, 1035}, {20260302, 1040}}));
    // The fresh 1035 matches the second stored bar, so 1030 is kept and 1035 appears once.
    auto same = NUV_KLineRes::mergeKLineResWithLatterRes(klineHolder(257, {bar(20260302, 1035), bar(20260302, 1040)}));
    EXPECT_EQ(barsOf(*same), (std::vector<std::pair<int, int>>{{20260302, 1030}, {20260302, 1035}, {20260302, 1040}}));

    // Without fresh bars the holder takes over the two stored ones.
    auto none = NUV_KLineRes::mergeKLineResWithLatterRes(klineHolder(257, {}));
    EXPECT_EQ(none->nKLineDataCount, 2);
    // Rows are kept apart by type: the stored bars of types 257 and 513 for this same stock do not
    // get into a holder of type 769.
    auto otherType = klineHolder(769, {bar(20260227, 0)});
    EXPECT_EQ(barsOf(*NUV_KLineRes::mergeKLineResWithLatterRes(otherType)).size(), 1u);
}

// The writer takes protobuf bars only. A holder with a bar of the binary class is refused as a
// whole and leaves no row behind.
TEST(ChartCacheFormsTest, TheKLineWriterRefusesBinaryBars) {
    auto binary = NUV_KLineRes::create();
    binary->nMarketID = 2;
    binary->sPszCode = "600000";
    binary->nKXType = 513;
    binary->arrKLineData.emplace_back(NUV_KLineData::create());
    binary->nKLineDataCount = 1;
    EXPECT_FALSE(NUV_KLineRes::klineCasheToDocument(binary));
    // Expects no row of type 513, while KLineMerges stores one for the same stock, so the tests
    // must not share stored rows.
    EXPECT_EQ(NUV_FMDBFSKLineDataBase::getCacheKLineDataDicWithMarketId(2, "600000", 513), std::nullopt);

    // The same market, code and type are accepted once the bars are protobuf ones, so the refusal
    // above was due to the kind of bar.
    ASSERT_TRUE(NUV_KLineRes::klineCasheToDocument(klineHolder(513, {bar(20260227, 0), bar(20260302, 0)})));
    auto d = NUV_FMDBFSKLineDataBase::getCacheKLineDataDicWithMarketId(2, "600000", 513);
    ASSERT_TRUE(d);
    EXPECT_EQ((*d)["nKLineDataCount"].asInteger(), 2);
}
