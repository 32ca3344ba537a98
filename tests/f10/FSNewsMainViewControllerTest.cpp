#include "f10/F10Fixture.h"

#include "f10/NUV_FSNewsCapitalViewController.h"
#include "f10/NUV_FSNewsCommonViewController.h"
#include "f10/NUV_FSNewsF10ViewController.h"
#include "f10/NUV_FSNewsMainViewController.h"
#include "f10/NUV_FSNewsViewHeightDelegate.h"
#include "platform/services/Analytics.h"
#include "platform/ui/NavigationController.h"
#include "widgets/NUV_SegmentButton.h"
#include "widgets/NUV_SegmentedControlView.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace f10test {
namespace {

using namespace platform;
namespace ui = platform::ui;
using Block = NUV_FSNewsMainViewController;

// A detail screen standing in as the host: keeps the block as its child under a 500-point chart and ends its
// page with the block, as the detail screen does.
class Host : public ui::ViewController, public NUV_FSNewsViewHeightDelegate {
    APP_OBJECT(Host, ui::ViewController)

public:
    void newsViewController(NUV_FSNewsMainViewController& controller, int64_t contentHeight) override {
        reports.push_back(contentHeight);
        auto frame = controller.view()->frame();
        frame.size.height = double(contentHeight);
        controller.view()->setFrame(frame);
    }
    std::vector<int64_t> reports;

protected:
    Host() = default;
};

class FSNewsMainViewControllerTest : public F10Fixture {
protected:
    std::shared_ptr<Block> embed(const std::shared_ptr<NUV_FSNewsStockInfo>& info) {
        host = Host::create();
        show(host);
        auto block = Block::create();
        block->setDelegate(host);
        block->setStockInfo(info);
        host->addChildViewController(block);
        auto view = block->view();
        // In the detail screen's scroll view, which keeps its size.
        view->setAutoresizingMask(ui::AutoresizingNone);
        view->setFrame({0, 500, host->view()->bounds().size.width, 400});
        host->view()->addSubview(view);
        block->didMoveToParentViewController(host.get());
        Analytics::shared()->clear();
        return block;
    }
    // Where the first tab has been selected (0.1 s after loading) and every list has its rows and height.
    void settle(Block& block) {
        clock().advance(Block::kFirstSelectionDelay);
        ASSERT_TRUE(waitOnClock([&] {
            return block.currentContentHeight1 > 0 &&
                   (block.noticeReqType().empty() || block.currentContentHeight2 > 0) &&
                   (block.stockType() != "normal" || block.currentContentHeight3 > 0);
        }));
    }
    std::vector<std::pair<std::string, std::string>> events() {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& e : Analytics::shared()->events()) out.emplace_back(e.id, e.label.value_or(""));
        return out;
    }
    // The tab screen whose view the content area shows.
    ui::ViewController* shown(Block& block) {
        auto subviews = block.bottomView()->subviews();
        if (subviews.size() != 1) return nullptr;
        for (auto& child : block.childViewControllers())
            if (child->isViewLoaded() && child->view() == subviews[0]) return child.get();
        return nullptr;
    }

    std::shared_ptr<Host> host;
};

