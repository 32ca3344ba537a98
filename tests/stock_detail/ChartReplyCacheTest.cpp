// The chart reply merges, the cache dictionaries and their writers on a real "FMDataBase.sqlite" in the test's
// app home, and the landscape chart's bar list.
#include "stock_detail/NUV_FMDBFSKLineDataBase.h"
#include "stock_detail/UQ_FSKLineCache.h"

#include "quote.pb.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include "foundation/NUV_PublicMethod.h"

namespace {

// Treats an unset field like one holding its default, so a reply rebuilt from a dictionary may set
// zeros that the first one left out.
bool same(const google::protobuf::Message& a, const google::protobuf::Message& b) {
    return google::protobuf::util::MessageDifferencer::Equivalent(a, b);
}

using Reply = protobuf::stock_united_rep;
using Cache = UQ_FSKLineCache;

// A reply of points at the given minutes (hhmm); each point's price tells which reply it came from.
std::shared_ptr<Reply> points(const std::vector<int>& times, int tag, int rqsj = 12151030) {
    // The fields get different values from one minute, so a mix-up between them shows: 1031 gives
    // ncjss 10310 and npos 31. rqsj packs month, day, hour and minute, 12151030 being 15 December
    // 10:30.
    auto r = std::make_shared<Reply>();
    r->mutable_details_data()->set_marketid(2);
    r->mutable_details_data()->set_stock_code("600000");
    r->mutable_details_data()->set_nrqsj(rqsj);
    auto* td = r->mutable_timedivision_data();
    for (int t : times) {
        auto* p = td->add_data_arr();
        p->set_ntime(t);
        p->set_nzjcj(tag);
        p->set_ncjss(t * 10);
        p->set_npos(t % 100);
    }
    return r;
}

// The date is yyyymmdd in the merge cases by period and a small ordinal where only the order
// matters. The time is hhmm, or 0 for bars without a clock time.
struct B {
    int date, time;
};

// A reply of bars of one period; each bar's close tells which reply it came from.
std::shared_ptr<Reply> bars(int type, const std::vector<B>& list, int tag) {
    // The three averages and the three indicator values are the same for each bar. The last
    // indicator is 0 on purpose: in a repeated field a zero is still an entry, and dropping it
    // would shorten the list.
    auto r = std::make_shared<Reply>();
    r->mutable_details_data()->set_marketid(2);
    r->mutable_details_data()->set_stock_code("600000");
    auto* k = r->mutable_kline_data();
    k->set_wkxtype(type);
    for (const auto& b : list) {
        auto* bar = k->add_kline_data_arr();
        bar->set_ndate(b.date);
        bar->set_ntime(b.time);
        bar->set_nclose(tag);
        bar->add_nma(11);
        bar->add_nma(12);
        bar->add_nma(13);
        bar->add_ntech(21);
        bar->add_ntech(22);
        bar->add_ntech(0);
    }
    return r;
}

// "time/tag" of each point or "date.time/tag" of each bar.
std::string pointsOf(const Reply& r) {
    std::string out;
    for (const auto& p : r.timedivision_data().data_arr())
        out += (out.empty() ? "" : " ") + std::to_string(p.ntime()) + "/" + std::to_string(p.nzjcj());
    return out;
}

// A time of 0 is left out and others are not padded: {20261215, 0} with close 2 reads
// "20261215/2", and {20261215, 945} reads "20261215.945/2".
std::string barsOf(const google::protobuf::RepeatedPtrField<protobuf::stock_kline_data>& list) {
    std::string out;
    for (const auto& b : list)
        out += (out.empty() ? "" : " ") + std::to_string(b.ndate()) +
               (b.ntime() ? "." + std::to_string(b.ntime()) : "") + "/" + std::to_string(b.nclose());
    return out;
}
std::string barsOf(const Reply& r) { return barsOf(r.kline_data().kline_data_arr()); }

} // namespace

