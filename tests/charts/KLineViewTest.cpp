// The K-line chart's geometry, scroll state and drawing, read from each layer's display list.
#include "charts/KLineChartFixture.h"
#include "platform/graphics/AttributedString.h"
#include "platform/ui/Label.h"
#include "skin/UQ_SkinCollector.h"

using namespace chartsupport;
namespace ui = platform::ui;

namespace {

std::vector<Bar> risingBars(int n, double start = 10) {
    std::vector<Bar> bars;
    for (int i = 0; i < n; ++i) {
        const double c = start + 0.01 * (i % 50);
        Bar b(c - 0.05, c + 0.1, c - 0.1, c);
        b.tech = {100, 100, 0};
        b.date = 20240102 + i % 28;
        bars.push_back(b);
    }
    return bars;
}

std::string skinColor(const std::string& key) {
    return UQ_SkinCollector::colorCollector(key)->uq_color()->description();
}

} // namespace

// ---- geometry and state ----

TEST_F(KLineChartTest, PortraitCandleAreaAndBarWidthFollowTheScreenWidth) {
    struct Case {
        ui::ScreenProfile screen;
        double candleHeight, barWidth;
    } cases[] = {{ui::ScreenProfiles::iPhone8(), 153, 5}, {ui::ScreenProfiles::iPhonePlus(), 168, 5}};
    for (const auto& c : cases) {
        ui::ScopedScreenProfile profile(c.screen);
        auto view = NUV_KLineView::create(platform::Rect{0, 0, c.screen.width, 330});
        view->setKLineDirect(1);
        EXPECT_EQ(view->kLineChartRect_.size.height, c.candleHeight) << c.screen.width;
        EXPECT_EQ(view->getItemWidth(), c.barWidth) << c.screen.width;
    }
}

TEST_F(KLineChartTest, OnTheNotchScreenEveryReplySetsTheBarWidthToSeven) {
    ui::ScopedScreenProfile profile(ui::ScreenProfiles::iPhoneX());
    show({0, 0, 375, 330}, 1);
    set(risingBars(100));
    EXPECT_EQ(chart->getItemWidth(), 7);
    chart->setDefaultScaleHor();
    EXPECT_EQ(chart->getItemWidth(), 9);
    set(risingBars(100));
    EXPECT_EQ(chart->getItemWidth(), 7);
}

TEST_F(KLineChartTest, NewestBarsShowAndBarsLoadedInFrontKeepTheViewSteady) {
    // 300 points of candle area hold 60 bars of 5.
    show({0, 0, 316, 330}, 1);
    set(risingBars(300));
    ASSERT_EQ(chart->numberOfShowing(), 60);
    EXPECT_EQ(chart->pos_, 240);
    // Scrolled back, a reply with 120 older bars in front moves the first visible bar by 120.
    chart->bSwiped = true;
    chart->pos_ = 200;
    set(risingBars(420));
    EXPECT_EQ(chart->pos_, 320);
    // A period switch returns to the newest bars.
    chart->bClickOtherSeg = true;
    set(risingBars(420));
    EXPECT_EQ(chart->pos_, 360);
    EXPECT_FALSE(chart->bSwiped);
}

TEST_F(KLineChartTest, LandscapeLayoutAt667By375) {
    ui::ScopedScreenProfile profile(ui::ScreenProfiles::landscape(ui::ScreenProfiles::iPhone8()));
    show({0, 0, 667, 375}, 0);
    const double candleHeight = (375.0 - 38 - 5) * 4 / 6;
    // The price values' column (50 points, as the percentages' on the right) lies left of the candles and bars.
    EXPECT_EQ(chart->kLineChartRect_, (platform::Rect{50, 0, 557, candleHeight}));
    EXPECT_EQ(chart->fuQuanButtonRect_, (platform::Rect{50, candleHeight, 557, 38}));
    EXPECT_EQ(chart->volChartRect_, (platform::Rect{50, candleHeight + 38, 557, (375.0 - 38 - 22 - 5) * 2 / 6}));
    EXPECT_EQ(chart->jxButtomRect_, (platform::Rect{0, -18, 32, 16}));
    for (const auto& label : chart->label_KLineValue_) EXPECT_LE(label->frame().maxX(), 50);
    EXPECT_LE(chart->label_VOLValue1_->frame().maxX(), 50);
    EXPECT_EQ(chart->rightlabel_KLineValue_[0]->frame().origin.x, 617);
    // Made in portrait mode at the portrait scale of the short side; the landscape host sets its own width.
    EXPECT_EQ(chart->getItemWidth(), 5);
    chart->setDefaultScaleHor();
    EXPECT_EQ(chart->getItemWidth(), 9);
}

