#include "station/quotes/SampleMarket.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

using namespace station;

namespace {

// FNV-1a over every field of the universe: any change to a name, a code, a share count or a sector's members
// changes it. Doubles go in as their shortest exact text.
class Digest {
public:
    Digest& add(const std::string& text) {
        for (unsigned char c : text) hash_ = (hash_ ^ c) * 0x100000001B3ull;
        return add('|');
    }
    Digest& add(double v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.17g", v);
        return add(std::string(buf));
    }
    Digest& add(char c) {
        hash_ = (hash_ ^ uint8_t(c)) * 0x100000001B3ull;
        return *this;
    }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 0xCBF29CE484222325ull;
};

uint64_t universeDigest(const SampleMarket& m) {
    Digest d;
    for (const auto& s : m.securities()) {
        d.add(double(s.marketId))
            .add(s.code)
            .add(s.name)
            .add(s.pinyin)
            .add(double(s.codeType))
            .add(double(s.productType));
        d.add(s.mark).add(double(s.digits)).add(s.basePrice).add(s.floatShares).add(s.totalShares);
        d.add(s.volatility).add(s.limit).add(s.industry).add(double(s.suspended)).add(double(s.index));
    }
    for (const auto& sec : m.sectors()) {
        d.add(sec.code).add(sec.name).add(double(sec.kind));
        for (size_t i : sec.members) d.add(double(i));
    }
    for (const auto& s : m.securities()) {
        d.add(s.code);
        for (size_t i : m.members(s)) d.add(double(i));
    }
    return d.value();
}

} // namespace

// The world of seed 7 as the app's tests and screenshots know it. A change here changes every endpoint's
// sample data; make it on purpose or not at all. (The prices moved when the calendars gained their holidays, a year's
// walk spanning its trading days, and again when the walks gained fat tails and edge days their aftermath.)
TEST(SampleMarketTest, PinnedWorldOfAFixedSeed) {
    SampleMarket m(7);
    ASSERT_EQ(m.securities().size(), 773u);
    ASSERT_EQ(m.sectors().size(), 40u);
    EXPECT_EQ(universeDigest(m), 0xB5A18700AE31B5FAull);

    struct Pinned {
        size_t at;
        int marketId;
        std::string code, name, pinyin, industry, mark;
        double basePrice;
        size_t priceKey;
        double lastAt1042; // on Wednesday 2026-03-04
    };
    for (const auto& p : std::vector<Pinned>{
             {0, 2, "999999", "上证指数", "SZZS", "", "", 3200, 0, 2520.73},
             {12, 2, "600000", "山东建材", "SDJC", "BK0020", "HGT", 70.01, 12, 43.60},
             {100, 2, "600548", "招商电子", "ZSDZ", "BK0006", "", 5.92, 100, 6.41},
             {300, 1, "000529", "招商科技", "ZSKJ", "BK0002", "SGT", 23.07, 300, 23.60},
             {450, 1, "300094", "招商食品", "ZSSP", "BK0009", "", 37.11, 450, 32.49},
             {520, 4, "430057", "安徽医药", "AHYY", "", "", 11.48, 520, 9.45},
             {560, 5, "00202", "深圳集团", "SZJT", "", "", 253.249, 560, 314.4},
             {640, 33, "00400", "宝钢国际", "BGGJ", "", "HGT", 217.128, 575, 330.0}, // the Hong Kong listing's prices
             {694, 21, "ICL0", "中证主连", "ZZZL", "", "", 2000, 694, 1892.6},
             {695, 2, "510050", "50ETF", "50ETF", "", "", 2.75, 695, 2.118},  // an option underlying
             {755, 2, "900901", "宝钢B股", "BGBG", "", "", 1.126, 755, 1.26}, // a B share
             {10, 1, "399300", "沪深300", "HS300", "", "", 3800, 10, 2965.94},
             {772, 2, "000300", "沪深300", "HS300", "", "", 3800, 10, 2965.94}, // Shanghai's listing of the same index
         }) {
        const Security& s = m.securities()[p.at];
        EXPECT_EQ(s.marketId, p.marketId) << p.at;
        EXPECT_EQ(s.code, p.code) << p.at;
        EXPECT_EQ(s.name, p.name) << p.at;
        EXPECT_EQ(s.pinyin, p.pinyin) << p.at;
        EXPECT_EQ(s.industry, p.industry) << p.at;
        EXPECT_EQ(s.mark, p.mark) << p.at;
        EXPECT_DOUBLE_EQ(s.basePrice, p.basePrice) << p.at;
        EXPECT_EQ(s.index, p.priceKey) << p.at;
        EXPECT_DOUBLE_EQ(m.quote(s, 20260304, 104200).last, p.lastAt1042) << p.at;
        EXPECT_EQ(m.find(s.marketId, s.code), &s) << p.at;
    }

    struct PinnedSector {
        size_t at;
        std::string code, name;
        int kind;
        size_t members, firstMember;
    };
    for (const auto& p : std::vector<PinnedSector>{{0, "BK0001", "银行", 1, 23, 42},
                                                   {20, "BK0021", "新能源", 2, 50, 13},
                                                   {39, "BK0040", "福建", 3, 48, 16}}) {
        const Sector& sec = m.sectors()[p.at];
        EXPECT_EQ(sec.code, p.code);
        EXPECT_EQ(sec.name, p.name);
        EXPECT_EQ(sec.kind, p.kind);
        ASSERT_EQ(sec.members.size(), p.members) << sec.code;
        EXPECT_EQ(sec.members.front(), p.firstMember) << sec.code;
    }
}

