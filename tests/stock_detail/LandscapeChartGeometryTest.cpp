#include "LandscapeChartFixture.h"

#include "charts/NUV_BuySellFiveRangeView.h"
#include "charts/NUV_FSView.h"
#include "charts/NUV_FenBiView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"
#include "stock_detail/NUV_FSHorTopLabelView.h"
#include "widgets/NUV_OptionControl.h"
#include "widgets/NUV_SegmentedControlView.h"

using namespace landscapetest;
using platform::Rect;
namespace ui = platform::ui;

namespace {

class LandscapeChartGeometryTest : public LandscapeChartFixture {};

} // namespace

TEST_F(LandscapeChartGeometryTest, OnA667By375ScreenEveryPartSitsWhereTheDesignPutsIt) {
    auto day = fetch(2, "600000", 513, 150);
    auto screen = present(day, 1);
    settle();
    EXPECT_EQ(ui::Screen::main().bounds(), Rect(0, 0, 667, 375));
    EXPECT_EQ(screen->supportedInterfaceOrientations(), 8u);
    expectRect(screen->backView_->frame(), {0, 0, 667, 375}, "back view");
    expectRect(screen->topLabelInforView_->frame(), {10, 0, 647, 49}, "header");
    expectRect(screen->fsHorizontalView_->frame(), {10, 50, 647, 315.453125}, "time-sharing container");
    expectRect(screen->KLineHorizontalView_->frame(), {10, 50, 647, 315.453125}, "K-line container");
    expectRect(screen->fsKLineHorSegment_->frame(), {11, 325, 645, 40}, "period bar");
    expectRect(screen->KLineView_->frame(), {11, 26, 625, 245.456}, "K-line chart");
    // The stock can be adjusted: the adjustment column on top, the indicator column under it.
    ASSERT_TRUE(day->kline_data().needfq());
    expectRect(screen->optionControlFQ_->frame(), {586, 26, 50, 89}, "adjustment column");
    expectRect(screen->optionControl_->frame(), {586, 115, 50, 146.456}, "indicator column");
    EXPECT_FALSE(screen->optionControl_->hidden());
    EXPECT_TRUE(screen->fsHorizontalView_->hidden());

    // The header's labels.
    auto& header = *screen->topLabelInforView_;
    expectRect(header.nameLabel_->frame(), {13, 4.0573, 100, 24}, "name");
    expectRect(header.zxjLabel_->frame(), {100, 4.0573, 110, 24}, "price");
    expectRect(header.codeLabel_->frame(), {13, 28.0573, 100, 14}, "code");
    expectRect(header.zdLabel_->frame(), {100, 31.0573, 55, 14}, "change");
    expectRect(header.zdfLabel_->frame(), {155, 31.0573, 55, 14}, "change %");
    const double xs[3] = {243, 368.667, 494.333};
    const std::shared_ptr<ui::Label> titles[6] = {header.JKTitle_, header.CJTitle_,  header.ZGTitle_,
                                                  header.ZSTitle_, header.CJETitle_, header.ZDTitle_};
    const std::shared_ptr<ui::Label> values[6] = {header.JKLabel_, header.CJLabel_,  header.ZGLabel_,
                                                  header.ZSLabel_, header.CJELabel_, header.ZDLabel_};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(titles[i]->frame().origin.x, xs[i % 3], 0.001) << i;
        EXPECT_NEAR(titles[i]->frame().origin.y, i < 3 ? 10.5 : 28.0573, 0.001) << i;
        EXPECT_NEAR(values[i]->frame().origin.x, xs[i % 3] + 30, 0.001) << i;
    }

    // The time-sharing side.
    auto fsReply = fetch(2, "600000");
    screen->fsKLineHorSegment_->setSegmentControlSelectIndex(0);
    screen->setFSKLineData(fsReply);
    expectRect(screen->FSView_->frame(), {11, 20, 460, 231.2267}, "time-sharing chart");
    expectRect(screen->wdmxSegment_->frame(), {481, 14, 156, 27}, "side switch");
    expectRect(screen->buySellFiveView_->frame(), {481, 41, 156, 210.2267}, "five-level panel");
    expectRect(screen->fenBiView_->frame(), {481, 41, 156, 210}, "tick list");
}