// Upright and on its side alike, each axis value sits a few points above its grid line (the top one under the
// chart's top edge), never on or under it; the indicator row ends above the indicator panel's top line and the
// panel's scale value starts below it.
TEST_F(KLineChartTest, AxisValuesSitAboveTheirGridLinesAndThePanelTitleAboveThePanel) {
    struct Case {
        ui::ScreenProfile screen;
        platform::Rect frame;
        int direction;
    } const cases[] = {
        {ui::ScreenProfiles::iPhone8(), {0, 0, 375, 330}, 1},
        {ui::ScreenProfiles::iPhone5(), {0, 0, 320, 330}, 1},
        {ui::ScreenProfiles::landscape(ui::ScreenProfiles::iPhone8()), {0, 0, 667, 375}, 0},
        {ui::ScreenProfiles::landscape(ui::ScreenProfiles::iPhone5()), {0, 0, 568, 320}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame.size.width);
        ui::ScopedScreenProfile profile(c.screen);
        show(c.frame, c.direction);
        set(risingBars(120));
        const platform::Rect& r = chart->kLineChartRect_;
        for (size_t k = 0; k < 5; ++k) {
            const platform::Rect label = chart->label_KLineValue_[k]->frame();
            if (k == 0) {
                EXPECT_GE(label.minY(), r.minY() + 2) << k;
                EXPECT_LE(label.minY(), r.minY() + 8) << k;
                continue;
            }
            const double line = r.minY() + r.size.height * double(k) / 4;
            EXPECT_LE(label.maxY(), line - 2) << k;
            EXPECT_GE(label.maxY(), line - 8) << k;
        }
        const platform::Rect title = chart->label_ZbLabel_->frame(), value = chart->label_VOLValue1_->frame();
        EXPECT_LE(title.maxY(), chart->volChartRect_.minY());
        EXPECT_GE(title.minY(), chart->fuQuanButtonRect_.minY());
        EXPECT_GE(value.minY(), chart->volChartRect_.minY());
        EXPECT_GE(title.size.height, chart->label_ZbLabel_->font().lineHeight() - 1e-9);
    }
}

// ---- drawing ----

TEST_F(KLineChartTest, CandlesByTheirShapeAndColour) {
    show({0, 0, 375, 330}, 1);
    // Rising with its high at the close (no upper wick), falling, and one price at open and close.
    set({{10, 11, 9.5, 11}, {11, 11.5, 9.5, 10}, {10.5, 11.5, 9, 10.5}});
    const auto shapes = painted(drawn(*chart->kLineLayer_));
    const auto bodies = only(shapes, "addRect");
    ASSERT_EQ(bodies.size(), 2u);
    // Rising: a hollow body at x + 0.5, 4 wide; falling: a filled one.
    EXPECT_EQ(bodies[0].rfind("addRect {{8.5, ", 0), 0u) << bodies[0];
    EXPECT_NE(bodies[0].find("strokePath " + stroke("HangQing_Color_KLineRed")), std::string::npos) << bodies[0];
    EXPECT_EQ(bodies[1].rfind("addRect {{13.5, ", 0), 0u) << bodies[1];
    EXPECT_NE(bodies[1].find("fillPath winding " + fill("HangQing_Color_KLineGreen")), std::string::npos) << bodies[1];
    // The rising bar has only its lower wick; the falling one both; the flat one a slot-wide line and its range.
    const auto lines = only(shapes, "moveTo");
    EXPECT_EQ(countWith(lines, stroke("HangQing_Color_KLineRed")), 1u);
    EXPECT_EQ(countWith(lines, stroke("HangQing_Color_KLineGreen")), 2u);
    EXPECT_EQ(countWith(lines, stroke("HangQing_Color_KLineTechWhite")), 2u);
    // The flat bar's line spans its slot at the open: x 18 to 23.
    EXPECT_EQ(countWith(lines, "moveTo {18, "), 1u);
    EXPECT_EQ(countWith(lines, "lineTo {23, "), 1u);
}