TEST(SampleMarketTest, SameSeedSameMarketAndSaneUniverse) {
    SampleMarket a(3), b(3), c(4);
    ASSERT_EQ(a.securities().size(), b.securities().size());
    for (size_t i = 0; i < a.securities().size(); i += 37) {
        EXPECT_EQ(a.securities()[i].name, b.securities()[i].name);
        EXPECT_EQ(a.quote(a.securities()[i], 20260304, 104200).last, b.quote(b.securities()[i], 20260304, 104200).last);
    }
    EXPECT_NE(a.quote(a.securities()[20], 20260304, 104200).last, c.quote(c.securities()[20], 20260304, 104200).last);
    ASSERT_TRUE(a.find(2, "999999"));
    ASSERT_TRUE(a.find(1, "399001"));
    ASSERT_TRUE(a.find(5, "HSI"));
    EXPECT_EQ(a.find(2, "600000")->pinyin.size(), 4u);
    std::set<std::pair<int, std::string>> seen;
    for (const auto& s : a.securities()) EXPECT_TRUE(seen.insert({s.marketId, s.code}).second) << s.code;

    // Prices stay inside the daily limit, the day opens from the previous close, weekends show Friday.
    for (const auto& s : a.securities()) {
        if (s.limit <= 0) continue;
        Quote q = a.quote(s, 20260304, 145900);
        EXPECT_LE(q.high, q.preClose * (1 + s.limit) + 0.011) << s.code;
        EXPECT_GE(q.low, q.preClose * (1 - s.limit) - 0.011) << s.code;
        EXPECT_DOUBLE_EQ(a.quote(s, 20260305, 93000).preClose, a.quote(s, 20260304, 150000).last);
    }
    const Security& s = *a.find(2, "600000");
    EXPECT_DOUBLE_EQ(a.quote(s, 20260307, 120000).last, a.quote(s, 20260306, 150000).last);
    auto days = a.bars(s, 513, 30, 20260304, 1042);
    ASSERT_EQ(days.size(), 30u);
    EXPECT_EQ(days.back().date, 20260304);
    EXPECT_DOUBLE_EQ(days.back().close, a.quote(s, 20260304, 104200).last);
    EXPECT_DOUBLE_EQ(days[28].close, days[29].preClose);
    auto weeks = a.bars(s, 769, 4, 20260304, 1042);
    EXPECT_EQ(weeks.size(), 4u);
}

