/*
 * Checks the detail screen from the side of the list that opened it: what it is handed, who
 * answers its back button, and which screen a step to a neighbouring stock brings up. The fixture
 * puts a counting list at the root of a navigation controller in a visible window, and detail
 * screens are pushed above it. The stepping test calls the shared handler directly, without a
 * gesture, and reads the outcome from the navigation stack.
 */
#include "platform/core/Bundle.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "shell/NUV_BaseViewController.h"
#include "shell/NUV_FSKLineVerViewControllerDelegate.h"
#include "shell/NUV_ViewCommonCaseHandler.h"
#include "shell/StockChartScreen.h"
#include "stock_detail/NUV_FSKLineVerViewController.h"

#include "quote.pb.h"

#include "support/SourcePaths.h"
#include <gtest/gtest.h>

namespace {

using Row = NUV_ViewCommonCaseHandler::Row;
using Entry = NUV_ViewCommonCaseHandler::Entry;

// A list screen that opened detail screens: it counts the back calls they hand it.
class ListScreen : public NUV_BaseViewController, public NUV_FSKLineVerViewControllerDelegate {
    APP_OBJECT(ListScreen, NUV_BaseViewController)
public:
    int backs = 0;
    // Answering true makes the detail screen pass its back button here; since navItemClickBack
    // only counts, the detail screen then stays on top.
    bool respondsToNavItemClickBack() const override { return true; }
    void navItemClickBack() override { ++backs; }

protected:
    ListScreen() = default;
};

// Each call makes a new object and rows compare by pointer, so two records with the same code are
// not equal.
Row record(const char* code, int market) {
    auto r = std::make_shared<protobuf::stock_details_data>();
    r->set_stock_code(code);
    r->set_marketid(market);
    return r;
}

class DetailStandInTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        list = ListScreen::create();
        navigation = platform::ui::NavigationController::create(list);
        window = platform::ui::Window::create();
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        platform::RunLoop::main().runOnce();
    }
    void TearDown() override { window->setHidden(true); }
    std::shared_ptr<NUV_FSKLineVerViewController> openDetail(const Row& row, platform::IndexPath at) {
        // Made by class name through the registry; the cast gives null if what comes back is not a
        // detail screen.
        auto detail = std::dynamic_pointer_cast<NUV_FSKLineVerViewController>(
            platform::ClassRegistry::create("NUV_FSKLineVerViewController"));
        EXPECT_TRUE(detail);
        navigation->pushViewController(detail, false);
        detail->setReqStockData(row);
        detail->setFsKLineVerDelegate(list);
        detail->setIndexPath(at);
        // Lets work queued by the push and the setters run before the test looks at the screen.
        platform::RunLoop::main().runOnce();
        return detail;
    }
    // Null when the top screen is not a detail screen, for instance when only the list is left.
    std::shared_ptr<NUV_FSKLineVerViewController> top() const {
        return std::dynamic_pointer_cast<NUV_FSKLineVerViewController>(navigation->topViewController());
    }

    std::shared_ptr<ListScreen> list;
    std::shared_ptr<platform::ui::NavigationController> navigation;
    std::shared_ptr<platform::ui::Window> window;
};

} // namespace

TEST_F(DetailStandInTest, TheDetailScreenTakesWhatItsOpenersHandItAndLeavesBackToTheList) {
    auto row = record("600000", 2);
    auto detail = openDetail(row, platform::IndexPath::forRow(4, 1));
    EXPECT_EQ(detail->reqStockData(), row);
    EXPECT_EQ(detail->code(), "600000");
    EXPECT_EQ(detail->marketId(), 2);
    EXPECT_EQ(detail->fsKLineVerDelegate(), list);
    EXPECT_EQ(detail->indexPath(), platform::IndexPath::forRow(4, 1));

    // The router's seam: a code-list row, then a switch of stock.
    StockChartScreen& seam = *detail;
    // This overload takes a dictionary instead of a record, yet code() and marketId() must answer
    // the same way for both.
    seam.setReqStockData(platform::Value::dictionary({{"code", "000001"}, {"marketId", 1}}));
    EXPECT_EQ(detail->code(), "000001");
    EXPECT_EQ(detail->marketId(), 1);
    seam.setCode("399001", 1);
    EXPECT_EQ(detail->code(), "399001");

    // The list handles the back button; without such a delegate the screen pops itself.
    detail->navItemClickBack(nullptr);
    EXPECT_EQ(list->backs, 1);
    EXPECT_EQ(top(), detail);
    // An empty weak pointer stands for having no delegate, which leaves the screen to pop itself.
    detail->setFsKLineVerDelegate(std::weak_ptr<NUV_FSKLineVerViewControllerDelegate>());
    detail->navItemClickBack(nullptr);
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(navigation->topViewController(), list);
}

TEST_F(DetailStandInTest, SwipingStepsToTheNeighbouringRecordOfTheOpeningList) {
    const Row a = record("600000", 2), b = record("600004", 2), c = record("000001", 1), d = record("000002", 1);
    // A flat list with a placeholder row, and a list of sections.
    const std::vector<Entry> flat = {a, Row(), b, c};
    // In the braced paths below the section comes first, the reverse of forRow(row, section): {1,
    // 0} is c, the first row of the second section. Stepping back from there opens nothing,
    // because a step does not cross into the section before.
    const std::vector<Entry> sections = {std::vector<Row>{a, b}, std::vector<Row>{c, d}};
    struct Case {
        const char* name;
        const std::vector<Entry>* source;
        Row current;
        platform::IndexPath at;
        // False steps to the next row and true to the previous one: from b at {0, 2} false opens c
        // at {0, 3}, while true meets the placeholder at {0, 1} and stops there without going on
        // to a.
        bool direction;
        Row opens; // null: nothing happens
        platform::IndexPath newAt;
    } cases[] = {
        {"next in a flat list", &flat, b, {0, 2}, false, c, {0, 3}},
        {"previous is a placeholder", &flat, b, {0, 2}, true, nullptr, {}},
        {"past the end", &flat, c, {0, 3}, false, nullptr, {}},
        {"previous in a section", &sections, d, {1, 1}, true, c, {1, 0}},
        {"before a section's start", &sections, c, {1, 0}, true, nullptr, {}},
        {"not in the list", &flat, d, {0, 0}, false, nullptr, {}},
    };
    for (const auto& cs : cases) {
        SCOPED_TRACE(cs.name);
        // Drops the detail screen of the case before, so that the count of two below covers this
        // case alone.
        navigation->setViewControllers({list}, false);
        auto detail = openDetail(cs.current, cs.at);
        NUV_ViewCommonCaseHandler::viewController(list, *cs.source, cs.current, cs.direction, cs.at);
        platform::RunLoop::main().runOnce();
        // The count is two whether or not a step happened, so the checks after it tell the cases
        // apart by which object is on top.
        ASSERT_EQ(navigation->viewControllers().size(), 2u) << "the detail screen is replaced, not stacked";
        if (!cs.opens) {
            EXPECT_EQ(top(), detail);
            continue;
        }
        ASSERT_TRUE(top());
        EXPECT_NE(top(), detail);
        EXPECT_EQ(top()->reqStockData(), cs.opens);
        EXPECT_EQ(top()->indexPath(), cs.newAt);
        // The new screen keeps the list as its delegate, so back from it still reaches the list.
        EXPECT_EQ(top()->fsKLineVerDelegate(), list);
    }
}