TEST_F(KLineChartTest, MovingAverageLinesAndTheValueRowForOpenSettings) {
    show({0, 0, 375, 330}, 1);
    auto bars = risingBars(25);
    for (size_t i = 0; i < bars.size(); ++i) bars[i].ma = {bars[i].close, bars[i].close - 0.01, bars[i].close - 0.02};
    set(bars);
    const auto strokes = only(drawn(*chart->kLineLayer_), "strokePath");
    for (int k = 1; k <= 3; ++k)
        EXPECT_GT(countWith(strokes, "stroke=" + skinColor("FSKLine_Color_CustomKLine" + std::to_string(k))), 0u) << k;
    EXPECT_EQ(countWith(strokes, "stroke=" + skinColor("FSKLine_Color_CustomKLine4")), 0u);
    // The row shows the newest value of each open setting in its colour.
    const auto row = only(drawn(*chart->KLineMALayer_), "drawText");
    ASSERT_EQ(row.size(), 3u);
    const auto ma20 = chart->array_MALines[2].back().toString();
    EXPECT_EQ(row[0].rfind("drawText \"5:" + NFloatValue::word(word(bars.back().close)).toString() + "\"", 0), 0u)
        << row[0];
    EXPECT_NE(row[1].find("\"10:"), std::string::npos);
    EXPECT_NE(row[2].find("\"20:" + ma20 + "\""), std::string::npos) << row[2];
    EXPECT_NE(row[2].find("color=" + skinColor("FSKLine_Color_CustomKLine3")), std::string::npos) << row[2];
    // With the cross line on bar 3, the row shows that bar's values.
    chart->bShowCrossLine_ = true;
    chart->nCrossIndex_ = 3;
    chart->KLineMALayer_->display();
    const auto touched = only(drawn(*chart->KLineMALayer_), "drawText");
    ASSERT_FALSE(touched.empty());
    EXPECT_NE(touched[0].find("\"5:" + chart->array_MALines[0][3].toString() + "\""), std::string::npos);
}

TEST_F(KLineChartTest, AxisValuesSpanTheVisiblePriceRange) {
    show({0, 0, 375, 330}, 1);
    set({{10, 12, 8, 11}, {11, 11.5, 9, 10}});
    const char* prices[] = {"12.00", "11.00", "10.00", "9.00", "8.00"};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(chart->label_KLineValue_[i]->text(), prices[i]) << i;
    // Percentages against the first visible bar's open of 10.
    EXPECT_EQ(chart->rightlabel_KLineValue_[0]->text(), "20.00%");
    EXPECT_EQ(chart->rightlabel_KLineValue_[4]->text(), "-20.00%");
}

TEST_F(KLineChartTest, AnEmptyBarListDrawsTheGridOnly) {
    show({0, 0, 375, 330}, 1);
    set({});
    EXPECT_FALSE(drawn(*chart->gridLayer_).empty());
    for (auto* layer : {&chart->kLineLayer_, &chart->zbLayer_, &chart->KLineMALayer_, &chart->fuQuanLayer_})
        EXPECT_TRUE(painted(drawn(**layer)).empty());
}