namespace {

bool onGrid(const Security& s, double price) { return price == SampleMarket::onTick(s, price); }

bool hongKong(const Security& s) { return s.marketId == 5 || s.marketId == 32 || s.marketId == 33; }

// What a trader expects of each kind of security: its price step, the last minute of its day and how far its close
// may move in a day (a share of the previous close; the daily limit where there is one).
struct Kind {
    const char* name;
    bool (*is)(const Security&);
    double tickAtTen; // the step at a price of 10
    int closeTime;
    double dailyMove;
};

const Kind kKinds[] = {
    {"Shanghai and Shenzhen stocks",
     [](const Security& s) { return (s.marketId == 1 || s.marketId == 2) && s.codeType == 1; }, 0.01, 1500, 0.10},
    {"Shanghai B shares", [](const Security& s) { return s.codeType == 2; }, 0.001, 1500, 0.10},
    {"NEEQ stocks", [](const Security& s) { return s.marketId == 4; }, 0.01, 1500, 0.15},
    {"Hong Kong stocks", [](const Security& s) { return hongKong(s) && s.codeType == 1; }, 0.02, 1600, 0.10},
    {"mainland indices", [](const Security& s) { return (s.marketId == 1 || s.marketId == 2) && s.codeType == 16; },
     0.01, 1500, 0.04},
    {"Hong Kong indices", [](const Security& s) { return s.marketId == 5 && s.codeType == 16; }, 0.01, 1600, 0.04},
    {"world indices", [](const Security& s) { return s.marketId == 8; }, 0.01, 1500, 0.04},
    {"index futures", [](const Security& s) { return s.marketId == 21; }, 0.2, 1500, 0.10},
    {"funds", [](const Security& s) { return s.codeType == 3; }, 0.001, 1500, 0.05},
    {"bonds", [](const Security& s) { return s.codeType == 32 && s.productType == 32; }, 0.001, 1500, 0.005},
    {"reverse repos", [](const Security& s) { return s.productType == 530; }, 0.005, 1500, 0.25},
};

} // namespace

// Hong Kong prices step by the spread table; every other market by its own fixed step.
TEST(SampleMarketTest, HongKongPricesStepByTheSpreadTable) {
    SampleMarket m(7);
    const Security& stock = *m.find(5, "00202");
    const std::pair<double, double> table[] = {
        {0.2, 0.001}, {0.25, 0.005}, {0.3, 0.005}, {5, 0.01}, {10, 0.02}, {15, 0.02}, {50, 0.05},
        {150, 0.1},   {300, 0.2},    {700, 0.5},   {1500, 1}, {3000, 2},  {6000, 5},
    };
    for (const auto& [price, step] : table) EXPECT_DOUBLE_EQ(SampleMarket::tickSize(stock, price), step) << price;
    EXPECT_DOUBLE_EQ(SampleMarket::onTick(stock, 254.416), 254.4);
    EXPECT_DOUBLE_EQ(SampleMarket::onTick(stock, 9.996), 10.0);
    EXPECT_DOUBLE_EQ(SampleMarket::onTickToward(stock, 241.77, 254.4), 241.8) << "a band's lower edge, inside";
    EXPECT_DOUBLE_EQ(SampleMarket::onTickToward(stock, 267.12, 254.4), 267.0) << "and its upper edge";
}

