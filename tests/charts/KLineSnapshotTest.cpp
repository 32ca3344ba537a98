// The K-line chart as a person sees it, day and night: written as PNG for a look by eye and checked by sampled
// pixels (candle colours, a grid line, the background, the MACD bars kept inside their panel).
#include "charts/KLineChartFixture.h"
#include "foundation/NSString+NUV_Manage.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/testing/HoldingFinger.h"
#include "quote.pb.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "station/quotes/QuoteMessages.h"
#include "station/quotes/SampleMarket.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"

using namespace chartsupport;
namespace ui = platform::ui;
using testsupport::count;
using testsupport::near;

namespace {

platform::Color skin(const std::string& key) { return *UQ_SkinCollector::colorCollector(key)->uq_color(); }

// The station's 300 day bars of its first stock, with their moving averages and volume averages.
std::shared_ptr<protobuf::stock_kline_rep> stationBars(int count) {
    station::SampleMarket market(1);
    const auto& security = market.securities().front();
    auto bars = market.bars(security, 513, count, 20241015, 1500);
    auto rep = std::make_shared<protobuf::stock_kline_rep>();
    station::fillKLine(security, bars, rep.get());
    return rep;
}

class KLineSnapshot : public KLineChartTest {
protected:
    void SetUp() override {
        KLineChartTest::SetUp();
        pango = std::make_unique<platform::ScopedTextMeasurer>(platform::TextMeasurer::makePango());
    }
    // The chart on the host's background, drawn.
    std::shared_ptr<platform::Image> shoot(const std::string& variant) {
        UQ_Skin::setUq_backgroundColorCollector(*window,
                                                UQ_SkinCollector::colorCollector("HangQing_BackColor_ListTable"));
        platform::RunLoop::main().runOnce();
        auto shot = ui::snapshotImage(*window, 2);
        if (shot) path = testsupport::writeSnapshotPNG(*shot, variant);
        return shot;
    }
    // The first visible bar that rises (or falls) with a body at least `minimum` points high: its body in points.
    std::optional<platform::Rect> body(bool rising, double minimum = 3) {
        const auto& r = chart->kLineChartRect_;
        const float range = chart->maxPrice_.fValue - chart->minPrice_.fValue;
        auto y = [&](int32_t w) {
            return r.maxY() - r.size.height * double((NFloatValue::word(w).fValue - chart->minPrice_.fValue) / range);
        };
        for (int64_t i = chart->pos_; i < chart->pos_ + chart->numberOfShowing() && i < chart->nKLineCount_; ++i) {
            const auto& b = chart->klineRep()->kline_data_arr(int(i));
            const double yo = y(b.nopen()), yc = y(b.nclose());
            if ((rising ? yo - yc : yc - yo) < minimum) continue;
            const double x = r.minX() + double(i - chart->pos_) * chart->getItemWidth();
            return platform::Rect{x + 0.5, std::min(yo, yc), chart->getItemWidth() - 1, std::fabs(yo - yc)};
        }
        return std::nullopt;
    }
    // dy: where the chart stands in the window.
    void checkCandles(const platform::Image& shot, double dy = 0) {
        const auto red = *NUV_Skin::color("HangQing_Color_KLineRed");
        const auto green = *NUV_Skin::color("HangQing_Color_KLineGreen");
        auto up = body(true), down = body(false);
        ASSERT_TRUE(up && down);
        // A rising body's left outline in red, its inside left empty; a falling body filled green.
        EXPECT_TRUE(near(testsupport::at(shot, up->minX(), dy + up->midY()), red, 0.08)) << toString(*up);
        EXPECT_TRUE(near(testsupport::at(shot, down->minX() + 1, dy + down->midY()), green, 0.08)) << toString(*down);
        if (up->size.width >= 4) {
            EXPECT_FALSE(near(testsupport::at(shot, up->minX() + 1.25, dy + up->midY()), red, 0.2));
        }
    }

    std::unique_ptr<platform::ScopedTextMeasurer> pango;
    std::string path;
};

} // namespace

TEST_F(KLineSnapshot, PortraitChartWithMovingAveragesAndVolume) {
    for (const std::string style : {"DAY", "NIGHT"}) {
        setSkin(style);
        show({0, 0, 375, 330}, 1);
        chart->KLineType = 513;
        chart->setKlineRep(stationBars(300));
        auto shot = shoot("portrait-" + style);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(path);
        checkCandles(*shot);
        // The background between the date row's two dates; a grid line across the candle area at a quarter.
        EXPECT_TRUE(
            near(testsupport::at(*shot, 180, chart->fuQuanButtonRect_.midY()), skin("HangQing_BackColor_ListTable")));
        const double quarter = chart->kLineChartRect_.minY() + chart->kLineChartRect_.size.height / 4;
        EXPECT_GT(count(*shot, {300, quarter - 0.5, 60, 1}, skin("FSKLine_Color_KLineTableLine"), 0.12), 20);
        // Volume columns and the moving-average lines draw in the panel and the candle area.
        EXPECT_GT(count(*shot, chart->volChartRect_, *NUV_Skin::color("HangQing_Color_KLineRed"), 0.08), 100);
        EXPECT_GT(count(*shot, chart->kLineChartRect_, skin("FSKLine_Color_CustomKLine1"), 0.1), 30);
        window->setHidden(true);
    }
}