TEST_F(KLineChartTest, ASuspendedStretchDrawsFlatCandlesAndEmptyVolumeColumns) {
    show({0, 0, 375, 330}, 1);
    std::vector<Bar> bars;
    for (int i = 0; i < 5; ++i) {
        Bar b = flat(10, 0);
        b.tech = {0, 0, 0};
        bars.push_back(b);
    }
    set(bars);
    const auto candles = drawn(*chart->kLineLayer_);
    EXPECT_EQ(only(candles, "strokeRect").size(), 0u);
    EXPECT_EQ(countWith(only(candles, "strokePath"), stroke("HangQing_Color_KLineTechWhite")), 5u);
    EXPECT_EQ(chart->label_VOLValue1_->text(), "1.0");
    // WR and RSV are 0 over one price.
    chart->setZhiBiaoType(NUV_KLineView::WR);
    chart->zbLayer_->display();
    EXPECT_EQ(chart->fTechArray(4)[0].fValue, 0);
}

TEST_F(KLineChartTest, PanelTitlesAtRestAndWithTheTouchedBarsValues) {
    show({0, 0, 375, 330}, 1);
    auto bars = closes({10.00, 11.00});
    for (auto& b : bars) b.tech = {0, 0, 0};
    set(bars);
    struct Case {
        int type;
        const char* rest;
        const char* touched;
    } cases[] = {
        {NUV_KLineView::MACD, "MACD(12,26,9)", "MACD(12,26,9): DIF:0.08 DEA:0.02 MACD:0.13"},
        {NUV_KLineView::KDJ, "KDJ(9,3,3)", nullptr},
        {NUV_KLineView::WR, "WR(10,6)", "WR(10,6): WR1:25.00 WR2:25.00"},
        {NUV_KLineView::DMI, "VOL(5,10)", nullptr},
        {NUV_KLineView::BOLL, "VOL(5,10)", nullptr},
        {NUV_KLineView::RSI, "VOL(5,10)", nullptr},
        {NUV_KLineView::SAR, "VOL(5,10)", nullptr},
        {NUV_KLineView::VR, "VR(26,6)", "VR(26,6): VR:0.00 MAVR:0.00"},
        {NUV_KLineView::CR, "CR(26,10,20,40,62)", nullptr},
    };
    for (const auto& c : cases) {
        chart->bShowCrossLine_ = false;
        chart->setZhiBiaoType(c.type);
        chart->zbLayer_->display();
        EXPECT_EQ(chart->label_ZbLabel_->text(), c.rest) << c.type;
        if (!c.touched) continue;
        chart->bShowCrossLine_ = true;
        chart->nCrossIndex_ = 1;
        chart->zbLayer_->display();
        EXPECT_EQ(chart->label_ZbLabel_->attributedText().string(), c.touched) << c.type;
    }
}

TEST_F(KLineChartTest, KDJTitleWithValuesIsColouredPartByPart) {
    show({0, 0, 375, 330}, 1);
    auto bars = std::vector<Bar>{{10, 11, 9, 10}, {10, 12, 10, 12}, {12, 12, 8, 8}};
    for (auto& b : bars) b.tech = {0, 0, 0};
    set(bars);
    chart->setZhiBiaoType(NUV_KLineView::KDJ);
    chart->bShowCrossLine_ = true;
    chart->nCrossIndex_ = 2;
    chart->zbLayer_->display();
    const auto text = chart->label_ZbLabel_->attributedText();
    EXPECT_EQ(text.string(), "KDJ(9,3,3):K:44.44 D:51.85 J:29.63");
    ASSERT_EQ(text.runs().size(), 4u);
    EXPECT_EQ(text.runs()[0].attributes.foregroundColor->description(), skinColor("FSKLine_ZhiBiao_FontColor"));
    EXPECT_EQ(text.runs()[3].attributes.foregroundColor->description(), skinColor("FSKLine_Color_CustomKLine3"));
}