TEST_F(LandscapeChartGeometryTest, TheTimeSharingChartFollowsTheScreen) {
    struct Case {
        ui::ScreenProfile profile;
        Rect back, chart;
    };
    const Case cases[] = {
        {ui::ScreenProfiles::iPhone5(), {0, 0, 568, 320}, {11, 20, 400, 130 * 568.0 / 375}},
        {ui::ScreenProfiles::iPhoneX(), {44, 0, 734, 375}, {11, 20, 500, 115 * 812.0 / 375}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.back.size.width);
        ui::ScopedScreenProfile profile(c.profile);
        auto fsReply = fetch(2, "600000");
        auto screen = present(fsReply);
        settle();
        expectRect(screen->backView_->frame(), c.back, "back view");
        expectRect(screen->FSView_->frame(), c.chart, "time-sharing chart");
        if (c.back.size.width == 734)
            EXPECT_NEAR(screen->KLineView_->frame().size.height, 115 * 812.0 / 375, 0.01);
        else
            EXPECT_EQ(screen->fsKLineHorSegment_->frame().size.height, 40); // k < 1: plain lengths
        EXPECT_FALSE(screen->wdmxSegment_->hidden());
        screen->changeToVerticalView();
        window->setHidden(true);
    }
}

TEST_F(LandscapeChartGeometryTest, AnIndexShowsTheTimeSharingChartAcrossTheContainerWithoutSidePanel) {
    // The sample market leaves the code type out of its quotes (it carries goods codes there): an index's is 16.
    auto index = fetch(2, "999999");
    index->mutable_details_data()->set_wtype(16);
    auto screen = present(index);
    settle();
    EXPECT_TRUE(screen->bIndexType_);
    expectRect(screen->FSView_->frame(), {10, 10, 627, 140 * 667.0 / 375}, "time-sharing chart");
    EXPECT_TRUE(screen->wdmxSegment_->hidden());
    EXPECT_TRUE(screen->buySellFiveView_->hidden());
    EXPECT_TRUE(screen->fenBiView_->hidden());
}

// Every entry of the indicator column is reached as a person reaches it: shown whole in the column (after dragging
// the column on when it is not), and a tap on it shows its indicator. Both sides of the column's height: beside the
// adjustment column and alone, on the smallest and a large screen.
TEST_F(LandscapeChartGeometryTest, EveryEntryOfTheIndicatorColumnIsReachedAndChosenByATap) {
    struct Case {
        ui::ScreenProfile profile;
        const char* code;
        int64_t market;
    } const cases[] = {
        {ui::ScreenProfiles::landscape(ui::ScreenProfiles::iPhone5()), "600000", 2},
        {ui::ScreenProfiles::landscape(ui::ScreenProfiles::iPhone8()), "600000", 2},
        {ui::ScreenProfiles::landscape(ui::ScreenProfiles::iPhoneXR()), "600000", 2},
    };
    const std::vector<std::string> titles = {"成交量", "KDJ", "MACD", "DMA", "VR", "OBV", "WR", "CR"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile.width);
        ui::ScopedScreenProfile screenProfile(c.profile);
        auto screen = present(fetch(c.market, c.code, 513, 150), 1);
        settle();
        // The chart, its indicator panel included, ends above the period bar.
        EXPECT_LE(screen->KLineHorizontalView_->frame().minY() + screen->KLineView_->frame().maxY(),
                  screen->fsKLineHorSegment_->frame().minY() + 0.5);
        auto& column = *screen->optionControl_;
        ASSERT_FALSE(column.hidden());
        ASSERT_EQ(column.itemsTitleArr().size(), titles.size());
        const Rect shown = column.convertRectToView(column.bounds(), nullptr);
        for (size_t i = 0; i < titles.size(); ++i) {
            SCOPED_TRACE(titles[i]);
            EXPECT_EQ(column.itemsTitleArr()[i], titles[i]);
            std::vector<std::shared_ptr<ui::Button>> items;
            for (const auto& view : column.sv()->subviews())
                if (auto b = std::dynamic_pointer_cast<ui::Button>(view)) items.push_back(b);
            ASSERT_EQ(items.size(), titles.size());
            const auto item = items[i];
            EXPECT_EQ(item->titleForState(ui::ControlStateNormal).value_or(""), titles[i]);
            auto whole = [&] {
                const Rect r = item->convertRectToView(item->bounds(), nullptr);
                return r.minY() >= shown.minY() - 0.01 && r.maxY() <= shown.maxY() + 0.01 && r.size.height > 10;
            };
            for (int drag = 0; drag < 8 && !whole(); ++drag)
                ASSERT_TRUE(ui::drive::dragScrollView(*column.sv(), {0, 30}, false));
            ASSERT_TRUE(whole());
            platform::Point centre;
            ASSERT_TRUE(ui::drive::centerInWindow(*item, centre));
            EXPECT_EQ(ui::drive::hitView(window, centre), item);
            ASSERT_TRUE(ui::drive::tap(*item));
            EXPECT_EQ(screen->KLineView_->zhiBiaoType(), screen->zbArr_[i]);
        }
        screen->dismissViewControllerAnimated(false, nullptr);
        settle();
    }
}
