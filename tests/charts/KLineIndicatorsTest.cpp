// The indicators of the K-line panel, computed on small bar lists worked out by hand: every bar of each series.
#include "charts/KLineBars.h"
#include "charts/NUV_KLineView.h"
#include "me/ma_settings/NUV_MALineSetModel.h"
#include "me/ma_settings/NUV_SystemSetManager.h"
#include "platform/core/UserDefaults.h"
#include "quote_protocol/NUV_KUtils.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace chartsupport;

namespace {

// Absolute tolerance. Expected values written with four decimals are off by at most 0.00005, so
// they fit within it.
constexpr double kEps = 1e-4;

// One bar's three slots in the order `fTechArray` returns them, for example DIF, DEA and MACD, or
// K, D and J.
struct Expected {
    std::optional<double> s0, s1, s2; // nullopt: not checked
};

// Runs the batch of the type over all bars, the panel's way, and returns the view.
std::shared_ptr<NUV_KLineView> run(const std::vector<Bar>& bars, int type) {
    // The bars go in before the type and the calculation, which work on them. VR starts from the
    // first visible bar because its batch computes a window about the visible bars; the other
    // types start from bar 0.
    auto view = portraitChart();
    view->setKlineRep(rep(bars));
    view->setZhiBiaoType(type);
    view->calculateTechValueFromIndex(type == NUV_KLineView::VR ? view->pos_ : 0, int64_t(bars.size()) - 1);
    return view;
}

// Checks as many bars as `expected` has rows; further bars in the view are not looked at. A failed
// ASSERT leaves this helper but not the calling test.
void expectSeries(const NUV_KLineView& view, const std::vector<Expected>& expected) {
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto slots = view.fTechArray(int64_t(i));
        ASSERT_EQ(slots.size(), 3u) << "bar " << i;
        const std::optional<double>* want[3] = {&expected[i].s0, &expected[i].s1, &expected[i].s2};
        for (size_t k = 0; k < 3; ++k)
            if (*want[k]) {
                EXPECT_NEAR(slots[k].fValue, **want[k], kEps) << "bar " << i << " slot " << k;
            }
    }
}

// Zeroes the indicator words the reply itself carries. A slot the batch does not write shows the
// reply's word, so with zeros any other value must have been computed.
std::vector<Bar> withTech(std::vector<Bar> bars) {
    for (auto& b : bars) b.tech = {0, 0, 0};
    return bars;
}

} // namespace

// EMA12 is 10·11/13 + 11·2/13 = 10.1538 and EMA26 is 10·25/27 + 11·2/27 = 10.0741, so DIF is
// 0.0798. DEA is a fifth of it, 0.0160, and MACD is 2·(0.0798 - 0.0160) = 0.1276. The texts round
// to the two decimals of the prices.
TEST(KLineIndicators, MACDOfTwoClosesAndItsTexts) {
    auto view = run(withTech(closes({10.00, 11.00})), NUV_KLineView::MACD);
    expectSeries(*view, {{0, 0, 0}, {0.0798, 0.0160, 0.1276}});
    const auto bar1 = view->fTechArray(1);
    EXPECT_EQ(bar1[0].toString(), "0.08");
    EXPECT_EQ(bar1[1].toString(), "0.02");
    EXPECT_EQ(bar1[2].toString(), "0.13");
}

TEST(KLineIndicators, MACDOfALongerSeriesFollowsTheExponentialAverages) {
    const std::vector<double> c = {10, 11, 12, 11, 10.5, 13, 12.5};
    auto view = run(withTech(closes(c)), NUV_KLineView::MACD);
    // Both averages start at the first close and DEA at 0, so all three values of bar 0 are 0.
    double e12 = c[0], e26 = c[0], dea = 0;
    std::vector<Expected> expected;
    for (size_t i = 0; i < c.size(); ++i) {
        if (i > 0) {
            e12 = e12 * 11 / 13 + c[i] * 2 / 13;
            e26 = e26 * 25 / 27 + c[i] * 2 / 27;
        }
        const double dif = e12 - e26;
        if (i > 0) dea = dea * 8 / 10 + dif * 2 / 10;
        expected.push_back({dif, dea, 2 * dif - 2 * dea});
    }
    expectSeries(*view, expected);
}