// The first fresh minute decides what is kept. Held 1029, 1030, 1031 with fresh 1031, 1032 keeps
// the two earlier minutes and takes 1031 from the fresh reply. When the fresh points begin before
// the held ones, as 930 does after 1459, the held ones belong to another day and are dropped.
TEST(ChartReplyCacheTest, TimeSharingMerges) {
    struct Case {
        const char* name;
        std::vector<int> held, fresh;
        std::string expected;
    } cases[] = {
        {"the forming minute replaced", {1029, 1030, 1031}, {1031, 1032}, "1029/1 1030/1 1031/2 1032/2"},
        {"later minutes appended", {1029, 1030, 1031}, {1032}, "1029/1 1030/1 1031/1 1032/2"},
        {"a new day alone", {1459, 1500}, {930, 931}, "930/2 931/2"},
        {"a reply without points keeps the held ones", {930, 931}, {}, "930/1 931/1"},
        {"nothing held", {}, {930}, "930/2"},
    };
    for (const auto& c : cases) {
        auto held = points(c.held, 1);
        auto fresh = points(c.fresh, 2);
        auto merged = Cache::mergeFenShiZHResWithLatterRes(fresh, held);
        // The result is the fresh reply object itself, filled up with held points, so the caller's
        // pointer changes content. The held reply must keep its points.
        EXPECT_EQ(merged, fresh) << c.name;
        EXPECT_EQ(pointsOf(*merged), c.expected) << c.name;
        EXPECT_EQ(held->timedivision_data().data_arr_size(), int(c.held.size())) << c.name << ": held left alone";
    }
    // Without a fresh reply there is no result, even though points are held; without a held one
    // the fresh reply comes back as it is.
    EXPECT_EQ(Cache::mergeFenShiZHResWithLatterRes(nullptr, points({930}, 1)), nullptr);
    auto alone = points({930}, 2);
    EXPECT_EQ(pointsOf(*Cache::mergeFenShiZHResWithLatterRes(alone, nullptr)), "930/2");
}

TEST(ChartReplyCacheTest, KLineMerges) {
    struct Case {
        const char* name;
        // The two types differ in the last case alone, where the fresh bars must stand by
        // themselves.
        int heldType, type;
        std::vector<B> held, fresh;
        std::string expected;
    } cases[] = {
        {"today's day bar replaced",
         513,
         513,
         {{20261214, 0}, {20261215, 0}},
         {{20261215, 0}},
         "20261214/1 20261215/2"},
        {"a later day appended",
         513,
         513,
         {{20261214, 0}},
         {{20261215, 0}, {20261216, 0}},
         "20261214/1 20261215/2 20261216/2"},
        {"an earlier first date alone",
         769,
         769,
         {{20261204, 0}, {20261211, 0}},
         {{20261127, 0}, {20261204, 0}},
         "20261127/2 20261204/2"},
        {"this week's bar, dated by its latest day, replaced",
         769,
         769,
         {{20261204, 0}, {20261209, 0}},
         {{20261211, 0}},
         "20261204/1 20261211/2"},
        {"next week appended", 769, 769, {{20261211, 0}}, {{20261214, 0}}, "20261211/1 20261214/2"},
        {"this month's bar replaced",
         1025,
         1025,
         {{20261130, 0}, {20261209, 0}},
         {{20261216, 0}},
         "20261130/1 20261216/2"},
        {"no new bars keeps the held ones", 1025, 1025, {{20261130, 0}}, {}, "20261130/1"},
        {"the same minute replaced",
         257,
         257,
         {{20261215, 1025}, {20261215, 1030}},
         {{20261215, 1030}},
         "20261215.1025/1 20261215.1030/2"},
        {"a later minute appended",
         268,
         268,
         {{20261215, 1030}},
         {{20261215, 1130}, {20261216, 1030}},
         "20261215.1030/1 20261215.1130/2 20261216.1030/2"},
        {"an earlier minute alone", 262, 262, {{20261215, 1030}}, {{20261215, 1000}}, "20261215.1000/2"},
        {"a later day of minute bars appended",
         259,
         259,
         {{20261214, 1500}},
         {{20261215, 945}},
         "20261214.1500/1 20261215.945/2"},
        {"another type never merges", 256, 256, {{20261215, 1030}}, {{20261215, 1035}}, "20261215.1035/2"},
        {"another type never merges, even empty", 0, 0, {{20261215, 0}}, {}, ""},
        {"two periods never mix", 513, 257, {{20261215, 0}}, {{20261215, 1030}}, "20261215.1030/2"},
    };
    // Day bars match by date and minute bars by date and time, but a week or month bar matches by
    // its period. So a held week bar of 20261209 gives way to 20261211 in the same week, while
    // 20261214, a Monday, is appended. Fresh bars that begin before the held end without
    // continuing it stand alone. Types 0 and 256 are never merged, so an empty fresh reply of type
    // 0 stays empty instead of taking over the held bar.
    for (const auto& c : cases) {
        auto held = bars(c.heldType, c.held, 1);
        auto fresh = bars(c.type, c.fresh, 2);
        auto merged = Cache::mergeKLineResWithLatterRes(fresh, held);
        EXPECT_EQ(merged, fresh) << c.name;
        EXPECT_EQ(barsOf(*merged), c.expected) << c.name;
        // Merging must leave the fresh reply's period as it was.
        EXPECT_EQ(merged->kline_data().wkxtype(), c.type) << c.name;
    }
}