// Every kind of security quotes on its tick grid, with a book inside the day's limits, its volume split into what
// buyers and sellers started, its day in its market's sessions, and closes that move as such a security moves.
TEST(SampleMarketTest, EveryKindOfSecurityTradesPlausibly) {
    SampleMarket m(7);
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        std::vector<const Security*> all;
        for (const auto& s : m.securities())
            if (kind.is(s)) all.push_back(&s);
        ASSERT_FALSE(all.empty());
        EXPECT_DOUBLE_EQ(SampleMarket::tickSize(*all.front(), 10), kind.tickAtTen);
        const TradingSessions& sessions = TradingSessions::of(all.front()->marketId);
        EXPECT_EQ(sessions.afternoonClose, kind.closeTime);
        for (const Security* s : all) {
            SCOPED_TRACE(s->code);
            for (int time : {93000, 104200, 120500, 145900, 161000}) {
                const Quote q = m.quote(*s, 20260304, time);
                for (double price : {q.preClose, q.open, q.high, q.low, q.last})
                    EXPECT_TRUE(onGrid(*s, price)) << price;
                EXPECT_EQ(q.outerVolume + q.innerVolume, q.volume) << time;
                EXPECT_GE(q.outerVolume, 0);
                EXPECT_GE(q.innerVolume, 0);
                if (q.volume > 0) {
                    EXPECT_GE(q.avgPrice, q.low - SampleMarket::tickSize(*s, q.low)) << time;
                    EXPECT_LE(q.avgPrice, q.high + SampleMarket::tickSize(*s, q.high)) << time;
                }
                const double up = SampleMarket::limitPrice(*s, q.preClose, 1);
                const double down = SampleMarket::limitPrice(*s, q.preClose, -1);
                for (int i = 0; i < 5; ++i) {
                    for (double price : {q.bid[i], q.ask[i]}) {
                        if (price == 0) continue;
                        EXPECT_TRUE(onGrid(*s, price)) << price;
                        EXPECT_LE(price, up);
                        EXPECT_GE(price, down);
                    }
                    if (i > 0 && q.bid[i] > 0) {
                        EXPECT_LT(q.bid[i], q.bid[i - 1]);
                    }
                    if (i > 0 && q.ask[i] > 0) {
                        EXPECT_GT(q.ask[i], q.ask[i - 1]);
                    }
                }
                if (q.bid[0] > 0 && q.ask[0] > 0) {
                    EXPECT_LT(q.bid[0], q.ask[0]);
                }
            }
            const auto points = m.minutes(*s, 20260304, 1700);
            ASSERT_EQ(int(points.size()), sessions.minutes() + 1);
            EXPECT_EQ(points.front().time, 930);
            EXPECT_EQ(points.back().time, kind.closeTime);
            for (size_t i = 1; i < points.size(); ++i) {
                EXPECT_GT(points[i].time, points[i - 1].time);
                EXPECT_FALSE(points[i].time > sessions.morningClose && points[i].time <= sessions.afternoonOpen)
                    << points[i].time << " falls in the noon break";
            }
        }
        // A year of closes of the first few of the kind.
        for (size_t k = 0; k < std::min<size_t>(all.size(), 3); ++k) {
            const Security& s = *all[k];
            SCOPED_TRACE(s.code);
            const auto days = m.bars(s, 513, 250, 20260304, 1500);
            ASSERT_EQ(days.size(), 250u);
            for (const Bar& b : days) {
                if (s.limit > 0) {
                    EXPECT_LE(b.high, SampleMarket::limitPrice(s, b.preClose, 1)) << b.date;
                    EXPECT_GE(b.low, SampleMarket::limitPrice(s, b.preClose, -1)) << b.date;
                }
                // A limit price is the limit's percentage on the tick grid.
                const double halfTick = SampleMarket::tickSize(s, b.preClose) / 2;
                EXPECT_LE(std::abs(b.close - b.preClose), kind.dailyMove * b.preClose + halfTick + 1e-9) << b.date;
            }
        }
    }
}

