// Unusual histories through the batch and the drawing: short lists, suspended stretches, date gaps, no volume,
// one-price limit days, a single bar; and a skin switch.
#include "charts/KLineChartFixture.h"
#include "platform/ui/Label.h"
#include "skin/UQ_SkinCollector.h"

using namespace chartsupport;
namespace ui = platform::ui;

namespace {

// Every panel type drawn once: nothing may fail, whatever the bars.
void drawEveryPanel(NUV_KLineView& chart) {
    for (int type = 0; type < 12; ++type) {
        chart.setZhiBiaoType(type);
        chart.zbLayer_->display();
    }
    for (auto* layer : {&chart.gridLayer_, &chart.kLineLayer_, &chart.KLineMALayer_, &chart.fuQuanLayer_})
        (*layer)->display();
}

std::vector<Bar> withTech(std::vector<Bar> bars) {
    for (auto& b : bars) b.tech = {0, 0, 0};
    return bars;
}

} // namespace

TEST_F(KLineChartTest, ThreeBarsAreFewerThanEveryPeriod) {
    show({0, 0, 375, 330}, 1);
    set(withTech(closes({10, 10.5, 10.2})));
    drawEveryPanel(*chart);
    EXPECT_EQ(chart->pos_, 0);
    EXPECT_TRUE(chart->array_MALines[2].empty()); // 20
    chart->setZhiBiaoType(NUV_KLineView::DMA);
    chart->zbLayer_->display();
    EXPECT_EQ(chart->fTechArray(2)[0].fValue, 0);
    // Candles still draw: three bodies or lines.
    EXPECT_FALSE(painted(drawn(*chart->kLineLayer_)).empty());
}

TEST_F(KLineChartTest, ASingleBarAndOnePriceLimitDays) {
    show({0, 0, 375, 330}, 1);
    set(withTech({flat(11)}));
    drawEveryPanel(*chart);
    // One price: a flat range, every price at y 0, the slot-wide line in the unchanged colour.
    const auto lines = painted(drawn(*chart->kLineLayer_));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(stroke("HangQing_Color_KLineTechWhite")), std::string::npos) << lines[0];
    // Limit-up then limit-down days at one price each: flat lines, KDJ's RSV from the bars' own range.
    set(withTech({flat(10), flat(11), flat(9.9)}));
    chart->setZhiBiaoType(NUV_KLineView::KDJ);
    chart->zbLayer_->display();
    EXPECT_NEAR(chart->fTechArray(0)[0].fValue, 33.3333, 1e-4); // H = L on bar 0
    EXPECT_EQ(only(painted(drawn(*chart->kLineLayer_)), "addRect").size(), 0u);
}

TEST_F(KLineChartTest, ZeroVolumeThroughoutScalesToOne) {
    show({0, 0, 375, 330}, 1);
    set(withTech(closes({10, 11, 12, 11}, 0)));
    EXPECT_EQ(chart->maxCJL_.toString(), "1.0");
    drawEveryPanel(*chart);
    chart->setZhiBiaoType(NUV_KLineView::VOL);
    chart->zbLayer_->display();
    EXPECT_EQ(chart->label_VOLValue1_->text(), "1.0");
    chart->setZhiBiaoType(NUV_KLineView::OBV);
    chart->zbLayer_->display();
    EXPECT_EQ(chart->fTechArray(3)[0].fValue, 0);
}

TEST_F(KLineChartTest, DateLinesComeFromTheBarsOwnDates) {
    ui::ScopedScreenProfile profile(ui::ScreenProfiles::landscape(ui::ScreenProfiles::iPhone8()));
    show({0, 0, 667, 375}, 0);
    chart->setDefaultScaleHor();
    // Day bars with gaps: a month change after bar 20 and after bar 50; the gap of the first is wide enough.
    std::vector<Bar> days;
    for (int i = 0; i < 60; ++i) {
        Bar b = closes({10})[0];
        b.date = i < 20 ? 20240110 + i : i < 50 ? 20240301 + (i - 20) : 20240501 + (i - 50);
        days.push_back(b);
    }
    set(withTech(days), 513);
    EXPECT_EQ(chart->array_DateLineArr_, (std::vector<int64_t>{20, 50}));
    const auto texts = only(painted(drawn(*chart->fuQuanLayer_)), "drawText");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].find("\"2024/03/01\""), std::string::npos) << texts[0];
    // Minute bars across a day change: one line where the date changes.
    std::vector<Bar> minutes;
    for (int i = 0; i < 60; ++i) {
        Bar b = closes({10})[0];
        b.date = i < 30 ? 20241014 : 20241015;
        b.time = 100000 + i * 100;
        minutes.push_back(b);
    }
    chart->bClickOtherSeg = true;
    set(withTech(minutes), 257);
    EXPECT_EQ(chart->array_DateLineArr_, (std::vector<int64_t>{30}));
}

TEST_F(KLineChartTest, ADatelessListGetsNoDatesInTheLandscapeRow) {
    ui::ScopedScreenProfile profile(ui::ScreenProfiles::landscape(ui::ScreenProfiles::iPhone8()));
    show({0, 0, 667, 375}, 0);
    std::vector<Bar> bars = withTech(closes({10, 11, 12}));
    for (auto& b : bars) b.date = 0;
    set(bars, 513);
    EXPECT_TRUE(only(painted(drawn(*chart->fuQuanLayer_)), "drawText").empty());
}

TEST_F(KLineChartTest, ASkinSwitchRecoloursBoundLabelsAtOnceAndDrawingOnTheNextDraw) {
    show({0, 0, 375, 330}, 1);
    set(withTech({{10, 11, 9.5, 11}, {11, 11.5, 9.5, 10}}));
    auto colorOf = [](const char* key) { return *UQ_SkinCollector::colorCollector(key)->uq_color(); };
    EXPECT_EQ(chart->label_KLineValue_[0]->textColor(), colorOf("HangQing_Detail_KlineFenShiData_color_high"));
    const auto dayRed = stroke("HangQing_Color_KLineRed");
    setSkin("NIGHT");
    EXPECT_EQ(chart->label_KLineValue_[0]->textColor(), colorOf("HangQing_Detail_KlineFenShiData_color_high"));
    // The drawn candles keep the day colours until the next draw.
    EXPECT_NE(countWith(painted(drawn(*chart->kLineLayer_)), dayRed), 0u);
    chart->kLineLayer_->display();
    const auto nightRed = stroke("HangQing_Color_KLineRed");
    ASSERT_NE(dayRed, nightRed);
    EXPECT_NE(countWith(painted(drawn(*chart->kLineLayer_)), nightRed), 0u);
}