TEST(ChartReplyCacheTest, DictionariesRoundTrip) {
    // The request time and the points have to survive the way into the dictionary and back. The
    // same second argument is passed both ways.
    auto fs = points({930, 931, 1030}, 1234, 3151030);
    auto dict = Cache::fenShiZHResToDictionary(*fs, 6);
    EXPECT_EQ(dict["nFSDate"].asInteger(), 3151030);
    EXPECT_EQ(dict["nFSDataCount"].asInteger(), 3);
    ASSERT_EQ(dict["arrFSData"].arrayPtr()->size(), 3u);
    auto back = Cache::dictionaryToFenShiZHRes(dict, 6);
    EXPECT_EQ(back->details_data().nrqsj(), 3151030);
    EXPECT_TRUE(same(back->timedivision_data(), fs->timedivision_data()));

    auto kl = bars(513, {{20261214, 0}, {20261215, 0}}, 1234);
    auto kdict = Cache::klineResToDictionary(*kl, 0);
    EXPECT_EQ(kdict["nKLineDataCount"].asInteger(), 2);
    auto kback = Cache::dictionaryToKLineRes(kdict, 0);
    EXPECT_EQ(kback->kline_data().wkxtype(), 0) << "the period is the row key's, not the dictionary's";
    // The first bar is compared in full, averages and indicators included; the text form below
    // covers just dates, times and closes of both.
    EXPECT_TRUE(same(kback->kline_data().kline_data_arr(0), kl->kline_data().kline_data_arr(0)));
    EXPECT_EQ(barsOf(*kback), barsOf(*kl));
}

// The stored count is information only: it says 500 here, yet one point is read, because the list
// itself is walked. A price that is missing reads as 0, which gives "930/0".
TEST(ChartReplyCacheTest, CountsNeverDecideWhatIsRead) {
    auto lying = platform::Value::dictionary(
        {{"nFSDate", "x"},
         {"nFSDataCount", 500},
         {"arrFSData", platform::Value::array({platform::Value::dictionary({{"nTime", 930}})})}});
    auto read = Cache::dictionaryToFenShiZHRes(lying, 6);
    EXPECT_EQ(pointsOf(*read), "930/0");
    // Text where a number belongs reads as 0, and in the next step text where a list belongs reads
    // as no bars.
    EXPECT_EQ(read->details_data().nrqsj(), 0);
    auto noList = platform::Value::dictionary({{"nKLineDataCount", 3}, {"arrKLineData", "bars"}});
    EXPECT_EQ(Cache::dictionaryToKLineRes(noList, 0)->kline_data().kline_data_arr_size(), 0);
}

