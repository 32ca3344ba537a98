#include "f10/NUV_FSNewsMainViewController.h"
#include "f10/NUV_FSNewsStockInfo.h"
#include "f10/NUV_FSNewsViewHeightDelegate.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace platform;

namespace {

// A detail screen standing in as the host: keeps the block as its child and sizes it by what it reports.
class Host : public ui::ViewController, public NUV_FSNewsViewHeightDelegate {
    APP_OBJECT(Host, ui::ViewController)

public:
    void newsViewController(NUV_FSNewsMainViewController& controller, int64_t contentHeight) override {
        reports.emplace_back(&controller, contentHeight);
        auto frame = controller.view()->frame();
        frame.size.height = double(contentHeight);
        controller.view()->setFrame(frame);
    }
    std::vector<std::pair<NUV_FSNewsMainViewController*, int64_t>> reports;

protected:
    Host() = default;
};

std::shared_ptr<NUV_FSNewsStockInfo> info(const std::string& name, const std::string& code) {
    auto stock = NUV_FSNewsStockInfo::create();
    stock->setStockName(name);
    stock->stockCode = code;
    stock->marketCode = "1";
    stock->stockType = "1";
    return stock;
}

class FSNewsMainViewControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = Host::create();
        window = ui::Window::create();
        window->setRootViewController(ui::NavigationController::create(host));
        window->makeKeyAndVisible();
        RunLoop::main().runOnce();
        block = NUV_FSNewsMainViewController::create();
        block->setDelegate(host);
    }
    // As the host does: the block becomes a child and its view goes under the charts, as high as it says.
    void embed() {
        host->addChildViewController(block);
        auto view = block->view(); // loads: the block reports its height here
        auto frame = view->frame();
        frame.origin = {0, 500};
        frame.size.width = host->view()->bounds().size.width;
        view->setFrame(frame);
        host->view()->addSubview(view);
        block->didMoveToParentViewController(host.get());
        RunLoop::main().runOnce();
    }
    void TearDown() override { window->setHidden(true); }

    std::shared_ptr<Host> host;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<NUV_FSNewsMainViewController> block;
};

} // namespace

TEST_F(FSNewsMainViewControllerTest, ReportsItsFixedHeightOnceAfterLoadAndShowsTheName) {
    block->setStockInfo(info("浦发银行", "600000"));
    EXPECT_TRUE(host->reports.empty());
    EXPECT_EQ(block->currentContentHeight(), 0);
    embed();
    ASSERT_EQ(host->reports.size(), 1u);
    EXPECT_EQ(host->reports[0].first, block.get());
    EXPECT_EQ(host->reports[0].second, NUV_FSNewsMainViewController::kContentHeight);
    EXPECT_EQ(block->currentContentHeight(), 400);
    ASSERT_TRUE(block->nameLabel());
    EXPECT_EQ(block->nameLabel()->text(), "浦发银行");
    EXPECT_EQ(block->nameLabel()->superview(), block->view());
    EXPECT_EQ(block->stockInfo()->stockCode, "600000");

    // Later passes and a rebuild on a skin switch report nothing new.
    block->view()->setNeedsLayout();
    block->createViewAction();
    RunLoop::main().runOnce();
    EXPECT_EQ(host->reports.size(), 1u);
}

TEST_F(FSNewsMainViewControllerTest, ANewNameOrANewStockShowsAtOnce) {
    auto stock = info("", "600000");
    block->setStockInfo(stock);
    embed();
    EXPECT_EQ(block->nameLabel()->text(), "");
    stock->setStockName("浦发银行");
    EXPECT_EQ(block->nameLabel()->text(), "浦发银行");

    auto next = info("平安银行", "000001");
    block->setStockInfo(next);
    EXPECT_EQ(block->nameLabel()->text(), "平安银行");
    // The stock left behind no longer reaches the block.
    stock->setStockName("别的名字");
    EXPECT_EQ(block->nameLabel()->text(), "平安银行");
    block->setStockInfo(nullptr);
    EXPECT_EQ(block->nameLabel()->text(), "");
}

TEST_F(FSNewsMainViewControllerTest, RefreshfundDataIsCountedAndSendsNothing) {
    block->setStockInfo(info("浦发银行", "600000"));
    embed();
    EXPECT_EQ(block->refreshfundDataCount(), 0);
    block->refreshfundData();
    block->refreshfundData();
    EXPECT_EQ(block->refreshfundDataCount(), 2);
    EXPECT_EQ(host->reports.size(), 1u);
}

TEST_F(FSNewsMainViewControllerTest, AHostThatIsGoneHearsNothingAndNothingBreaks) {
    block->setStockInfo(info("浦发银行", "600000"));
    block->setDelegate(std::weak_ptr<NUV_FSNewsViewHeightDelegate>());
    embed();
    EXPECT_TRUE(host->reports.empty());
    EXPECT_EQ(block->currentContentHeight(), 400);
}
