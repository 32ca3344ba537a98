#include "station/quotes/SampleMarket.h"

#include <gtest/gtest.h>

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
// sample data; make it on purpose or not at all.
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
             {0, 2, "999999", "上证指数", "SZZS", "", "", 3200, 0, 2382.93},
             {12, 2, "600000", "山东建材", "SDJC", "BK0020", "HGT", 70.01, 12, 40.04},
             {100, 2, "600548", "招商电子", "ZSDZ", "BK0006", "", 5.92, 100, 5.97},
             {300, 1, "000529", "招商科技", "ZSKJ", "BK0002", "SGT", 23.07, 300, 23.30},
             {450, 1, "300094", "招商食品", "ZSSP", "BK0009", "", 37.11, 450, 32.35},
             {520, 4, "430057", "安徽医药", "AHYY", "", "", 11.48, 520, 9.19},
             {560, 5, "00202", "深圳集团", "SZJT", "", "", 253.249, 560, 336.8},
             {640, 33, "00400", "宝钢国际", "BGGJ", "", "HGT", 217.128, 575, 318.6}, // the Hong Kong listing's prices
             {694, 21, "ICL0", "中证主连", "ZZZL", "", "", 2000, 694, 1797.2},
             {695, 2, "510050", "50ETF", "50ETF", "", "", 2.75, 695, 2.105},   // an option underlying
             {755, 2, "900901", "宝钢B股", "BGBG", "", "", 1.126, 755, 1.152}, // a B share
             {10, 1, "399300", "沪深300", "HS300", "", "", 3800, 10, 2747.75},
             {772, 2, "000300", "沪深300", "HS300", "", "", 3800, 10, 2747.75}, // Shanghai's listing of the same index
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