TEST_F(FSNewsMainViewControllerTest, ClassifiesTheStockIntoColumnsTitlesAndTabs) {
    struct Case {
        const char* type;
        const char* market;
        const char* tag;
        const char* news;
        const char* notice;
        std::vector<std::string> titles;
        std::vector<std::string> children;
    } const cases[] = {
        {"1", "2", "normal", "S1", "S2", {"新闻", "板块", "公告", "研报", "F10"}, {"S1", "S2", "S3", "capital"}},
        {"513", "1", "sb", "B1", "B2", {"新闻", "公告", "F10"}, {"B1", "B2"}},
        {"1", "4", "sb", "B1", "B2", {"新闻", "公告", "F10"}, {"B1", "B2"}},
        {"4", "4", "sb", "B1", "B2", {"新闻", "公告", "F10"}, {"B1", "B2"}},
        {"517", "1", "gg", "H1", "", {"新闻", "F10"}, {"H1"}},
        {"1", "5", "gg", "H1", "", {"新闻", "F10"}, {"H1"}},
        {"1", "33", "gg", "H1", "", {"新闻", "F10"}, {"H1"}},
        {"32", "32", "gg", "H1", "", {"新闻", "F10"}, {"H1"}},
        {"1028", "1", "jj", "J1", "J2", {"新闻", "公告", "F10"}, {"J1", "J2"}},
        {"4", "2", "jj", "J1", "J2", {"新闻", "公告", "F10"}, {"J1", "J2"}},
        {"32", "2", "zq", "D1", "D2", {"新闻", "板块", "公告", "研报", "F10"}, {"D1", "D2", "S3", "capital"}},
        {"3", "1", "normal", "S1", "S2", {"新闻", "板块", "公告", "研报", "F10"}, {"S1", "S2", "S3", "capital"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "/" + c.market);
        auto block = Block::create();
        auto info = stockInfo("600000", c.market, c.type);
        block->setStockInfo(info);
        block->setReqType("");
        EXPECT_EQ(block->stockType(), c.tag);
        EXPECT_EQ(block->newsReqType(), c.news);
        EXPECT_EQ(block->noticeReqType(), c.notice);
        EXPECT_EQ(Block::titlesOfClass(c.tag), c.titles);
        std::vector<std::string> children;
        for (auto& child : block->childViewControllers()) {
            if (auto list = std::dynamic_pointer_cast<NUV_FSNewsCommonViewController>(child)) {
                children.push_back(list->reqFunType.value_or(""));
                EXPECT_EQ(list->stockInfo, info);
            } else if (auto capital = std::dynamic_pointer_cast<NUV_FSNewsCapitalViewController>(child)) {
                children.push_back("capital");
                EXPECT_EQ(capital->stockInfo, info);
            }
        }
        EXPECT_EQ(children, c.children);
    }
}

TEST_F(FSNewsMainViewControllerTest, EachTabDoesItsActionWithItsEvent) {
    struct Case {
        std::shared_ptr<NUV_FSNewsStockInfo> info;
        std::vector<std::pair<std::string, std::string>> events; // per bar index
    } const cases[] = {
        {stockInfo("600000", "2", "1"),
         {{"market006", "新闻"},
          {"market007", "个股详情板块"},
          {"market008", "公告"},
          {"market009", "研报"},
          {"market010", "F10"}}},
        {stockInfo("430001", "4", "1"), {{"market006", "新闻"}, {"market008", "公告"}, {"market010", "F10"}}},
        {stockInfo("00700", "5", "1"), {{"market006", "新闻"}, {"market010", "F10"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.info->stockCode);
        auto block = embed(c.info);
        settle(*block);
        EXPECT_EQ(events(), (std::vector<std::pair<std::string, std::string>>{c.events[0]}));
        EXPECT_EQ(shown(*block), block->commonNewsVC1().get());
        for (size_t i = 0; i < c.events.size(); ++i) {
            Analytics::shared()->clear();
            auto before = shown(*block);
            block->segmentView()->setSegmentControlSelectIndex(int64_t(i));
            EXPECT_EQ(events(), (std::vector<std::pair<std::string, std::string>>{c.events[i]})) << i;
            if (c.events[i].first == "market010") {
                // F10 opens the company-data page and leaves the content area as it was.
                auto f10 = std::dynamic_pointer_cast<NUV_FSNewsF10ViewController>(navigation->topViewController());
                ASSERT_TRUE(f10);
                EXPECT_EQ(f10->stockInfo, c.info);
                EXPECT_TRUE(f10->hidesBottomBarWhenPushed());
                EXPECT_EQ(shown(*block), before);
                navigation->popViewControllerAnimated(false);
            } else if (c.events[i].first == "market007") {
                EXPECT_EQ(shown(*block), block->capitalVC().get());
            } else {
                auto list = dynamic_cast<NUV_FSNewsCommonViewController*>(shown(*block));
                ASSERT_TRUE(list);
                const int n = c.events[i].first == "market006" ? 1 : c.events[i].first == "market008" ? 2 : 3;
                EXPECT_EQ(list->reqFunType, n == 1   ? block->newsReqType()
                                            : n == 2 ? block->noticeReqType()
                                                     : std::string("S3"));
            }
        }
        navigation->popToRootViewControllerAnimated(false);
    }
}

TEST_F(FSNewsMainViewControllerTest, ATapOnTheCurrentTabRunsItAgain) {
    auto block = embed(stockWithItems(7));
    settle(*block);
    block->segmentView()->setSegmentControlSelectIndex(2);
    Analytics::shared()->clear();
    auto bar = block->segmentView();
    bar->buttonAction(*bar->buttons()[2]);
    EXPECT_EQ(events(), (std::vector<std::pair<std::string, std::string>>{{"market008", "公告"}}));
    EXPECT_EQ(shown(*block), block->commonNewsVC2().get());
}

TEST_F(FSNewsMainViewControllerTest, WithoutAStockF10OpensNothingAndSendsNoEvent) {
    auto block = embed(nullptr);
    settle(*block);
    Analytics::shared()->clear();
    const auto depth = navigation->viewControllers().size();
    block->segmentView()->setSegmentControlSelectIndex(4);
    EXPECT_EQ(navigation->viewControllers().size(), depth);
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(block->segmentView()->nCurrSelectIndex, 0);
}

TEST_F(FSNewsMainViewControllerTest, AfterF10TheBarShowsTheTabTheContentShows) {
    auto block = embed(stockWithItems(7));
    settle(*block);
    block->segmentView()->setSegmentControlSelectIndex(2);
    ASSERT_TRUE(waitOnClock([&] { return block->currentContentHeight2 > 0; }));
    block->segmentView()->setSegmentControlSelectIndex(4);
    navigation->popViewControllerAnimated(false);
    EXPECT_EQ(block->segmentView()->nCurrSelectIndex, 2);
    EXPECT_EQ(shown(*block), block->commonNewsVC2().get());
    // Heights keep following the notices' tab rather than becoming the first tab's 400.
    host->reports.clear();
    block->commonNewsVC2()->heightBlock(520);
    EXPECT_EQ(host->reports, std::vector<int64_t>{520});
}

TEST_F(FSNewsMainViewControllerTest, HeightsAre400OnTheFirstTabAndTheTabsOwnOtherwise) {
    auto block = embed(stockWithItems(7));
    settle(*block);
    ASSERT_FALSE(host->reports.empty());
    EXPECT_EQ(host->reports.back(), Block::kContentHeight);
    EXPECT_EQ(block->view()->frame().size.height, 400);
    EXPECT_EQ(block->bottomView()->frame(), Rect(0, 38, 375, 400));
    // Whatever the first tab reports, the block stays 400 high while it is current.
    block->commonNewsVC1()->heightBlock(650);
    EXPECT_EQ(host->reports.back(), 400);
    EXPECT_EQ(block->currentContentHeight1, 650);

    // The capital-flow tab passes its own height on.
    block->segmentView()->setSegmentControlSelectIndex(1);
    block->capitalVC()->heightBlock(612.5);
    EXPECT_EQ(host->reports.back(), 612);
    EXPECT_EQ(block->currentContentHeight, 612.5);
    EXPECT_EQ(block->capitalVC()->view()->frame().size.height, 612.5);
    // Back on a list, its recorded height.
    block->segmentView()->setSegmentControlSelectIndex(3);
    ASSERT_TRUE(waitOnClock([&] { return block->currentContentHeight3 > 0; }));
    EXPECT_EQ(host->reports.back(), int64_t(block->currentContentHeight3));
}

TEST_F(FSNewsMainViewControllerTest, RefreshfundDataSendsTheStockToTheCapitalFlowPageAgain) {
    auto block = embed(stockWithItems(7));
    auto capital = block->capitalVC();
    EXPECT_TRUE(capital->isViewLoaded());
    EXPECT_TRUE(capital->bNeedReresh);
    block->refreshfundData();
    EXPECT_FALSE(capital->bNeedReresh);
    settle(*block);
}

TEST_F(FSNewsMainViewControllerTest, AHostThatIsGoneHearsNothingAndNothingBreaks) {
    auto block = embed(stockWithItems(3));
    block->setDelegate(std::weak_ptr<NUV_FSNewsViewHeightDelegate>());
    settle(*block);
    host->reports.clear();
    block->callBackToPassHeight(500);
    EXPECT_TRUE(host->reports.empty());
    EXPECT_EQ(block->view()->frame().size.height, 400);
}

} // namespace
} // namespace f10test