TEST(ChartReplyCacheTest, WritersStoreTheRequestDateAndTime) {
    // The packed request time is split at four digits: 12151030 gives date 1215 and time 1030, and
    // 3151030 gives 315 and 1030. The value 151030 is not split: the time-sharing row takes it
    // whole as its date, and the bar row gets 0 for both.
    struct Case {
        int rqsj;
        int64_t fsDate, klineDate, klineTime;
    } cases[] = {
        {12151030, 1215, 1215, 1030},
        {3151030, 315, 315, 1030},
        {151030, 151030, 0, 0},
        {0, 0, 0, 0},
    };
    const auto path = NUV_PublicMethod::getDocumentPathWithFileName(NUV_FMDBFSKLineDataBase::kFileName);
    for (const auto& c : cases) {
        // Market, code and period are the same in each round, so each write replaces the row
        // before and the queries below need no WHERE. The begin and end times come from the first
        // and the last point, 930 and 1030, and not from the request time.
        ASSERT_TRUE(Cache::fenShiCasheToDocument(*points({930, 931, 1030}, 7, c.rqsj)));
        auto kl = bars(257, {{20261215, 1030}}, 7);
        // bars() leaves the request time unset, so it is put in here for the writer to split.
        kl->mutable_details_data()->set_nrqsj(c.rqsj);
        ASSERT_TRUE(Cache::klineCasheToDocument(*kl));
        // Opened anew in each round and closed at its end together with its statements. A
        // statement still standing on a row would hold a read lock when the next round writes.
        SQLite::Database db(path);
        SQLite::Statement fs(db, "SELECT reqDate, reqBeginTime, reqEndTime FROM StockFSData_Table");
        ASSERT_TRUE(fs.executeStep());
        EXPECT_EQ(fs.getColumn(0).getInt64(), c.fsDate) << c.rqsj;
        EXPECT_EQ(fs.getColumn(1).getInt64(), 930);
        EXPECT_EQ(fs.getColumn(2).getInt64(), 1030);
        SQLite::Statement row(db, "SELECT stockCode, reqDate, reqTime FROM StockKLineData_Table");
        ASSERT_TRUE(row.executeStep());
        EXPECT_EQ(row.getColumn(0).getString(), "2_600000_257");
        EXPECT_EQ(row.getColumn(1).getInt64(), c.klineDate) << c.rqsj;
        EXPECT_EQ(row.getColumn(2).getInt64(), c.klineTime) << c.rqsj;
    }
}

TEST(ChartReplyCacheTest, StoredPointsAreReadBack) {
    // With nothing stored the result is an empty reply, not a null pointer, so callers can read it
    // without a check.
    auto none = Cache::getCacheFSDataWithMarketId(2, "600000");
    EXPECT_EQ(none->details_data().nrqsj(), 0);
    EXPECT_EQ(none->timedivision_data().data_arr_size(), 0);

    auto fs = points({930, 931}, 55, 12151031);
    ASSERT_TRUE(Cache::fenShiCasheToDocument(*fs));
    auto stored = Cache::getCacheFSDataWithMarketId(2, "600000");
    EXPECT_EQ(stored->details_data().nrqsj(), 12151031);
    EXPECT_TRUE(same(stored->timedivision_data(), fs->timedivision_data()));
    // The market is part of the key: the same code in market 1 finds nothing.
    EXPECT_EQ(Cache::getCacheFSDataWithMarketId(1, "600000")->timedivision_data().data_arr_size(), 0);
}

// Reverses the bars inside the reply and returns the same pointer. The cases cover an empty list,
// a single bar, an even count, and an odd count whose middle bar stays in place. Null comes back
// as null.
TEST(ChartReplyCacheTest, Reversing) {
    struct Case {
        std::vector<B> list;
        std::string expected;
    } cases[] = {
        {{}, ""},
        {{{1, 0}}, "1/3"},
        {{{1, 0}, {2, 0}}, "2/3 1/3"},
        {{{1, 0}, {2, 0}, {3, 0}}, "3/3 2/3 1/3"},
    };
    for (const auto& c : cases) {
        auto r = bars(513, c.list, 3);
        EXPECT_EQ(Cache::exchangeArrayData(r), r);
        EXPECT_EQ(barsOf(*r), c.expected);
    }
    EXPECT_EQ(Cache::exchangeArrayData(nullptr), nullptr);
}

