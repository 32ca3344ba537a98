#include "stock_detail/DetailScreenFixture.h"

#include "charts/NUV_BuySellFiveRangeView.h"
#include "charts/NUV_FSView.h"
#include "charts/NUV_FenBiView.h"
#include "charts/NUV_KLineView.h"
#include "f10/NUV_FSNewsMainViewController.h"
#include "foundation/NSString+NUV_Manage.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ScrollView.h"
#include "quote_protocol/NFloat.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "stock_detail/NUV_FSKLineHorViewController.h"
#include "stock_detail/NUV_StockInfoToolBar.h"
#include "stock_detail/NUV_StockInformationView.h"
#include "widgets/NUV_SegmentButton.h"
#include "widgets/NUV_SegmentedControlView.h"

#include <cmath>

namespace detailtest {
namespace {

using platform::Rect;
namespace ui = platform::ui;

class DetailScreenLayout : public DetailScreenFixture {};

void expectNear(const Rect& a, const Rect& b) {
    EXPECT_NEAR(a.origin.x, b.origin.x, 1e-9);
    EXPECT_NEAR(a.origin.y, b.origin.y, 1e-9);
    EXPECT_NEAR(a.size.width, b.size.width, 1e-9);
    EXPECT_NEAR(a.size.height, b.size.height, 1e-9);
}

// The page's frames for a stock at the design's four widths: the metrics scale up with the screen only.
TEST_F(DetailScreenLayout, FramesScaleWithTheScreen) {
    struct Case {
        ui::ScreenProfile profile;
        double page;  // page height
        double info;  // quote panel height
        double chart; // chart area height
        double s85, s4, s197, s30;
    };
    const Case cases[] = {
        {ui::ScreenProfiles::iPhone5(), 568 - 44 - 20 - 50, 120, 275, 85, 4, 197, 30},
        {ui::ScreenProfiles::iPhone8(), 667 - 44 - 20 - 50, 120, 275, 85, 4, 197, 30},
        {ui::ScreenProfiles::iPhoneX(), 812 - 44 - 44 - 50 - 34, 812.0 / 667 * 120, 275, 85, 4, 197, 30},
        {ui::ScreenProfiles::iPhonePlus(), 736 - 44 - 20 - 50, 736.0 / 667 * 120, 303, 93, 4, 217, 33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile.width);
        ui::Screen::main().setProfile(c.profile);
        list.reset();
        auto detail = open(record("600000", 2, 1, "浦发"));
        const double W = c.profile.width;
        EXPECT_EQ(detail->backScrollView_->frame(), Rect(0, 0, W, c.page));
        EXPECT_DOUBLE_EQ(detail->fStockInforHeight_, c.info);
        EXPECT_EQ(detail->fFSKLineViewHeight_, c.chart);
        EXPECT_EQ(detail->stockInformationView_->frame().origin.y, 0);
        const double f = c.info + 38 + 5, k = c.chart - c.s4, E = f + k;
        EXPECT_EQ(detail->fsKLineSegment_->frame(), Rect(0, c.info, W, 38));
        expectNear(detail->fsVerticalView_->frame(), Rect(0, f + 4, W, c.chart));
        expectNear(detail->KLineView_->frame(), Rect(0, f, W, k));
        EXPECT_EQ(detail->minKLineSegment_->frame().origin.x, W - c.s85);
        EXPECT_NEAR(detail->minKLineSegment_->frame().origin.y, f + 0.5, 1e-9);
        EXPECT_EQ(detail->minKLineSegment_->frame().size.width, c.s85);
        const double g = c.profile.height / 667 < 1 ? 22 : c.profile.height / 667 * 22;
        EXPECT_EQ(detail->fqSegment->frame().origin.x, W - c.s85);
        EXPECT_NEAR(detail->fqSegment->frame().origin.y, f + g, 1e-9);
        // The time-sharing chart and the side panel beside it.
        EXPECT_EQ(detail->FSView_->frame(), Rect(0, 0, c.s197, c.chart - c.s4));
        const double P = W - c.s197;
        EXPECT_EQ(detail->wdmxSegment_->frame(), Rect(W - P, 0, P, c.s30));
        EXPECT_EQ(detail->buySellFiveView_->frame(),
                  Rect(std::trunc(W - P - 2), c.s30, std::trunc(P), std::trunc(c.chart - c.s30 - 2 - c.s4)));
        EXPECT_EQ(detail->fenBiView_->frame(), detail->buySellFiveView_->frame());
        // The layout pass counts the information block's height into the page with one chart height more (a
        // height the block reports later ends the page with the block).
        detail->setScrollViewSubViewFrame(detail->backScrollView_->frame());
        EXPECT_DOUBLE_EQ(detail->backScrollView_->contentSize().height,
                         E + NUV_FSNewsMainViewController::kContentHeight + k + 10);
        navigation->popToRootViewControllerAnimated(false);
    }
}

// At 375 points the time-sharing chart is 197 wide and both side panels 178 wide at x 195 under a 30-point bar.
TEST_F(DetailScreenLayout, SidePanelAt375Points) {
    auto detail = open(record("600000", 2, 1));
    EXPECT_EQ(detail->FSView_->frame().size.width, 197);
    EXPECT_EQ(detail->buySellFiveView_->frame().origin.x, 195);
    EXPECT_EQ(detail->buySellFiveView_->frame().size.width, 178);
    EXPECT_EQ(detail->wdmxSegment_->frame().size.height, 30);
    EXPECT_FALSE(detail->buySellFiveView_->hidden());
}

// An index has no side panel and a full-width chart. With constituent rows (the station ranks those of
// "sh#000001" for 999999) the constituents block follows the chart; an index whose block key is empty gets no
// rows, and its page reaches one chart height and 20 points below the chart.
TEST_F(DetailScreenLayout, AnIndexHasAFullWidthChart) {
    const double E = 120 + 43 + 271;
    const double hc = double(float(53) * 10.3f);
    struct Case {
        const char* code;
        const char* name;
        bool constituents;
    } const cases[] = {{"999999", "上证指数", true}, {"000016", "上证50", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto detail = open(record(c.code, 2, 16, c.name));
        EXPECT_EQ(fetch(2, c.code)->details_data().wtype(), 16);
        detail->setScrollViewSubViewFrame(detail->backScrollView_->frame());
        EXPECT_TRUE(detail->bIndexType_);
        EXPECT_EQ(detail->FSView_->frame(), Rect(0, 0, 375, 275));
        EXPECT_TRUE(detail->wdmxSegment_->hidden());
        EXPECT_TRUE(detail->buySellFiveView_->hidden());
        EXPECT_TRUE(detail->fenBiView_->hidden());
        EXPECT_TRUE(detail->KLineView_->FQButton()->hidden());
        EXPECT_EQ(detail->cfgDataArr_.empty(), !c.constituents);
        if (c.constituents) {
            EXPECT_FALSE(detail->chengfenguSegment_->hidden());
            EXPECT_EQ(detail->chengfenguSegment_->frame(), Rect(0, E + 15, 375, 38));
            EXPECT_EQ(detail->cfgCollectionView_->frame(), Rect(0, E + 53, 375, hc));
            EXPECT_DOUBLE_EQ(detail->backScrollView_->contentSize().height, E + 53 + hc + 10);
        } else {
            EXPECT_DOUBLE_EQ(detail->backScrollView_->contentSize().height, E + 271 + 20);
        }
        navigation->popToRootViewControllerAnimated(false);
    }
}

// The adjustment button shows for ordinary stocks and is hidden for indices, connect listings and bonds.
TEST_F(DetailScreenLayout, AdjustmentButtonByKind) {
    struct Case {
        const char* code;
        int market, codeType;
        bool hidden;
    } const cases[] = {{"600000", 2, 1, false},
                       {"999999", 2, 16, true},
                       {"600004", 33, 517, true},
                       {"000002", 32, 529, true},
                       {"010107", 2, 514, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto detail = open(record(c.code, c.market, c.codeType));
        ASSERT_TRUE(detail->KLineView_->FQButton());
        EXPECT_EQ(detail->KLineView_->FQButton()->hidden(), c.hidden);
        navigation->popToRootViewControllerAnimated(false);
    }
}

// The toolbar sits above the home indicator: on 375 x 812 its top is at 640 for a 50-point bar.
TEST_F(DetailScreenLayout, ToolbarAboveTheBottomInset) {
    ui::Screen::main().setProfile(ui::ScreenProfiles::iPhoneX());
    auto detail = open(record("600000", 2, 1));
    detail->toolView_ = NUV_StockInfoToolBar::create(Rect{0, 0, 395, 50});
    detail->placeToolView();
    EXPECT_EQ(detail->toolView_->frame(), Rect(0, 640, 395, 50));
}

// The mask lies over the view, hidden until the quote panel expands; a tap on it collapses the panel.
TEST_F(DetailScreenLayout, TheMaskFollowsThePanel) {
    auto detail = open(record("600000", 2, 1));
    ASSERT_TRUE(detail->mengbanView_);
    EXPECT_EQ(detail->mengbanView_->superview(), detail->view());
    EXPECT_TRUE(detail->mengbanView_->hidden());
    EXPECT_DOUBLE_EQ(detail->mengbanView_->alpha(), 0.5);
}

// Pulling the page down shows the backdrop above the quote panel.
TEST_F(DetailScreenLayout, BackdropAboveThePanel) {
    auto detail = open(record("600000", 2, 1));
    auto backdrop = detail->backScrollView_->viewWithTag(Detail::kBackdropTag);
    ASSERT_TRUE(backdrop);
    EXPECT_EQ(backdrop->frame(), Rect(0, -500, 375, 500));
    EXPECT_EQ(detail->backScrollView_->subviews().front(), backdrop);
}

// A skin or language switch while the screen is in the stack rebuilds the charts and keeps the stock, the period
// and the held points.
TEST_F(DetailScreenLayout, ARestyleKeepsStockPeriodAndPoints) {
    auto detail = open(record("600000", 2, 1));
    ASSERT_TRUE(detail->lastStockRes);
    const int points = detail->lastStockRes->timedivision_data().data_arr_size();
    ASSERT_GT(points, 0);
    auto oldChart = detail->FSView_;
    auto oldKLine = detail->KLineView_;
    for (const char* name : {"Notification_SettingSkin", "Notification_SettingLanguage"}) {
        SCOPED_TRACE(name);
        platform::NotificationCenter::defaultCenter().post(name);
        platform::RunLoop::main().runOnce();
        EXPECT_NE(detail->FSView_, oldChart);
        EXPECT_NE(detail->KLineView_, oldKLine);
        oldChart = detail->FSView_;
        oldKLine = detail->KLineView_;
        EXPECT_EQ(detail->sCode_, "600000");
        EXPECT_EQ(detail->nMarketId_, 2);
        EXPECT_EQ(detail->lastStockRes->timedivision_data().data_arr_size(), points);
        EXPECT_EQ(detail->FSView_->superview(), detail->fsVerticalView_);
        EXPECT_EQ(detail->KLineView_->superview(), detail->backScrollView_);
        EXPECT_EQ(detail->KLineView_->zhiBiaoTypeArray, detail->zbArr_);
        EXPECT_FALSE(detail->fsVerticalView_->hidden());
        EXPECT_TRUE(detail->KLineView_->hidden());
        EXPECT_EQ(detail->FSView_->frame().size.width, 197);
    }
}

// The quote panel expanded holds every row of the stock's kind inside its card, the optional rows of a Hong Kong
// connect stock (closing auction, order imbalance and its direction, the volatility interrupt) included; no label
// is cut by the card's edge or by its own frame. At the upright sizes a person meets.
TEST_F(DetailScreenLayout, TheExpandedQuotePanelHoldsEveryRowOfTheKind) {
    enum Extra { None, Auction, Interrupt };
    struct Case {
        ui::ScreenProfile profile;
        const char* code;
        int market;
        Extra extra;
        size_t titles;
    } const cases[] = {
        {ui::ScreenProfiles::iPhone8(), "00191", 33, Auction, 19},
        {ui::ScreenProfiles::iPhone5(), "00191", 33, Auction, 19},
        {ui::ScreenProfiles::iPhoneXR(), "00191", 33, Auction, 19},
        {ui::ScreenProfiles::iPhone8(), "00191", 33, Interrupt, 21},
        {ui::ScreenProfiles::iPhone8(), "00191", 33, None, 16},
        {ui::ScreenProfiles::iPhone8(), "600000", 2, None, 26},
        {ui::ScreenProfiles::iPhonePlus(), "600000", 2, None, 26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " at " + std::to_string(int(c.profile.width)) + " with " +
                     std::to_string(int(c.extra)));
        ui::Screen::main().setProfile(c.profile);
        list.reset();
        auto detail = open(record(c.code, c.market));
        auto reply = std::make_shared<Reply>(*detail->lastStockRes);
        auto* h = reply->mutable_details_data()->mutable_hcd();
        if (c.extra != None) {
            h->set_cas_refprice(NFloat::dataWith(27.05, 0, 3));
            h->set_cas_lowprice(NFloat::dataWith(25.7, 0, 3));
            h->set_cas_upprice(NFloat::dataWith(28.4, 0, 3));
            h->set_qty(NFloat::dataWith(210000, 0, 0));
            h->set_direction("B");
        }
        if (c.extra == Interrupt) {
            h->set_starttime(101500);
            h->set_vcm_refprice(NFloat::dataWith(27.0, 0, 3));
        }
        deliver(*detail, *reply);
        auto& panel = *detail->stockInformationView_;
        ASSERT_EQ(panel.titleArray().size(), c.titles);
        panel.contentViewClick();
        ASSERT_TRUE(panel.isExpand());
        const Rect card = panel.contentView()->bounds();
        std::vector<std::shared_ptr<ui::Label>> labels = panel.titleLabels();
        labels.insert(labels.end(), panel.valueLabels().begin(), panel.valueLabels().end());
        double lowest = 0;
        for (const auto& label : labels) {
            const Rect r = label->frame();
            EXPECT_LE(r.maxY(), card.maxY() - 8) << label->text();
            EXPECT_GE(r.size.height, label->font().lineHeight() - 1e-9) << label->text();
            lowest = std::max(lowest, r.maxY());
        }
        // The card ends with its rows: no empty band under the last one.
        EXPECT_LE(card.maxY() - lowest, 40);
        // No text lies over another (each value in its own column, after a wide row too): the texts' extents as
        // their alignment places them, a font size high around the line's middle.
        auto inked = [](const ui::Label& label) {
            const Rect f = label.frame();
            const double w = NUV_Manage::nuv_stringSize(label.text(), label.font()).width;
            const double x = label.textAlignment() == platform::TextAlignment::Right    ? f.maxX() - w
                             : label.textAlignment() == platform::TextAlignment::Center ? f.midX() - w / 2
                                                                                        : f.minX();
            const double size = label.font().pointSize();
            return Rect(x, f.midY() - size / 2, w, size);
        };
        for (size_t i = 0; i < labels.size(); ++i)
            for (size_t j = i + 1; j < labels.size(); ++j) {
                const Rect a = inked(*labels[i]), b = inked(*labels[j]);
                const bool apart =
                    a.maxX() <= b.minX() || b.maxX() <= a.minX() || a.maxY() <= b.minY() || b.maxY() <= a.minY();
                EXPECT_TRUE(apart) << labels[i]->text() << " and " << labels[j]->text();
            }
        // Each value on its title's line (the volatility interrupt's two rows have titles only).
        ASSERT_EQ(panel.valueLabels().size(), c.extra == Interrupt ? c.titles - 2 : c.titles);
        for (size_t n = 3; n < panel.valueLabels().size(); ++n)
            EXPECT_NEAR(panel.titleLabels()[n - 3]->frame().midY(), panel.valueLabels()[n]->frame().midY(), 3.5)
                << panel.titleLabels()[n - 3]->text();
        // The mask dims the page from the panel's foot.
        EXPECT_FALSE(detail->mengbanView_->hidden());
        EXPECT_NEAR(detail->mengbanView_->frame().minY(), panel.frame().maxY(), 1e-9);
        panel.changeMoreStatus();
        navigation->popToRootViewControllerAnimated(false);
    }
}

} // namespace
} // namespace detailtest

namespace detailtest {
namespace {

// A router that records what screens send it.
class RecordingRouter : public BaseViewControllerDelegate {
public:
    std::vector<std::pair<int64_t, int32_t>> sent;
    bool respondsToDispatchData() const override { return true; }
    void dispatchData(const platform::Value&, int64_t msgID, int32_t frameViewType) override {
        sent.emplace_back(msgID, frameViewType);
    }
};

// On show the screen starts the router's refresh timer (message 15) and gives the navigation bar its shadow;
// leaving hands the bar back, and a screen opened from news hides the bar again when the setting says so.
TEST_F(DetailScreenLayout, ShowingAndLeaving) {
    auto router = std::make_shared<RecordingRouter>();
    list = ListScreen::create();
    show<NUV_BaseNavigationController>(list);
    auto detail = Detail::create();
    detail->setBaseDelegate(router);
    detail->isFromNews = true;
    NUV_SettingManager::shareInstance()->isNewsHiddenNavi = true;
    navigation->pushViewController(detail, false);
    detail->setReqStockData(record("600000", 2, 1));
    ASSERT_TRUE(advanceAndWaitForReplies());
    ASSERT_FALSE(router->sent.empty());
    EXPECT_EQ(router->sent.back(), std::make_pair(int64_t(15), int32_t(7)));
    EXPECT_EQ(navigation->navigationBar()->layer()->shadowColor(),
              UQ_SkinCollector::currentColor("NavigationBar_Color_HQFSKlineVer"));
    EXPECT_TRUE(detail->backScrollView_->userInteractionEnabled());
    EXPECT_TRUE(detail->hidesBottomBarWhenPushed());

    navigation->popViewControllerAnimated(false);
    platform::RunLoop::main().runOnce();
    EXPECT_TRUE(navigation->navigationBarHidden());
    EXPECT_FALSE(detail->isFromNews);
    EXPECT_EQ(navigation->navigationBar()->layer()->shadowColor(),
              UQ_SkinCollector::currentColor("NavigationBar_Color_HQBackground"));
}

// The screen shows upright only. Opened from a list on a phone held on its side it turns the interface upright
// and lays out for the upright width; so it is again after the landscape chart closes: the whole period bar, a
// full-width chart and quote panel, and the panel's rows inside the screen.
TEST_F(DetailScreenLayout, OpenedOnItsSideItShowsUprightAndLaysOutAfterEveryTurn) {
    ui::Screen::main().setProfile(ui::ScreenProfiles::landscape(ui::ScreenProfiles::iPhone8()));
    auto detail = open(record("600000", 2, 1, "浦发"));
    auto expectUpright = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(ui::Application::shared()->statusBarOrientation(), ui::InterfaceOrientation::Portrait);
        ASSERT_EQ(ui::Screen::main().bounds().size.width, 375);
        EXPECT_EQ(detail->view()->bounds().size.width, 375);
        EXPECT_EQ(detail->backScrollView_->frame(), Rect(0, 0, 375, 667 - 44 - 20 - 50));
        EXPECT_EQ(detail->stockInformationView_->frame().size.width, 375);
        EXPECT_EQ(detail->fsKLineSegment_->frame(), Rect(0, 120, 375, 38));
        ASSERT_EQ(detail->fsKLineSegment_->buttons().size(), 5u);
        const auto last = detail->fsKLineSegment_->buttons().back();
        EXPECT_LE(last->convertRectToView(last->bounds(), detail->view().get()).maxX(), 375);
        EXPECT_GT(last->frame().size.width, 40);
        EXPECT_EQ(detail->KLineView_->frame().size.width, 375);
        EXPECT_EQ(detail->FSView_->frame().size.width, 197);
        EXPECT_EQ(detail->buySellFiveView_->frame().origin.x, 195);
        // Every row of the quote panel (今开 and 昨收 at the right included) lies inside the panel.
        const auto& titles = detail->stockInformationView_->titleLabels();
        ASSERT_FALSE(titles.empty());
        for (const auto& label : titles) {
            const Rect r = label->convertRectToView(label->bounds(), detail->stockInformationView_.get());
            EXPECT_LE(r.maxX(), 375) << label->text();
            EXPECT_GT(r.minX(), 0) << label->text();
        }
    };
    expectUpright("opened on its side");

    detail->KLineViewHandleTapFromRecognizer(0, true);
    ASSERT_TRUE(detail->presentedViewController());
    EXPECT_EQ(ui::Screen::main().bounds().size.width, 667);
    ASSERT_TRUE(advanceAndWaitForReplies(1));
    std::dynamic_pointer_cast<NUV_FSKLineHorViewController>(detail->presentedViewController())->changeToVerticalView();
    ASSERT_TRUE(advanceAndWaitForReplies(1));
    ASSERT_FALSE(detail->presentedViewController());
    expectUpright("back from the landscape chart");
}

} // namespace
} // namespace detailtest