// The axis values inside the candle area and the volume panel read on the chart's background: no candle, bar or
// moving-average line runs through their figures.
TEST_F(KLineSnapshot, AxisValuesInsideThePlotStandOnTheChartsBackground) {
    for (const std::string style : {"DAY", "NIGHT"}) {
        setSkin(style);
        show({0, 0, 375, 330}, 1);
        // As the detail screen binds it.
        UQ_Skin::setUq_backgroundColorCollector(*chart, UQ_SkinCollector::colorCollector("FSKLine_Background_Color"));
        chart->KLineType = 513;
        chart->setKlineRep(stationBars(300));
        auto shot = shoot("axis-values-" + style);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(path);
        const std::vector<platform::Color> drawing = {
            *NUV_Skin::color("HangQing_Color_KLineRed"), *NUV_Skin::color("HangQing_Color_KLineGreen"),
            skin("FSKLine_Color_CustomKLine1"), skin("FSKLine_Color_CustomKLine2"), skin("FSKLine_Color_CustomKLine3")};
        const std::vector<std::shared_ptr<ui::Label>> labels = {chart->label_KLineValue_[1],
                                                                chart->label_KLineValue_[2],
                                                                chart->label_KLineValue_[3], chart->label_VOLValue1_};
        for (const auto& label : labels) {
            SCOPED_TRACE(label->text());
            const auto f = label->frame();
            EXPECT_GE(f.size.width, NUV_Manage::nuv_stringSize(label->text(), label->font()).width);
            for (const auto& color : drawing)
                EXPECT_EQ(count(*shot, {f.minX() + 1, f.minY() + 1, f.size.width - 2, f.size.height - 2}, color, 0.08),
                          0);
        }
        window->setHidden(true);
    }
}

TEST_F(KLineSnapshot, LandscapeChartWithTheCrossLineOverTheKDJPanel) {
    ui::ScopedScreenProfile profile(ui::ScreenProfiles::landscape(ui::ScreenProfiles::iPhone8()));
    for (const std::string style : {"DAY", "NIGHT"}) {
        setSkin(style);
        // Room above for the moving-average row and the settings button, which stand above the chart.
        show({0, 22, 667, 353}, 0);
        chart->setDefaultScaleHor();
        chart->KLineType = 513;
        chart->zhiBiaoTypeArray = {0, 5, 1};
        chart->setZhiBiaoType(NUV_KLineView::KDJ);
        chart->setKlineRep(stationBars(300));
        platform::RunLoop::main().runOnce();
        auto finger = ui::drive::HoldingFinger::press(*chart, {300, 80});
        finger->hold(clock, 0.3);
        auto shot = shoot("landscape-cross-" + style);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(path);
        checkCandles(*shot, 22);
        EXPECT_EQ(chart->label_ZbLabel_->attributedText().string().rfind("KDJ(9,3,3):K:", 0), 0u);
        // The vertical cross line runs down through the date row and the panel.
        const double x = chart->fCrossIndexXPos_;
        EXPECT_GT(count(*shot, {x - 1, 22 + chart->volChartRect_.minY() + 5, 2, 20},
                        skin("FSKLine_Color_FSHorCrossLine"), 0.15),
                  10);
        // The three boxes in the cross-line box colour.
        const auto box = chart->label_CrossLineBottom->frame();
        EXPECT_GT(count(*shot, {box.minX(), 22 + box.minY(), box.size.width, box.size.height},
                        skin("HangQing_Detail_KlineCorssBackground_Color"), 0.05),
                  100);
        finger->lift();
        window->setHidden(true);
    }
}

TEST_F(KLineSnapshot, MACDPanelWithBarsOnBothSidesOfZeroKeptInsideThePanel) {
    for (const std::string style : {"DAY", "NIGHT"}) {
        setSkin(style);
        show({0, 0, 375, 330}, 1);
        chart->KLineType = 513;
        chart->setZhiBiaoType(NUV_KLineView::MACD);
        chart->setKlineRep(stationBars(300));
        auto shot = shoot("macd-" + style);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(path);
        const auto& panel = chart->volChartRect_;
        const auto red = *NUV_Skin::color("HangQing_Color_KLineRed");
        const auto green = *NUV_Skin::color("HangQing_Color_KLineGreen");
        EXPECT_GT(count(*shot, panel, red, 0.08), 20);
        EXPECT_GT(count(*shot, panel, green, 0.08), 20);
        // Nothing of the bars leaks into the date row above the panel.
        const platform::Rect above{panel.minX(), panel.minY() - 8, panel.size.width, 7.5};
        EXPECT_EQ(count(*shot, above, red, 0.08), 0);
        EXPECT_EQ(count(*shot, above, green, 0.08), 0);
        window->setHidden(true);
    }
}