// An index trades what its constituents trade, at every minute and on every day of its history; its level moves as an
// index does, not by a quarter in a month.
TEST(SampleMarketTest, AnIndexTradesWhatItsConstituentsTrade) {
    SampleMarket m(7);
    const std::pair<int, const char*> indices[] = {
        {2, "999999"}, {2, "000016"}, {2, "000003"}, {2, "000004"}, {2, "000005"},
        {2, "000007"}, {2, "000008"}, {1, "399001"}, {1, "399006"}, {1, "399005"},
        {1, "399300"}, {1, "399241"}, {5, "HSI"},    {5, "HZ5014"}, {5, "HZ5015"},
    };
    for (const auto& [market, code] : indices) {
        SCOPED_TRACE(code);
        const Security& index = *m.find(market, code);
        ASSERT_FALSE(m.members(index).empty());
        for (int time : {93000, 104200, 150000, 161000}) {
            const Quote q = m.quote(index, 20260304, time);
            double volume = 0, amount = 0, outer = 0;
            for (size_t i : m.members(index)) {
                const Quote member = m.quote(m.securities()[i], 20260304, time);
                volume += member.volume;
                amount += member.amount;
                outer += member.outerVolume;
            }
            EXPECT_EQ(q.volume, volume) << time;
            EXPECT_NEAR(q.amount, amount, amount * 1e-9) << time;
            EXPECT_EQ(q.outerVolume, outer) << time;
        }
    }
    // Finished days add up too, without walking through the constituents' minutes.
    const Security& composite = *m.find(2, "999999");
    const auto days = m.bars(composite, 513, 500, 20260304, 1500);
    ASSERT_EQ(days.size(), 500u);
    double volume = 0, amount = 0;
    for (size_t i : m.members(composite)) {
        // A constituent suspended for several days has no bar of its own.
        for (const Bar& b : m.bars(m.securities()[i], 513, 2, 20260303, 1500)) {
            if (b.date != 20260303) continue;
            volume += b.volume;
            amount += b.amount;
        }
    }
    EXPECT_EQ(days[days.size() - 2].date, 20260303);
    EXPECT_EQ(days[days.size() - 2].volume, volume);
    EXPECT_NEAR(days[days.size() - 2].amount, amount, amount * 1e-9);
    for (size_t i = 20; i < days.size(); ++i)
        EXPECT_LT(std::abs(days[i].close / days[i - 20].close - 1), 0.25) << days[i].date;
}

// A stock sealed at its limit has no orders beyond it: its best bid is the limit with the queue behind it, and no
// seller asks more.
TEST(SampleMarketTest, AStockAtItsLimitHasNoOrdersBeyondIt) {
    SampleMarket m(7);
    int sealed = 0;
    for (const auto& s : m.securities()) {
        if (s.limit <= 0 || sealed >= 3) continue;
        for (int day : {20260302, 20260303, 20260304}) {
            if (m.dayKind(s, day) != SampleMarket::DayKind::LimitUp) continue;
            const Quote q = m.quote(s, day, 150000);
            ASSERT_EQ(q.last, SampleMarket::limitPrice(s, q.preClose, 1)) << s.code;
            EXPECT_EQ(q.bid[0], q.last) << s.code;
            EXPECT_GT(q.bidVol[0], q.bidVol[1]) << s.code;
            for (int i = 0; i < 5; ++i) {
                EXPECT_EQ(q.ask[i], 0) << s.code;
                EXPECT_EQ(q.askVol[i], 0) << s.code;
            }
            ++sealed;
        }
    }
    EXPECT_GT(sealed, 0);
}

