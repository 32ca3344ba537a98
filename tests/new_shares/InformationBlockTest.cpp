// The new-share information block: its list tabs and page tabs and the heights it reports to its host.
#include "NewShareFixture.h"

#include "f10/NUV_FSNewsStockInfo.h"
#include "new_shares/UQ_XGNewsCommonViewController.h"
#include "new_shares/UQ_XGNewsF10ViewController.h"
#include "new_shares/UQ_XGNewsMainViewController.h"
#include "new_shares/UQ_XGNewsViewHeightDelegate.h"
#include "news/lists/UQ_NewsTablevView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "station/HttpMessage.h"
#include "station/quotes/SampleMarket.h"
#include "station/sites/NewShareService.h"
#include "support/RealTimeWait.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace newsharetest;
namespace ui = platform::ui;

namespace {

struct Report {
    int64_t height;
    bool pullUp;
    bool operator==(const Report&) const = default;
};

// The block's host, keeping what the block reports.
class Host : public NUV_BaseViewController, public UQ_XGNewsViewHeightDelegate {
    APP_OBJECT(Host, NUV_BaseViewController)
public:
    std::vector<Report> reports;
    void newsViewController(UQ_XGNewsMainViewController&, int64_t height, bool pullUp) override {
        reports.push_back({height, pullUp});
    }

protected:
    Host() = default;
};

class InformationBlockTest : public NewShareFixture {
protected:
    std::shared_ptr<UQ_XGNewsMainViewController> openBlock(const std::string& code, const std::string& market) {
        host = Host::create();
        open(host);
        block = UQ_XGNewsMainViewController::create();
        host->addChildViewController(block);
        auto info = NUV_FSNewsStockInfo::create();
        info->stockName = "新股";
        info->stockCode = code;
        info->marketCode = market;
        block->stockInfo = info;
        block->delegate = std::static_pointer_cast<UQ_XGNewsViewHeightDelegate>(host);
        host->view()->addSubview(block->view());
        return block;
    }
    // A new share of the sample market.
    std::pair<std::string, std::string> share() {
        station::SampleMarket market(at(0).options().seed);
        const auto& s = *station::newShares(market).front().security;
        return {s.code, std::to_string(s.marketId)};
    }
    std::shared_ptr<Host> host;
    std::shared_ptr<UQ_XGNewsMainViewController> block;
};

} // namespace

TEST_F(InformationBlockTest, TheNewsTabReportsItsFirstHeightAtOnceThenItsListsAndNoMoreAfterAnEmptyPage) {
    const auto [code, market] = share();
    openBlock(code, market);
    const double s = std::max(1.0, ui::Screen::main().bounds().size.width / 375);
    block->setNCurrentSegIndex(0);
    const Report first{int64_t(std::trunc(40 * s)), true};
    ASSERT_FALSE(host->reports.empty());
    EXPECT_EQ(host->reports.back(), first);
    auto list = block->commonNewsVC1();
    ASSERT_TRUE(waitOnClock([&] { return !list->newsListModelArray.empty(); }));
    ASSERT_FALSE(list->newsListModelArray.empty());
    EXPECT_EQ(host->reports.back().height, int64_t(std::trunc(list->contentHeight())));
    EXPECT_TRUE(host->reports.back().pullUp);

    // Pages until one brings nothing: the rows stay, the footer says so, and the flag goes.
    for (int i = 0; i < 6 && host->reports.back().pullUp; ++i) {
        const size_t before = host->reports.size();
        block->getZiXunRequest(true);
        ASSERT_TRUE(waitOnClock([&] { return host->reports.size() > before; }));
    }
    EXPECT_FALSE(host->reports.back().pullUp);
    EXPECT_FALSE(list->newsListModelArray.empty());
    EXPECT_TRUE(list->bShowNoMoreView_);
    EXPECT_EQ(list->listTableView()->tableFooterView(), list->footView_);
}

TEST_F(InformationBlockTest, AShareWithoutNewsShowsTheEmptyView) {
    const auto [code, market] = share();
    at(0).setFault("/api/news20/list", station::Fault::statusCode(200, R"({"news":[]})"));
    openBlock(code, market);
    block->setNCurrentSegIndex(1);
    ASSERT_TRUE(waitOnClock([&] { return !host->reports.back().pullUp; }));
    const double s = std::max(1.0, ui::Screen::main().bounds().size.width / 375);
    auto list = block->commonNewsVC2();
    EXPECT_TRUE(list->newsListModelArray.empty());
    EXPECT_FALSE(list->noDataView_->hidden());
    EXPECT_EQ(list->noDataLabel_->text(), "暂无该股票相关数据");
    EXPECT_EQ(host->reports.back(), (Report{int64_t(std::trunc(250 * s) + std::trunc(30 * s)), false}));
}

TEST_F(InformationBlockTest, TheDataPageReportsAtLeastTheScreensRoomAndIsMeasuredThreeTimes) {
    const auto [code, market] = share();
    openBlock(code, market);
    block->setNCurrentSegIndex(2);
    ASSERT_FALSE(host->reports.empty());
    EXPECT_EQ(host->reports.back(), (Report{667 - 64 - 49 - 36, false}));
    auto page = block->f10NewsVC1();
    EXPECT_EQ(page->fileName, "nuvF10/views/f10/home/xghome.html");
    clock().advance(0.3);
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return page->timerRunning(); }, testsupport::kRealTimeWait));
    const size_t before = host->reports.size();
    EXPECT_EQ(page->timeCount_, 1);
    clock().advance(1.5);
    EXPECT_EQ(page->timeCount_, 2);
    clock().advance(1.5);
    EXPECT_FALSE(page->timerRunning());
    EXPECT_GE(host->reports.size(), before + 2);
    EXPECT_EQ(host->reports.back().height, int64_t(std::trunc(page->capitalContentHeight + 20)));

    // Measured behind another tab: kept for later, not passed on.
    block->setNCurrentSegIndex(0);
    const size_t shown = host->reports.size();
    page->callBackWithHeight(900);
    EXPECT_EQ(host->reports.size(), shown);
    EXPECT_EQ(block->f10NewsVCHeight1, 920);
    std::vector<std::string> none;
    page->JSCallNativeMethod("log", none);
    EXPECT_EQ(navigation->topViewController(), host);
}
