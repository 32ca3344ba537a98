#include "stock_detail/DetailScreenFixture.h"

#include "f10/NUV_FSNewsCapitalViewController.h"
#include "f10/NUV_FSNewsMainViewController.h"
#include "f10/NUV_FSNewsStockInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/testing/Input.h"
#include "platform/ui/testing/ScreenInput.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "support/Pixels.h"
#include "widgets/NUV_SegmentedControlView.h"

#include <cmath>

namespace detailtest {
namespace {

namespace ui = platform::ui;
using News = NUV_FSNewsMainViewController;

class DetailInformationBlock : public DetailScreenFixture {};

// A stock's page holds the information block under the chart, made for the stock, its height reported to the
// page; an index's page does not hold it.
TEST_F(DetailInformationBlock, UnderTheChartOfAStockOnly) {
    const double E = 120 + 43 + 271;
    struct Case {
        const char* code;
        int market, codeType;
        bool shown;
    } const cases[] = {{"600000", 2, 1, true}, {"000002", 1, 1, true}, {"999999", 2, 16, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto detail = open(record(c.code, c.market, c.codeType, "名称"));
        auto news = detail->newsViewController();
        ASSERT_TRUE(news);
        EXPECT_EQ(news->parentViewController().get(), detail.get());
        EXPECT_EQ(news->delegate().get(), static_cast<NUV_FSNewsViewHeightDelegate*>(detail.get()));
        ASSERT_TRUE(news->stockInfo());
        EXPECT_EQ(news->stockInfo()->stockCode, c.code);
        EXPECT_EQ(news->stockInfo()->marketCode, std::to_string(c.market));
        EXPECT_EQ(news->stockInfo()->stockType, std::to_string(c.codeType));
        const bool inPage = news->isViewLoaded() && news->view()->superview().get() == detail->backScrollView_.get();
        EXPECT_EQ(inPage, c.shown);
        if (c.shown) {
            // Loading the block styles the bar as a screen of its own would; the page keeps the quotes bar.
            auto bar = navigation->navigationBar()->backgroundImageForBarMetrics(ui::BarMetrics::Default);
            ASSERT_TRUE(bar);
            EXPECT_TRUE(testsupport::near(testsupport::at(*bar, 0, 0, bar->scale()),
                                          *UQ_SkinCollector::currentColor("NavigationBar_Color_HQBackground"), 0.01));
            // The title bar hands the block the name of the latest reply.
            EXPECT_EQ(news->stockInfo()->stockName, detail->lastStockRes->details_data().stock_name());
            EXPECT_EQ(news->view()->frame(), platform::Rect(0, E + 15, 375, double(News::kContentHeight)));
            // The layout pass counts the block's reported height into the page.
            detail->setScrollViewSubViewFrame(detail->backScrollView_->frame());
            EXPECT_DOUBLE_EQ(detail->backScrollView_->contentSize().height, E + News::kContentHeight + 271 + 10);
            // A new height reported ends the page with the block.
            detail->newsViewController(*news, 650);
            EXPECT_EQ(news->view()->frame().size.height, 650);
            EXPECT_DOUBLE_EQ(detail->backScrollView_->contentSize().height, std::trunc(E + 15) + 650);
        }
        navigation->popToRootViewControllerAnimated(false);
    }
}

// Another stock on the same screen gets a block of its own.
TEST_F(DetailInformationBlock, AnotherStockGetsANewBlock) {
    auto detail = open(record("600000", 2, 1, "浦发"));
    auto first = detail->newsViewController();
    detail->setReqStockData(record("000002", 1, 1, "万科"));
    detail->setScrollViewSubViewFrame(detail->backScrollView_->frame());
    auto second = detail->newsViewController();
    ASSERT_NE(first, second);
    EXPECT_EQ(first->parentViewController(), nullptr);
    EXPECT_EQ(first->view()->superview(), nullptr);
    EXPECT_EQ(second->stockInfo()->stockCode, "000002");
    EXPECT_EQ(second->view()->superview().get(), detail->backScrollView_.get());
}

// The pull-down and the refresh item send the stock to the capital-flow page again; the timer does not.
TEST_F(DetailInformationBlock, PullDownAndTheRefreshItemRefreshIt) {
    auto detail = open(record("600000", 2, 1));
    auto capital = detail->newsViewController()->capitalVC();
    capital->view();
    // Each refresh clears the flag the page's next load would otherwise send the stock on.
    capital->bNeedReresh = true;
    detail->autoRefresh();
    ASSERT_TRUE(advanceAndWaitForReplies());
    EXPECT_TRUE(capital->bNeedReresh);
    ASSERT_TRUE(ui::drive::pullToRefresh(*detail->backScrollView_));
    ASSERT_TRUE(advanceAndWaitForReplies(1));
    EXPECT_FALSE(capital->bNeedReresh);
    capital->bNeedReresh = true;
    ASSERT_TRUE(detail->navRightItemRefreshButt);
    ASSERT_TRUE(ui::drive::tap(*detail->navRightItemRefreshButt));
    ASSERT_TRUE(advanceAndWaitForReplies());
    EXPECT_FALSE(capital->bNeedReresh);
}

// With the falling list chosen (a choice kept for later screens) an index shows its constituents all the same.
TEST_F(DetailInformationBlock, AnIndexShowsTheFallingConstituents) {
    NUV_SupportFunManager::shareInstance()->nCFGSegSelectIndex = 1;
    auto detail = open(record("999999", 2, 16, "上证指数"));
    EXPECT_TRUE(detail->cfgZfDataArr_.empty());
    ASSERT_FALSE(detail->cfgDataArr_.empty());
    EXPECT_EQ(detail->cfgDataArr_, detail->cfgDfDataArr_);
    const double E = 120 + 43 + 271, hc = double(float(53) * 10.3f);
    EXPECT_FALSE(detail->chengfenguSegment_->hidden());
    EXPECT_EQ(detail->chengfenguSegment_->superview().get(), detail->backScrollView_.get());
    EXPECT_EQ(detail->cfgCollectionView_->frame(), platform::Rect(0, E + 53, 375, hc));
    EXPECT_DOUBLE_EQ(detail->backScrollView_->contentSize().height, E + 53 + hc + 10);
}

} // namespace
} // namespace detailtest