// Each market trades by its exchange's calendar: the mainland's announced closures (make-up weekends closed too),
// Hong Kong's general holidays with their Sunday substitutes, the world's indices on every weekday.
TEST(SampleMarketTest, EachMarketTradesByItsExchangeCalendar) {
    struct Case {
        int date;
        bool mainland, hongKong, world;
        const char* why;
    };
    for (const Case& c : std::vector<Case>{
             {20120103, false, true, true, "the mainland's New Year of 2012"},
             {20120104, true, true, true, "the history's first day"},
             {20120102, false, false, true, "New Year's Day on a Sunday, taken on Monday"},
             {20121002, false, false, true, "Hong Kong's day after Mid-Autumn, National Day taken"},
             {20150903, false, false, true, "the seventieth anniversary of the victory"},
             {20150407, true, false, true, "Ching Ming on Easter Sunday, taken after Easter Monday"},
             {20171002, false, false, true, "National Day on a Sunday"},
             {20181231, false, true, true, "the mainland's New Year bridge"},
             {20200131, false, true, true, "the Spring Festival's extension"},
             {20200203, true, true, true, "the mainland reopening"},
             {20210215, false, false, true, "the Lunar New Year's fourth day for a Sunday"},
             {20220912, false, false, true, "Mid-Autumn on a Saturday"},
             {20230125, false, false, true, "the Lunar New Year's third weekday"},
             {20231006, false, true, true, "the mainland's Golden Week of 2023"},
             {20240209, false, true, true, "the Spring Festival's eve"},
             {20241001, false, false, true, "National Day"},
             {20251008, false, true, true, "the mainland's eighth day of 2025"},
             {20260101, false, false, true, "New Year's Day"},
             {20260102, false, true, true, "the mainland's second day"},
             {20260214, false, false, false, "a make-up Saturday does not trade"},
             {20260223, false, true, true, "the Spring Festival's ninth day"},
             {20260224, true, true, true, "after the Spring Festival"},
             {20260403, true, false, true, "Good Friday"},
             {20260406, false, false, true, "Qingming and Easter Monday"},
             {20260407, true, false, true, "Hong Kong's Ching Ming for a Sunday"},
             {20260505, false, true, true, "Labour Day's fifth day"},
             {20260525, true, false, true, "the Buddha's Birthday for a Sunday"},
             {20260619, false, false, true, "Dragon Boat Festival"},
             {20260701, true, false, true, "the Region's day"},
             {20260925, false, true, true, "Mid-Autumn"},
             {20261001, false, false, true, "National Day"},
             {20261002, false, true, true, "Golden Week"},
             {20261007, false, true, true, "Golden Week's last day"},
             {20261008, true, true, true, "after Golden Week"},
             {20261010, false, false, false, "a make-up Saturday does not trade"},
             {20261019, true, false, true, "Chung Yeung for a Sunday"},
             {20261218, true, true, true, "an ordinary Friday"},
             {20261225, true, false, true, "Christmas"},
             {20261226, false, false, false, "a Saturday"},
         }) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(SampleMarket::isTradingDay(2, c.date), c.mainland) << c.date;
        EXPECT_EQ(SampleMarket::isTradingDay(1, c.date), c.mainland) << c.date;
        EXPECT_EQ(SampleMarket::isTradingDay(5, c.date), c.hongKong) << c.date;
        EXPECT_EQ(SampleMarket::isTradingDay(33, c.date), c.hongKong) << c.date;
        EXPECT_EQ(SampleMarket::isTradingDay(8, c.date), c.world) << c.date;
    }
    EXPECT_EQ(SampleMarket::tradingDay(1, 20261004), 20260930);
    EXPECT_EQ(SampleMarket::previousTradingDay(1, 20261008), 20260930);
    EXPECT_EQ(SampleMarket::nextTradingDay(1, 20260930), 20261008);
    EXPECT_EQ(SampleMarket::tradingDay(5, 20261004), 20261002);
    // The number of trading days a year: 242 on the mainland in 2026, 247 in Hong Kong.
    int mainland = 0, hongKong = 0;
    for (int d = 20260101; d <= 20261231; d = SampleMarket::nextTradingDay(8, d)) {
        mainland += SampleMarket::isTradingDay(1, d);
        hongKong += SampleMarket::isTradingDay(5, d);
    }
    EXPECT_EQ(mainland, 242);
    EXPECT_EQ(hongKong, 247);

    // The day K-lines know no holiday, and a holiday shows the last trading day's close, closed.
    SampleMarket m(7);
    for (const auto& [market, code] : std::vector<std::pair<int, std::string>>{{2, "600000"}, {5, "00202"}}) {
        const Security& s = *m.find(market, code);
        for (const Bar& b : m.bars(s, 513, 1000, 20261219, 1500))
            EXPECT_TRUE(SampleMarket::isTradingDay(market, b.date)) << b.date;
        const Quote holiday = m.quote(s, 20261001, 103000);
        EXPECT_EQ(holiday.date, 20260930) << code;
        EXPECT_EQ(holiday.status, 5) << code;
        EXPECT_DOUBLE_EQ(holiday.last, m.quote(s, 20260930, 170000).last) << code;
        const Quote saturday = m.quote(s, 20261219, 182000);
        EXPECT_EQ(saturday.date, 20261218) << code;
        EXPECT_EQ(saturday.status, 5) << code;
    }
}