TEST_F(KLineChartTest, MACDBarsRedAboveZeroGreenAtOrBelowAndNoneOnThePanelEdge) {
    show({0, 0, 375, 330}, 1);
    // Closes that rise, then fall: MACD goes above and then below zero.
    std::vector<double> c = {10, 10.5, 11, 11.5, 12, 11, 10, 9, 8.5, 8};
    auto bars = closes(c);
    for (auto& b : bars) b.tech = {0, 0, 0};
    set(bars);
    chart->setZhiBiaoType(NUV_KLineView::MACD);
    chart->zbLayer_->display();
    const auto strokes = only(painted(drawn(*chart->zbLayer_)), "moveTo");
    EXPECT_GE(countWith(strokes, stroke("HangQing_Color_KLineRed")), 4u);
    // Bar 0 is exactly 0 (green, zero length); the falling end is below zero.
    EXPECT_GE(countWith(strokes, stroke("HangQing_Color_KLineGreen")), 3u);

    // A bar whose centre lies exactly on the panel's right edge is not drawn.
    std::vector<NFloatValue> values(3, NFloatValue::make(100, 2, 0));
    platform::RecordingContext recording;
    chart->pos_ = 0;
    // Bar centres at 10 + W/2 + W i with W = 5: 12.5, 17.5, 22.5 (outside); a panel 7.5 wide ends on the second.
    chart->drawMACDLine(values, 3, 0, std::nullopt, {10, 0, 7.5, 40}, NFloatValue::make(200, 2, 0),
                        NFloatValue::make(-100, 2, 0), 3, 1, recording);
    EXPECT_EQ(recording.lines("strokePath").size(), 1u);
}

TEST_F(KLineChartTest, VolumeColumnsFilledWhenFallingOutlinedOtherwise) {
    show({0, 0, 375, 330}, 1);
    std::vector<Bar> bars = {{10, 11, 9, 11, 500}, {11, 11, 9, 10, 400}, {10, 10, 10, 10, 300}};
    for (auto& b : bars) b.tech = {400, 300, 0};
    set(bars);
    auto columns = only(painted(drawn(*chart->zbLayer_)), "addRect");
    ASSERT_EQ(columns.size(), 3u);
    // Left to right, whatever order they were painted in.
    auto left = [](const std::string& l) { return std::stod(l.substr(std::string("addRect {{").size())); };
    std::sort(columns.begin(), columns.end(), [&](const auto& a, const auto& b) { return left(a) < left(b); });
    EXPECT_NE(columns[1].find("fillPath winding " + fill("HangQing_Color_KLineGreen")), std::string::npos)
        << columns[1];
    const std::vector<std::string> outlined = {columns[0], columns[2]};
    EXPECT_NE(outlined[0].find("strokePath"), std::string::npos);
    // A flat bar is outlined in the rising colour.
    EXPECT_NE(outlined[1].find(stroke("HangQing_Color_KLineRed")), std::string::npos) << outlined[1];
    EXPECT_EQ(chart->label_VOLValue1_->text(), "500");
    EXPECT_EQ(chart->label_VOLValue2_->text(), "0");
    EXPECT_EQ(chart->label_ZbLabel_->text(), "VOL(5,10)");
}

TEST_F(KLineChartTest, DisplayCountsFollowWhatChanged) {
    show({0, 0, 375, 330}, 1);
    set(risingBars(100));
    auto counts = [&] {
        std::vector<uint64_t> c;
        for (auto* l : {&chart->gridLayer_, &chart->zbLayer_, &chart->kLineLayer_, &chart->KLineMALayer_,
                        &chart->crossLayer_, &chart->fuQuanLayer_})
            c.push_back((*l)->displayCount());
        return c;
    };
    auto before = counts();
    set(risingBars(100));
    auto after = counts();
    // New data: indicator, candle, moving-average and date-row layers.
    EXPECT_EQ(after[1], before[1] + 1);
    EXPECT_EQ(after[2], before[2] + 1);
    EXPECT_EQ(after[3], before[3] + 1);
    EXPECT_EQ(after[5], before[5] + 1);
    EXPECT_EQ(after[4], before[4]);
    // A layout redraws only the grid.
    before = after;
    chart->layoutSubviews();
    platform::RunLoop::main().runOnce();
    after = counts();
    EXPECT_EQ(after[0], before[0] + 1);
    for (size_t i = 1; i < 6; ++i) EXPECT_EQ(after[i], before[i]) << i;
}
