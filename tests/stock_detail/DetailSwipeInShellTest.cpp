#include "shell/MainViewControllerFixture.h"

#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/testing/Input.h"
#include "shell/AppMainController.h"
#include "stock_detail/NUV_FSKLineVerViewController.h"
#include "stock_detail/SwipeListScreen.h"
#include "support/CapturedMessages.h"

#include "quote.pb.h"

namespace detailtest {
namespace {

using platform::IndexPath;
using Detail = NUV_FSKLineVerViewController;

// The application delegate as the app has it once the main controller exists: every screen made from then on
// sends to it.
class ShellApp : public platform::ui::ApplicationDelegate, public AppMainController {
public:
    std::weak_ptr<NUV_MainViewController> main;
    std::shared_ptr<BaseViewControllerDelegate> mainViewController() const override { return main.lock(); }
};

class DetailSwipeInShell : public maintest::MainViewControllerTest {
protected:
    // The list and a detail screen of one of its rows pushed on the selected tab, as the lists push them.
    std::shared_ptr<Detail> openFromList(size_t row) {
        show();
        app->main = main;
        platform::ui::Application::shared()->setDelegate(app);
        NUV_SupportFunManager::shareInstance()->bFSKLineOperateGuide = true;
        nav = std::dynamic_pointer_cast<platform::ui::NavigationController>(tabs->selectedViewController());
        list = SwipeList::create();
        list->rows = SwipeList::shanghaiStocks(3);
        list->rows.insert(list->rows.begin(), nullptr);
        nav->pushViewController(list, false);
        auto detail = Detail::create();
        nav->pushViewController(detail, true);
        detail->setReqStockData(list->rows[row]);
        detail->setFsKLineVerDelegate(list);
        detail->setIndexPath(IndexPath::forRow(int64_t(row), 0));
        platform::RunLoop::main().runOnce();
        EXPECT_TRUE(advanceAndWaitForReplies());
        return detail;
    }
    // The combined requests the station took since the last look, by stock code.
    std::vector<std::string> askedCodes() {
        std::vector<std::string> codes;
        for (const auto& one :
             testsupport::capturedEntries<protobuf::multi_stock_united_req>(at(0), "/api/quote/pb_stockUnited"))
            codes.push_back(one.spszcode());
        at(0).clearCaptured();
        return codes;
    }
    std::shared_ptr<Detail> top() const { return std::dynamic_pointer_cast<Detail>(nav->topViewController()); }

    std::shared_ptr<ShellApp> app = std::make_shared<ShellApp>();
    std::shared_ptr<platform::ui::NavigationController> nav;
    std::shared_ptr<SwipeList> list;
};

// In the tab's stack, a swipe onto the placeholder row changes nothing and the main controller's timer keeps the
// shown stock refreshing; a swipe to the next row puts its screen in place of this one, and the timer refreshes
// the new stock.
TEST_F(DetailSwipeInShell, TheTimerRefreshesWhicheverStockIsShownAfterASwipe) {
    auto detail = openFromList(1);
    const auto handle = main->autoRefreshHandle;
    ASSERT_TRUE(handle && handle->autoRefreshTimer);
    const size_t below = nav->viewControllers().size() - 1;
    askedCodes();

    platform::ui::drive::panAt(window, {80, 380}, {300, 380});
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(top(), detail);
    EXPECT_TRUE(handle->autoRefreshTimer);
    ASSERT_TRUE(advanceAndWaitForReplies(5));
    EXPECT_EQ(askedCodes(), std::vector<std::string>{list->rows[1]->stock_code()});

    platform::ui::drive::panAt(window, {300, 380}, {80, 380});
    platform::RunLoop::main().runOnce();
    auto next = top();
    ASSERT_TRUE(next);
    ASSERT_NE(next, detail);
    EXPECT_EQ(next->reqStockData(), list->rows[2]);
    EXPECT_EQ(nav->viewControllers().size(), below + 1);
    EXPECT_EQ(nav->viewControllers()[below - 1], list);
    EXPECT_TRUE(handle->autoRefreshTimer);
    ASSERT_TRUE(advanceAndWaitForReplies());
    askedCodes();
    ASSERT_TRUE(advanceAndWaitForReplies(5));
    EXPECT_EQ(askedCodes(), std::vector<std::string>{list->rows[2]->stock_code()});
}

} // namespace
} // namespace detailtest