// Shanghai and Shenzhen open with a call auction at 09:25 and close with one at 15:00, with no trade between the
// opening print and 09:30 nor in the closing auction's minutes; Hong Kong's pre-opening session prints at 09:20 and
// its closing auction session at 16:08.
TEST(SampleMarketTest, CallAuctionsOpenAndCloseTheDay) {
    SampleMarket m(7);
    struct Case {
        int market;
        const char* code;
        int beforeAuction, inOpeningAuction, afterOpeningPrint, lastContinuous, inClosingAuction, closingPrint, closed;
    };
    for (const Case& c : std::vector<Case>{{1, "000001", 91000, 92000, 92700, 145700, 145900, 150000, 150000},
                                           {2, "600000", 91000, 92000, 92700, 145700, 145930, 150000, 150100},
                                           {5, "00202", 85500, 91500, 92500, 155900, 160500, 160800, 161000}}) {
        SCOPED_TRACE(c.code);
        const Security& s = *m.find(c.market, c.code);
        const int day = 20261218;
        const TradingSessions& sessions = TradingSessions::of(c.market);
        const Quote before = m.quote(s, day, c.beforeAuction);
        EXPECT_EQ(before.status, 1);
        EXPECT_EQ(before.volume, 0);
        const Quote auction = m.quote(s, day, c.inOpeningAuction);
        EXPECT_EQ(auction.status, 2);
        EXPECT_EQ(auction.volume, 0);
        EXPECT_DOUBLE_EQ(auction.last, auction.preClose);
        const Quote opened = m.quote(s, day, c.afterOpeningPrint);
        EXPECT_EQ(opened.status, 2);
        EXPECT_GT(opened.volume, 0);
        EXPECT_DOUBLE_EQ(opened.last, opened.open);
        EXPECT_TRUE(m.minutes(s, day, c.afterOpeningPrint / 100).empty()) << "the chart starts at 09:30";
        const Quote last = m.quote(s, day, c.lastContinuous);
        const Quote closing = m.quote(s, day, c.inClosingAuction);
        EXPECT_EQ(closing.status, 2);
        EXPECT_DOUBLE_EQ(closing.last, last.last);
        EXPECT_EQ(closing.volume, last.volume);
        const Quote close = m.quote(s, day, c.closingPrint);
        EXPECT_GT(close.volume, last.volume);
        EXPECT_EQ(m.quote(s, day, c.closed).status, 5);
        EXPECT_DOUBLE_EQ(close.last, m.bars(s, 513, 1, day, 1700).back().close);

        const auto ticks = m.ticks(s, day, 170000, 2000);
        ASSERT_FALSE(ticks.empty());
        EXPECT_EQ(ticks.front().time, sessions.openingPrint * 100);
        EXPECT_DOUBLE_EQ(ticks.front().price, opened.open);
        EXPECT_EQ(ticks.back().time, sessions.closingPrint * 100);
        EXPECT_DOUBLE_EQ(ticks.back().price, close.last);
        for (size_t i = 1; i + 1 < ticks.size(); ++i) {
            const int t = ticks[i].time;
            EXPECT_GE(t, sessions.morningOpen * 100) << t;
            EXPECT_LT(t, sessions.closingAuction * 100) << t;
            EXPECT_FALSE(t >= sessions.morningClose * 100 && t < sessions.afternoonOpen * 100) << t;
            EXPECT_GT(t, ticks[i - 1].time);
        }
        EXPECT_EQ(m.ticks(s, day, c.inOpeningAuction, 10).size(), 0u);
        // The chart's auction minutes are flat and empty, the print's minute holds the auction's volume.
        const auto points = m.minutes(s, day, 1700);
        for (const MinutePoint& p : points) {
            if (p.time <= c.lastContinuous / 100 || p.time == sessions.afternoonClose) continue;
            EXPECT_EQ(p.volume, 0) << p.time;
            EXPECT_DOUBLE_EQ(p.price, last.last) << p.time;
        }
    }
}