// A list that runs newest first is turned round, and one already oldest first must stay as it is,
// so calling this twice does no harm. Bars of one date are ordered by time: 1030, 1025 becomes
// 1025, 1030.
TEST(ChartReplyCacheTest, BarListOrdering) {
    struct Case {
        std::vector<B> list;
        std::string expected;
    } cases[] = {
        {{{3, 0}, {2, 0}, {1, 0}}, "1/1 2/1 3/1"},
        {{{1, 0}, {2, 0}, {3, 0}}, "1/1 2/1 3/1"},
        {{{5, 1030}, {5, 1025}}, "5.1025/1 5.1030/1"},
        {{{4, 0}}, "4/1"},
    };
    for (const auto& c : cases) {
        auto r = bars(513, c.list, 1);
        Cache::orderBarsOldestFirst(*r->mutable_kline_data());
        EXPECT_EQ(barsOf(*r), c.expected);
    }
}

// Unlike the reply merge above, this one edits the held list in place and also accepts older
// pages. Held 5, 6 with fresh 3, 4, 5 puts 3 and 4 in front and keeps the held 5, because a
// finished bar needs no replacement. Held 1, 2 with fresh 2, 3, 4 replaces the last bar and
// appends two.
TEST(ChartReplyCacheTest, BarListMerges) {
    struct Case {
        const char* name;
        int type;
        std::vector<B> held, fresh;
        std::string expected;
        // Neither count includes the replaced bar: held 1, 2 with fresh 2 alone gives 0 and 0 with
        // replaced set. A page that brings nothing older, such as 5 against held 5, 6, gives 0, 0
        // and false.
        int prepended, appended;
        bool replaced;
    } cases[] = {
        {"into nothing", 513, {}, {{1, 0}, {2, 0}}, "1/2 2/2", 0, 2, false},
        {"today's bar replaced", 513, {{1, 0}, {2, 0}}, {{2, 0}}, "1/1 2/2", 0, 0, true},
        {"later days appended, the held last finished",
         513,
         {{1, 0}, {2, 0}},
         {{2, 0}, {3, 0}, {4, 0}},
         "1/1 2/2 3/2 4/2",
         0,
         2,
         true},
        {"history in front, the boundary once",
         513,
         {{5, 0}, {6, 0}},
         {{3, 0}, {4, 0}, {5, 0}},
         "3/2 4/2 5/1 6/1",
         2,
         0,
         false},
        {"the forming week moves its date",
         769,
         {{20261204, 0}, {20261209, 0}},
         {{20261211, 0}, {20261218, 0}},
         "20261204/1 20261211/2 20261218/2",
         0,
         1,
         true},
        {"nothing older", 769, {{5, 0}, {6, 0}}, {{5, 0}}, "5/1 6/1", 0, 0, false},
        {"minute refresh later the same day",
         257,
         {{7, 1020}, {7, 1025}},
         {{7, 1025}, {7, 1030}, {7, 1035}},
         "7.1020/1 7.1025/2 7.1030/2 7.1035/2",
         0,
         2,
         true},
        {"minute bars of the next day", 268, {{7, 1500}}, {{7, 1500}, {8, 1030}}, "7.1500/2 8.1030/2", 0, 1, true},
        {"minute history in front",
         262,
         {{8, 1000}, {8, 1030}},
         {{7, 1430}, {7, 1500}, {8, 1000}},
         "7.1430/2 7.1500/2 8.1000/1 8.1030/1",
         2,
         0,
         false},
        {"minute history on the same day",
         259,
         {{8, 1015}, {8, 1030}},
         {{8, 945}, {8, 1000}, {8, 1015}},
         "8.945/2 8.1000/2 8.1015/1 8.1030/1",
         2,
         0,
         false},
    };
    for (const auto& c : cases) {
        auto held = bars(c.type, c.held, 1);
        auto fresh = bars(c.type, c.fresh, 2);
        // The list passed first is the one changed, so the outcome is read from held, where tag 1
        // marks bars that stayed and tag 2 those taken from the fresh list.
        auto change = Cache::mergeBarList(*held->mutable_kline_data(), fresh->kline_data(), c.type);
        EXPECT_EQ(barsOf(*held), c.expected) << c.name;
        EXPECT_EQ(change.prepended, c.prepended) << c.name;
        EXPECT_EQ(change.appended, c.appended) << c.name;
        EXPECT_EQ(change.replacedLast, c.replaced) << c.name;
    }
}
