#include "station/quotes/SampleMarket.h"

#include <gtest/gtest.h>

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
        d.add(double(s.marketId)).add(s.code).add(s.name).add(s.pinyin).add(double(s.codeType)).add(double(s.wType));
        d.add(s.mark).add(double(s.digits)).add(s.basePrice).add(s.floatShares).add(s.totalShares);
        d.add(s.volatility).add(s.limit).add(s.industry).add(double(s.suspended)).add(double(s.index));
    }
    for (const auto& sec : m.sectors()) {
        d.add(sec.code).add(sec.name).add(double(sec.kind));
        for (size_t i : sec.members) d.add(double(i));
    }
    return d.value();
}

} // namespace

// The world of seed 7 as the app's tests and screenshots know it. A change here changes every endpoint's
// sample data; make it on purpose or not at all.
TEST(SampleMarketTest, PinnedWorldOfAFixedSeed) {
    SampleMarket m(7);
    ASSERT_EQ(m.securities().size(), 755u);
    ASSERT_EQ(m.sectors().size(), 40u);
    EXPECT_EQ(universeDigest(m), 0x4703978C377152B2ull);

    struct Pinned {
        size_t at;
        int marketId;
        std::string code, name, pinyin, industry, mark;
        double basePrice;
        size_t priceKey;
        double lastAt1042; // on Wednesday 2026-03-04
    };
    for (const auto& p : std::vector<Pinned>{
             {0, 2, "999999", "上证指数", "SZZS", "", "", 3200, 0, 3473.88},
             {12, 2, "600000", "山东建材", "SDJC", "BK0020", "HGT", 70.01, 12, 71.80},
             {100, 2, "600548", "招商电子", "ZSDZ", "BK0006", "", 5.92, 100, 7.31},
             {300, 1, "000529", "招商科技", "ZSKJ", "BK0002", "SGT", 23.07, 300, 21.41},
             {450, 1, "300094", "招商食品", "ZSSP", "BK0009", "", 37.11, 450, 39.82},
             {520, 4, "430057", "安徽医药", "AHYY", "", "", 11.48, 520, 10.45},
             {560, 5, "00202", "深圳集团", "SZJT", "", "", 253.249, 560, 254.416},
             {640, 33, "00400", "宝钢国际", "BGGJ", "", "HGT", 217.128, 575, 237.425}, // the Hong Kong listing's prices
             {694, 21, "ICL0", "中证主连", "ZZZL", "", "", 2000, 694, 1944.19},
             {695, 2, "510050", "50ETF", "50ETF", "", "", 2.75, 695, 2.862}, // an option underlying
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