// A trader's eye on a year of the mainland's stocks: a day at its limit is not undone at once by the opposite limit,
// it trades more than an ordinary day, the price-earnings ratios are ordinary ones, and the main indices move
// together.
TEST(SampleMarketTest, AYearOfTheMainlandLooksLikeAMarket) {
    SampleMarket m(7);
    int days = 0, reversals = 0, limitDays = 0;
    double limitVolume = 0, ordinaryVolume = 0;
    std::vector<double> ratios;
    for (const auto& s : m.securities()) {
        if (!((s.marketId == 1 || s.marketId == 2) && s.codeType == 1) || s.suspended) continue;
        const auto bars = m.bars(s, 513, 250, 20261218, 1500);
        for (size_t i = 1; i < bars.size(); ++i) {
            ++days;
            const double before = bars[i - 1].close / bars[i - 1].preClose - 1,
                         now = bars[i].close / bars[i].preClose - 1;
            if ((before < -0.095 && now > 0.095) || (before > 0.095 && now < -0.095)) ++reversals;
            if (std::abs(now) > 0.095) {
                ++limitDays;
                limitVolume += bars[i].volume;
            } else {
                ordinaryVolume += bars[i].volume;
            }
        }
        ratios.push_back(m.quote(s, 20261218, 150000).last / m.earningsPerShare(s));
    }
    EXPECT_LT(reversals * 2000, days) << reversals << " of " << days;
    ASSERT_GT(limitDays, 0);
    EXPECT_GT(limitVolume / limitDays, 1.5 * ordinaryVolume / (days - limitDays));
    std::sort(ratios.begin(), ratios.end());
    EXPECT_GT(ratios.front(), 3);
    EXPECT_GT(ratios[ratios.size() / 2], 12);
    EXPECT_LT(ratios[ratios.size() / 2], 35);
    EXPECT_LT(ratios[ratios.size() * 95 / 100], 90);

    // The composite, Shenzhen's component and the CSI 300 part by more than half a point on some days, rarely by a
    // point, never by a point and a half.
    std::vector<std::vector<Bar>> indices;
    for (const auto& [market, code] :
         std::vector<std::pair<int, std::string>>{{2, "999999"}, {1, "399001"}, {1, "399300"}})
        indices.push_back(m.bars(*m.find(market, code), 513, 250, 20261218, 1500));
    int apart = 0, byAPoint = 0, byHalfAPoint = 0;
    for (size_t i = 0; i < indices[0].size(); ++i) {
        double low = 1, high = -1;
        for (const auto& bars : indices) {
            ASSERT_EQ(bars[i].date, indices[0][i].date);
            const double change = bars[i].close / bars[i].preClose - 1;
            low = std::min(low, change);
            high = std::max(high, change);
        }
        apart += high - low > 0.015;
        byAPoint += high - low > 0.01;
        byHalfAPoint += high - low > 0.005;
    }
    EXPECT_EQ(apart, 0);
    EXPECT_LE(byAPoint, 3) << "days of 250";
    EXPECT_GT(byHalfAPoint, 10) << "days of 250: indices are not one index";
}