// With high equal to low RSV counts as 0 and nothing is divided. From 50, K becomes 50·2/3 =
// 33.3333, D becomes 33.3333 + 33.3333/3 = 44.4444, and J = 3K - 2D = 11.1111. J can fall below 0,
// as bar 1 shows.
TEST(KLineIndicators, KDJWithEqualHighsAndLowsShrinksByTwoThirds) {
    auto view = run(withTech({flat(10), flat(10)}), NUV_KLineView::KDJ);
    expectSeries(*view, {{33.3333, 44.4444, 11.1111}, {22.2222, 37.0370, -7.4074}});
    const auto bar1 = view->fTechArray(1);
    EXPECT_EQ(bar1[0].toString(), "22.22");
    EXPECT_EQ(bar1[1].toString(), "37.04");
    EXPECT_EQ(bar1[2].toString(), "-7.41");
}

TEST(KLineIndicators, KDJAndWRWithMovingPrices) {
    // (open, high, low, close): RSV 50, then (12 - 9) / (12 - 9) = 100, then (8 - 8) / (12 - 8) = 0.
    const std::vector<Bar> bars = withTech({{10, 11, 9, 10}, {10, 12, 10, 12}, {12, 12, 8, 8}});
    auto kdj = run(bars, NUV_KLineView::KDJ);
    // K and D start from 50, and D uses the K just computed. At bar 1 K = 33.3333 + 100/3 =
    // 66.6667, D = 33.3333 + 66.6667/3 = 55.5556 and J = 200 - 111.1111 = 88.8889.
    expectSeries(*kdj, {{50, 50, 50}, {66.6667, 55.5556, 88.8889}, {44.4444, 51.8519, 29.6296}});
    // WR = (H - C) x 100 / (H - L): 50, 0, 100 over both periods; the third slot is 0.
    auto wr = run(bars, NUV_KLineView::WR);
    expectSeries(*wr, {{50, 50, 0}, {0, 0, 0}, {100, 100, 0}});
}

TEST(KLineIndicators, WRIsZeroWhenHighEqualsLow) {
    auto view = run(withTech({flat(10), flat(10), flat(10)}), NUV_KLineView::WR);
    expectSeries(*view, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
}

// The sum starts with the volume of bar 0: 100, then + 200 for the rise, nothing for the unchanged
// close, and - 400 for the fall, which takes it below 0. The average slot stays 0 on so short a
// list.
TEST(KLineIndicators, OBVAddsRisingAndTakesFallingVolumes) {
    std::vector<Bar> bars = withTech(closes({10, 11, 11, 9}));
    for (size_t i = 0; i < bars.size(); ++i) bars[i].volume = 100.0 * double(i + 1);
    auto view = run(bars, NUV_KLineView::OBV);
    expectSeries(*view, {{100, 0, 0}, {300, 0, 0}, {300, 0, 0}, {-100, 0, 0}});
}

// The window of bar 30 has one value more than the later ones. A plain 30-value window would give
// (2 + … + 31) / 30 = 16.5 there instead of 16.
TEST(KLineIndicators, MOBVAveragesThirtyOneValuesAtBarThirtyAndThirtyFromThen) {
    // Rising closes with a volume of 1: OBV of bar i is i + 1.
    std::vector<double> c;
    for (int i = 0; i < 33; ++i) c.push_back(10 + 0.1 * i);
    auto view = run(withTech(closes(c, 1)), NUV_KLineView::OBV);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(view->fTechArray(i)[1].fValue, 0) << i;
    EXPECT_NEAR(view->fTechArray(30)[1].fValue, 16.0, kEps); // (1 + … + 31) / 31
    EXPECT_NEAR(view->fTechArray(31)[1].fValue, 17.5, kEps); // (3 + … + 32) / 30
    EXPECT_NEAR(view->fTechArray(32)[1].fValue, 18.5, kEps); // (4 + … + 33) / 30
    EXPECT_NEAR(view->fTechArray(32)[0].fValue, 33.0, kEps);
}

// At bar 49 the means are 45.5 over closes 41 to 50 and 25.5 over 1 to 50. Ten DIF values exist
// from bar 58 on, yet AMA starts at bar 59, so bar 58 must still show 0.
TEST(KLineIndicators, DMAIsZeroToBar48WithDIFFrom49AndAMAFrom59) {
    // Closes 1, 2, 3, …: the 10-bar mean is 20 above the 50-bar mean from bar 49 on.
    std::vector<double> c;
    for (int i = 0; i < 62; ++i) c.push_back(i + 1);
    auto view = run(withTech(closes(c)), NUV_KLineView::DMA);
    std::vector<Expected> expected;
    for (int i = 0; i < 62; ++i) {
        if (i < 49)
            expected.push_back({0, 0, 0});
        else if (i < 59)
            expected.push_back({20, 0, 0});
        else
            expected.push_back({20, 20, 0});
    }
    expectSeries(*view, expected);
}

TEST(KLineIndicators, VRBelowBar26TakesOnlyTheBarItself) {
    // Bar 0 (counted unchanged) 100, rising 0, falling 0, unchanged 100; none of them enters the range.
    auto view = run(withTech(closes({10, 11, 10, 10})), NUV_KLineView::VR);
    // The divisor is falling plus half of unchanged. Bar 1 rises, so its divisor is 0 and VR is 0;
    // bar 2 falls, so the dividend is 0; bar 3 is unchanged and gives 50·100 / 50 = 100.
    expectSeries(*view, {{100, 0, 0}, {0, 0, 0}, {0, 0, 0}, {100, 0, 0}});
    EXPECT_EQ(view->maxTech_.fValue, 0);
    EXPECT_EQ(view->minTech_.fValue, 0);
}

TEST(KLineIndicators, VROverTwentySixBarsWithItsAverage) {
    // Closes 10, 11, 10, 11, …: rising bars trade 200, falling ones 100, so VR = 2600 x 100 / 1300 = 200 from bar
    // 26; before it the one-bar rule gives 0 (bar 0 gives 100).
    std::vector<Bar> bars;
    for (int i = 0; i < 30; ++i) {
        Bar b = closes({i % 2 ? 11.0 : 10.0})[0];
        b.volume = i % 2 ? 200 : 100;
        bars.push_back(b);
    }
    // The window of bar 26 is bars 1 to 26: 13 rising bars trade 2600 and 13 falling ones 1300.
    // Bar 0, which counts as unchanged, has just left it.
    auto view = run(withTech(bars), NUV_KLineView::VR);
    for (int i = 1; i < 26; ++i) EXPECT_EQ(view->fTechArray(i)[0].fValue, 0) << i;
    for (int i = 26; i < 30; ++i) EXPECT_NEAR(view->fTechArray(i)[0].fValue, 200, kEps) << i;
    // MAVR: the mean of the last six VR values.
    EXPECT_NEAR(view->fTechArray(26)[1].fValue, 200.0 / 6, kEps);
    // Bars 24 and 25 still give 0 and bars 26 to 29 give 200 each, hence 800 over six. At bar 26
    // five of the six values were 0.
    EXPECT_NEAR(view->fTechArray(29)[1].fValue, 800.0 / 6, kEps);
    EXPECT_EQ(view->fTechArray(29)[1].toString(), "133"); // volumes carry no decimals
    EXPECT_NEAR(view->maxTech_.fValue, 200, kEps);
}

// Bar 26 is the first whose window leaves out bar 0. With bar 0 inside, half of its unchanged
// volume would make the divisor 50 and the guard would not be reached.
TEST(KLineIndicators, VRGuardsItsDivisorAtOneTenThousandth) {
    // 27 rising bars: DOWN and FLAT are 0 over the window of bar 26, so VR stays 0.
    std::vector<double> c;
    for (int i = 0; i < 27; ++i) c.push_back(10 + i);
    auto view = run(withTech(closes(c)), NUV_KLineView::VR);
    EXPECT_EQ(view->fTechArray(26)[0].fValue, 0);
}

TEST(KLineIndicators, VRComputesAWindowAboutTheVisibleBarsAndTheNewestSixWhenScrolledBack) {
    std::vector<double> c;
    for (int i = 0; i < 200; ++i) c.push_back(10 + (i % 3));
    auto view = portraitChart();
    auto bars = withTech(closes(c));
    // 7 serves as a marker: a slot that still reads 7 was not written by the batch. The pairs
    // 89/90, 171/172 and 193/194 below check both sides of each border.
    for (auto& b : bars) b.tech = {7, 7, 7};
    view->setKlineRep(rep(bars));
    // The expected end of the window, 100 + 71, rests on this count, so the test stops here if the
    // chart shows a different number of bars.
    ASSERT_EQ(view->numberOfShowing(), 71);
    view->bSwiped = true;
    view->pos_ = 100;
    view->setZhiBiaoType(NUV_KLineView::VR);
    view->calculateTechValueFromIndex(view->pos_, 199);
    // Window: from 100 - 10 = 90 to 100 + 71 = 171; the newest six 194-199; the reply's words elsewhere.
    EXPECT_EQ(view->fTechArray(89)[0].fValue, 7);
    EXPECT_NE(view->fTechArray(90)[0].fValue, 7);
    EXPECT_NE(view->fTechArray(171)[0].fValue, 7);
    EXPECT_EQ(view->fTechArray(172)[0].fValue, 7);
    EXPECT_EQ(view->fTechArray(193)[0].fValue, 7);
    EXPECT_NE(view->fTechArray(194)[0].fValue, 7);
    // The average at bar 199 needs the six VR values of bars 194 to 199, which is why these are
    // computed even when they are out of sight.
    EXPECT_NE(view->fTechArray(199)[1].fValue, 7);
}

TEST(KLineIndicators, CRUsesThePreviousBarsMiddleAndRepeatsOnAZeroDivisor) {
    // Bar 0 (11, 9); bar k from 1 on: low 10 + 2k, high 11 + 2k, always above the previous middle, so only bar 0
    // gives P2 (1). CR(0) = 100, CR(1) = 400, then 250 more per bar to 6400 at bar 25; from bar 26 bar 0 has
    // left the window, P2 is 0 and CR repeats 6400.
    std::vector<Bar> bars = {{10, 11, 9, 10}};
    // Bar 0 has no previous bar and uses its own middle, 10, which gives P1 = P2 = 1. Bar 1 adds
    // 13 - 10 = 3 to P1, so CR is 400; each later bar adds 2.5, for example 15 - 12.5 at bar 2.
    for (int k = 1; k < 30; ++k) bars.push_back({10.0 + 2 * k, 11.0 + 2 * k, 10.0 + 2 * k, 11.0 + 2 * k});
    auto view = run(withTech(bars), NUV_KLineView::CR);
    std::vector<double> cr = {100};
    for (int i = 1; i < 30; ++i) cr.push_back(i <= 25 ? 400 + 250.0 * (i - 1) : 6400);
    std::vector<Expected> expected;
    for (int i = 0; i < 30; ++i) {
        // Averages end at the bar before: 10 from bar 14, 20 from bar 28.
        double a10 = 0, a20 = 0;
        if (i >= 14)
            for (int j = i - 10; j < i; ++j) a10 += cr[size_t(j)] / 10;
        if (i >= 28)
            for (int j = i - 20; j < i; ++j) a20 += cr[size_t(j)] / 20;
        expected.push_back({cr[size_t(i)], a10, a20});
    }
    expectSeries(*view, expected);
    // Mean of bars 4 to 13, from 1150 to 3400. The next line averages bars 8 to 27, the last two
    // of which hold the repeated 6400.
    EXPECT_NEAR(view->fTechArray(14)[1].fValue, 2275, kEps);
    EXPECT_NEAR(view->fTechArray(28)[2].fValue, 4487.5, kEps);
}

// High, low and middle coincide, so P1 and P2 are both 0. Bar 0 has no earlier CR to repeat and
// takes 0, which the following bars then repeat.
TEST(KLineIndicators, CROfOnePriceStaysZero) {
    auto view = run(withTech({flat(10), flat(10), flat(10)}), NUV_KLineView::CR);
    expectSeries(*view, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
}

TEST(KLineIndicators, RangeFollowsBarsFromTheStartAndTheFillerNeverLowersIt) {
    // WR of 50, 0, 100 with the filler 0 as third value: the minimum comes from WR itself.
    const std::vector<Bar> bars = withTech({{10, 11, 9, 10}, {10, 12, 10, 12}, {12, 12, 8, 8}});
    auto view = run(bars, NUV_KLineView::WR);
    EXPECT_EQ(view->pos_, 0);
    EXPECT_EQ(view->maxTech_.fValue, 100);
    EXPECT_EQ(view->minTech_.fValue, 0);
    // The list above reaches 0 through WR itself and cannot tell whether the filler counts. Here
    // WR stays between 25 and 30, so a minimum of 0 could only come from the filler.
    auto high = run(withTech({{10, 11, 9, 10.5}, {10, 11, 9, 10.4}}), NUV_KLineView::WR);
    EXPECT_NEAR(high->minTech_.fValue, 25, kEps); // (11 - 10.5) x 100 / 2; the third value 0 is left out
    EXPECT_NEAR(high->maxTech_.fValue, 30, kEps);
    // CR lets every value lower it (its averages are 0 at first).
    auto cr = run(withTech({{10, 11, 9, 10}, {10, 12, 10, 12}}), NUV_KLineView::CR);
    EXPECT_EQ(cr->minTech_.fValue, 0);
    // Bar 1 adds 12 - 10 = 2 to P1 and nothing to P2, so CR is (1 + 2)·100 / 1 = 300.
    EXPECT_NEAR(cr->maxTech_.fValue, 300, kEps);
}

// 32767 is the largest signed 16-bit number, so an index of that width would not reach the last
// bars. RSV is 50 on every bar, so K, D and J stay at about 50 and neighbours agree; the check
// against 0 tells computed slots from the reply's zeros.
TEST(KLineIndicators, BarsPast32767GetValues) {
    Bar one(10, 10.5, 9.5, 10);
    one.tech = {0, 0, 0};
    std::vector<Bar> bars(33000, one);
    auto view = run(bars, NUV_KLineView::KDJ);
    EXPECT_NEAR(view->fTechArray(32999)[2].fValue, view->fTechArray(32998)[2].fValue, kEps);
    EXPECT_NE(view->fTechArray(32999)[0].fValue, 0);
}

TEST(KLineIndicators, NewBarsDropTheSlotsAndTheVolumeCopyCarriesNone) {
    auto view = run(withTech({flat(10), flat(10)}), NUV_KLineView::KDJ);
    EXPECT_NEAR(view->fTechArray(1)[0].fValue, 22.2222, kEps);
    ASSERT_TRUE(view->volKlineRep);
    // The computed values live in the view's slots and are not written into the volume copy.
    EXPECT_EQ(view->volKlineRep->kline_data_arr(1).ntech(0), 0);
    // No calculation follows, so a K of 22.22 here would be left over from the earlier bars.
    view->setKlineRep(rep(withTech({flat(10), flat(10)})));
    EXPECT_EQ(view->fTechArray(1)[0].fValue, 0);
}

// ---- moving-average lists ----

TEST(KLineMovingAverages, ListsPerSetting) {
    std::vector<double> c;
    for (int i = 1; i <= 25; ++i) c.push_back(i);
    const auto closes25 = closes(c);
    std::vector<NFloatValue> values;
    for (double v : c) values.push_back(NFloatValue::word(word(v)));
    // One entry on purpose: a size of 1 for the setting 5 shows that the reply's list is returned
    // as it is, where a computed list would have 25 entries.
    const std::vector<NFloatValue> ma5 = {NFloatValue::word(word(3))};
    struct Case {
        int n;
        int count;
        size_t size;
    } cases[] = {{20, 15, 0}, {20, 25, 25}, {0, 25, 0}, {-1, 25, 0}, {5, 25, 1}, {1, 25, 25}};
    // A period longer than the list, 0 and a negative period each give an empty list. A computed
    // list has one entry per bar, with 0 for bars before the first full period, so its indexes
    // match the bars.
    for (const auto& k : cases) {
        std::vector<NFloatValue> closesPart(values.begin(), values.begin() + k.count);
        auto list = NUV_KUtils::getMAValues(k.n, closesPart, ma5, {}, {}, NFloatValue{}, k.count);
        EXPECT_EQ(list.size(), k.size) << k.n << " on " << k.count;
    }
    auto ma20 = NUV_KUtils::getMAValues(20, values, {}, {}, {}, NFloatValue{}, 25);
    for (int i = 0; i < 19; ++i) EXPECT_EQ(ma20[size_t(i)].fValue, 0) << i;
    for (int i = 19; i < 25; ++i) EXPECT_NEAR(ma20[size_t(i)].fValue, i - 8.5, kEps) << i; // mean of i-18 … i+1
    EXPECT_EQ(ma20[19].toString(), "10.50");
}

TEST(KLineMovingAverages, TheChartBuildsAListForEverySettingFromTheReply) {
    std::vector<double> c;
    for (int i = 1; i <= 25; ++i) c.push_back(i);
    auto bars = closes(c);
    // The reply carries its own 5-, 10- and 30-bar averages on the last three bars only.
    for (size_t i = 22; i < 25; ++i) bars[i].ma = {1.5, 2.5, 3.5};
    auto view = portraitChart();
    view->setKlineRep(rep(bars));
    // Each setting keeps its place even when its list is empty, so line i and colour i belong to
    // setting i.
    ASSERT_EQ(view->array_MALines.size(), 5u);
    EXPECT_EQ(view->array_MALines[0].size(), 3u); // 5: the reply's list, shorter than the bars
    EXPECT_NEAR(view->array_MALines[0][0].fValue, 1.5, kEps);
    EXPECT_EQ(view->array_MALines[1].size(), 3u);  // 10
    EXPECT_EQ(view->array_MALines[2].size(), 25u); // 20, computed
    EXPECT_TRUE(view->array_MALines[3].empty());   // 40 on 25 bars
    EXPECT_TRUE(view->array_MALines[4].empty());   // 60
    EXPECT_EQ(view->array_colors.size(), 5u);
}

TEST(KLineMovingAverages, DefaultSettingsAreStoredOnFirstRead) {
    auto& defaults = platform::UserDefaults::standard();
    // Needs a store without this key. The read that follows both returns the defaults and writes
    // them, which the later look at `customMALineNum4` confirms.
    EXPECT_FALSE(defaults.object("customMALineNum0"));
    auto settings = NUV_SystemSetManager::getMALineSetArray();
    ASSERT_EQ(settings.size(), 5u);
    const char* periods[] = {"5", "10", "20", "40", "60"};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(settings[i]->MALineNum, periods[i]);
        EXPECT_EQ(settings[i]->isOpen, i < 3);
        EXPECT_EQ(settings[i]->name, "日均线");
    }
    EXPECT_EQ(defaults.string("customMALineNum4"), "60");
    // Values already stored win over the defaults on the next read, each setting through its own
    // numbered keys.
    defaults.set("customMALineNum4", platform::Value(std::string("120")));
    defaults.set("customMALineisOpen4", platform::Value(true));
    settings = NUV_SystemSetManager::getMALineSetArray();
    EXPECT_EQ(settings[4]->MALineNum, "120");
    EXPECT_TRUE(settings[4]->isOpen);
    EXPECT_TRUE(NUV_SystemSetManager::bSupportFSKLineFQ());
    EXPECT_TRUE(NUV_SystemSetManager::bSupportKLineMLineSet());
}

// Exact ties go to the even digit: 12.25 gives 12.2 and -2.5 gives -2. 12.35f is slightly above
// its decimal value and goes up, while 1.005f is slightly below and goes down. Trailing zeros are
// dropped, so 1.00 reads "1".
TEST(KLineMovingAverages, RoundUpHalvesToEven) {
    struct Case {
        float value;
        int digits;
        const char* text;
    } cases[] = {{12.35f, 1, "12.4"}, {12.25f, 1, "12.2"}, {12.0f, 2, "12"}, {0.125f, 2, "0.12"},
                 {9.99f, 1, "10"},    {-2.5f, 0, "-2"},    {1.005f, 2, "1"}, {3.14159f, 3, "3.142"}};
    for (const auto& c : cases) EXPECT_EQ(NUV_KUtils::roundUp(c.value, c.digits), c.text) << c.value;
}

// The window computations are evaluated many bars side by side and without branches; every value must equal, bit
// for bit, what the formulas give bar by bar: sums newest first, extremes replaced only beyond the tolerance.
TEST(KLineIndicators, WindowComputationsEqualTheBarByBarFormulas) {
    std::vector<Bar> bars;
    // A fixed seed gives the same walk on every run. The unsigned product wraps by definition, and
    // the top 12 bits divided by 4096 move the price by -0.5 up to just under 0.5.
    uint32_t seed = 7;
    double price = 20;
    for (int i = 0; i < 400; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const double open = price;
        price = std::max(1.0, price + (double(seed >> 20) / 4096.0 - 0.5));
        Bar b(open, std::max(open, price) + 0.13, std::min(open, price) - 0.07, price, 1000 + (seed >> 22));
        b.tech = {0, 0, 0};
        bars.push_back(b);
    }
    auto meanOf = [](const std::vector<NFloatValue>& v, int64_t end, int64_t n) {
        NFloatValue sum;
        // The direction matters: float addition rounds at each step, so summing oldest first could
        // differ in the last bits.
        for (int64_t j = end; j > end - n; --j) sum = sum + v[size_t(j)];
        return sum.divInt(n);
    };
    // Digits and unit are compared as well as the number, since values that are equal but carry
    // different digits could show different texts.
    auto same = [](NFloatValue a, NFloatValue b) {
        return a.fValue == b.fValue && a.nDigit == b.nDigit && a.nUnit == b.nUnit;
    };
    std::vector<NFloatValue> closesV;
    // The closes pass through the same two-decimal words as in the reply; the raw doubles would
    // not match bit for bit.
    for (const auto& b : bars) closesV.push_back(NFloatValue::word(word(b.close)));

    auto dma = run(bars, NUV_KLineView::DMA);
    std::vector<NFloatValue> dif(bars.size());
    for (int64_t i = 49; i < 400; ++i) dif[size_t(i)] = meanOf(closesV, i, 10) - meanOf(closesV, i, 50);
    for (int64_t i = 49; i < 400; ++i) {
        EXPECT_TRUE(same(dma->fTechArray(i)[0], dif[size_t(i)])) << i;
        if (i >= 59) {
            EXPECT_TRUE(same(dma->fTechArray(i)[1], meanOf(dif, i, 10))) << i;
        }
    }

    auto obv = run(bars, NUV_KLineView::OBV);
    std::vector<NFloatValue> obvs;
    // Takes the view's own OBV values, so this part checks the averaging alone. CR below is
    // handled the same way.
    for (int64_t i = 0; i < 400; ++i) obvs.push_back(obv->fTechArray(i)[0]);
    for (int64_t i = 30; i < 400; ++i)
        EXPECT_TRUE(same(obv->fTechArray(i)[1], meanOf(obvs, i, i == 30 ? 31 : 30))) << i;

    auto cr = run(bars, NUV_KLineView::CR);
    std::vector<NFloatValue> crs;
    for (int64_t i = 0; i < 400; ++i) crs.push_back(cr->fTechArray(i)[0]);
    for (int64_t i = 28; i < 400; ++i) {
        EXPECT_TRUE(same(cr->fTechArray(i)[1], meanOf(crs, i - 1, 10))) << i;
        EXPECT_TRUE(same(cr->fTechArray(i)[2], meanOf(crs, i - 1, 20))) << i;
    }

    std::vector<NFloatValue> highs, lows;
    for (const auto& b : bars) {
        highs.push_back(NFloatValue::word(word(b.high)));
        lows.push_back(NFloatValue::word(word(b.low)));
    }
    auto extremes = [&](int64_t i, int64_t n) {
        // Starts at the newest bar and walks back. An older value replaces the extreme only when
        // `compare` sees a real difference, so among nearly equal prices the newer one stays. Near
        // the start of the list the window is cut at bar 0.
        NFloatValue h = highs[size_t(i)], l = lows[size_t(i)];
        for (int64_t j = i - 1; j > i - n && j >= 0; --j) {
            if (NFloatValue::compare(highs[size_t(j)], h) == 1) h = highs[size_t(j)];
            if (NFloatValue::compare(lows[size_t(j)], l) == -1) l = lows[size_t(j)];
        }
        return std::pair{h, l};
    };
    auto wr = run(bars, NUV_KLineView::WR);
    auto kdj = run(bars, NUV_KLineView::KDJ);
    // 5000 with two decimals is 50, the starting value of K and D.
    NFloatValue k = NFloatValue::make(5000, 2, 0), d = k;
    for (int64_t i = 0; i < 400; ++i) {
        for (auto [n, slot] : {std::pair{10, 0}, std::pair{6, 1}}) {
            auto [h, l] = extremes(i, n);
            EXPECT_TRUE(
                same(wr->fTechArray(i)[size_t(slot)], NFloatValue::div((h - closesV[size_t(i)]).mulInt(100), h - l)))
                << i << " over " << n;
        }
        auto [h, l] = extremes(i, 9);
        NFloatValue rsv;
        if (NFloatValue::compare(h, l) != 0) rsv = NFloatValue::div(closesV[size_t(i)] - l, h - l).mulInt(100);
        // The order of steps is part of the result: multiply by 2, divide by 3, then add a third
        // of RSV. A rearranged but mathematically equal form could round differently, and D must
        // use the new K.
        k = k.mulInt(2).divInt(3) + rsv.divInt(3);
        d = d.mulInt(2).divInt(3) + k.divInt(3);
        EXPECT_TRUE(same(kdj->fTechArray(i)[0], k)) << i;
        EXPECT_TRUE(same(kdj->fTechArray(i)[2], k.mulInt(3) - d.mulInt(2))) << i;
    }
}
