/*
 * Drives a page controller with three pages inside a window and reads back what it shows and
 * reports. The fixture registers one page class, lists it three times with a different value for
 * each, and loads the view; a recorder notes the delegate calls and a vector notes the set-up
 * calls. The tests then select by tap, by code and by dragging, and compare these records with the
 * scroll offset and the menu. Loading already enters a page, so tests that go on from there clear
 * the log first.
 */
#include "platform/ui/PageController.h"
#include "platform/core/Clock.h"
#include "platform/ui/PageMenuItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"
#include "support/ScopedClasses.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform;
using namespace platform::ui;

namespace {

// A page that keeps the value its set-up gave it.
class PageControllerTestPage : public ViewController {
    APP_OBJECT(PageControllerTestPage, ViewController)
public:
    std::string funType;

protected:
    PageControllerTestPage() = default;
};

// Will and did calls share one list so that their order can be compared; progress values are kept
// apart.
struct Recorder : PageControllerDelegate {
    std::vector<std::string> log;
    std::vector<double> progress;
    void pageControllerWillEnterViewController(PageController&, ViewController& page, const Value& info) override {
        log.push_back("will " + std::to_string(info["index"].asInteger()) + " " + name(page));
    }
    void pageControllerDidEnterViewController(PageController&, ViewController& page, const Value& info) override {
        log.push_back("did " + std::to_string(info["index"].asInteger()) + " " + name(page));
    }
    void pageControllerSlideMenuAtProgress(PageController&, double p) override { progress.push_back(p); }
    // Gives the value the set-up stored, so a log entry shows which of the three pages of the same
    // class was entered; another type of page gives its class name.
    static std::string name(ViewController& page) {
        auto* test = dynamic_cast<PageControllerTestPage*>(&page);
        return test ? test->funType : page.className();
    }
};

class PageControllerTest : public testing::Test {
protected:
    void SetUp() override {
        // The controller is given its pages as class names, so the name has to be registered
        // before a page is made.
        classes.add("PageControllerTestPage",
                    [] { return std::static_pointer_cast<Object>(PageControllerTestPage::create()); });
        window = Window::create(Rect(0, 0, 375, 667));
        window->makeKeyAndVisible();
        pages = PageController::create();
        pages->viewControllerClasses = {"PageControllerTestPage", "PageControllerTestPage", "PageControllerTestPage"};
        pages->titles = {"一", "二", "三"};
        pages->keys = {"reqFunType", "reqFunType", "reqFunType"};
        pages->values = {"S1", "N1", "N3"};
        pages->pageSetUp = [this](ViewController& page, const std::string& key, const std::string& value) {
            setUps.push_back(key);
            // The value reaches the log through this field: page 2 gets "N3" here and is then
            // reported as "will 2 N3".
            if (auto* test = dynamic_cast<PageControllerTestPage*>(&page)) test->funType = value;
        };
        pages->menuHeight = 59;
        pages->menuItemWidth = 78;
        pages->titleSizeNormal = pages->titleSizeSelected = 16;
        pages->titleColorNormal = [] { return Color::grayColor(); };
        // Reads the fixture's field at each call, so a test can change the colour after set-up.
        pages->titleColorSelected = [this] { return selected; };
        pages->setDelegate(recorder);
        pages->setSelectIndex(7); // before the view: kept for the first load, past the last
        pages->view()->setFrame(Rect(0, 0, 375, 618));
        window->addSubview(pages->view());
        window->layoutIfNeeded();
    }
    std::shared_ptr<PageMenuItem> item(int64_t i) const {
        return std::dynamic_pointer_cast<PageMenuItem>(
            pages->menuView()->viewWithTag(PageController::kMenuItemTagOffset + i));
    }

    // Members are destroyed in reverse order, so the controller and window go before the clock and
    // the class registration declared here.
    testsupport::ScopedClasses classes;
    TestClock clock;
    std::shared_ptr<Window> window;
    std::shared_ptr<PageController> pages;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::vector<std::string> setUps;
    Color selected = Color::redColor();
};

} // namespace

TEST_F(PageControllerTest, PagesAreMadeWhenShownWithTheirValueAndAnIndexPastTheLastShowsTheLast) {
    // The fixture asked for 7; with three pages that becomes 2.
    EXPECT_EQ(pages->selectIndex(), 2);
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"will 2 N3", "did 2 N3"}));
    EXPECT_EQ(setUps, std::vector<std::string>{"reqFunType"});
    // Only the page shown has been made, which is also why one set-up call was noted.
    EXPECT_FALSE(pages->pageAtIndex(0));
    // The pages get what the menu leaves: 618 - 59 = 559 points of height.
    EXPECT_EQ(pages->scrollView()->frame(), Rect(0, 59, 375, 559));
    // Page 2 starts two page widths in: 2 × 375 = 750.
    EXPECT_EQ(pages->scrollView()->contentOffset(), Point(750, 0));
    EXPECT_EQ(pages->currentViewController()->view()->frame(), Rect(750, 0, 375, 559));
    // The menu: 78-point titles at 16 points, the selected one in the selected colour.
    EXPECT_EQ(pages->menuView()->frame(), Rect(0, 0, 375, 59));
    for (int64_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(item(i));
        EXPECT_EQ(item(i)->frame(), Rect(78.0 * double(i), 0, 78, 59));
        EXPECT_EQ(item(i)->font().pointSize(), 16);
        EXPECT_EQ(item(i)->selected(), i == 2);
    }
    EXPECT_EQ(item(2)->textColor(), Color::redColor());
    EXPECT_EQ(item(0)->textColor(), Color::grayColor());
    // Colours are asked for again when the menu is coloured again.
    selected = Color::blueColor();
    pages->menuView()->updateTitleColors();
    EXPECT_EQ(item(2)->textColor(), Color::blueColor());
}

TEST_F(PageControllerTest, ATitleTappedOrCodeSelectsWithoutProgressAndAReloadStartsAfresh) {
    recorder->log.clear();
    ASSERT_TRUE(drive::tap(*item(0)));
    EXPECT_EQ(pages->selectIndex(), 0);
    EXPECT_EQ(pages->scrollView()->contentOffset(), Point(0, 0));
    EXPECT_TRUE(item(0)->selected());
    pages->setSelectIndex(2); // already made: entered again, not made again
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"will 0 S1", "did 0 S1", "will 2 N3", "did 2 N3"}));
    // One call for page 2 at loading and one for page 0 at the tap; going back to page 2 adds
    // none.
    EXPECT_EQ(setUps.size(), 2u);
    EXPECT_TRUE(recorder->progress.empty());

    // Fewer pages: the old ones go, the selection stays on the last.
    auto old = pages->pageAtIndex(2);
    // Only classes and titles are shortened; keys and values keep three entries. The pointer taken
    // above keeps the old page alive so that its parent can be checked after the reload.
    pages->viewControllerClasses.pop_back();
    pages->titles.pop_back();
    recorder->log.clear();
    pages->reloadData();
    EXPECT_EQ(pages->selectIndex(), 1);
    EXPECT_FALSE(old->parentViewController());
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"will 1 N1", "did 1 N1"}));
    EXPECT_EQ(pages->menuView()->items().size(), 2u);
    EXPECT_TRUE(item(1)->selected());
    // Two pages of 375 points.
    EXPECT_EQ(pages->scrollView()->contentSize().width, 750);
}

TEST_F(PageControllerTest, DraggingThePagesReportsProgressAndEntersWhereTheyStop) {
    recorder->log.clear();
    // The offset starts at 750 and a delta of -260 takes it to 490, about 1.3 pages, so page 1 is
    // the nearest place to stop.
    ASSERT_TRUE(drive::dragScrollView(*pages->scrollView(), {-260, 0}, false));
    clock.advance(1);
    ASSERT_FALSE(recorder->progress.empty());
    EXPECT_LT(recorder->progress.back(), 2);
    EXPECT_GE(recorder->progress.back(), 1);
    // Progress counts in pages, here from 2 down to 1; the small margin allows for floating-point
    // rounding.
    for (double p : recorder->progress) EXPECT_GE(p, 1 - 1e-9);
    EXPECT_EQ(pages->selectIndex(), 1);
    EXPECT_EQ(pages->scrollView()->contentOffset(), Point(375, 0));
    EXPECT_TRUE(item(1)->selected());
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"will 1 N1", "did 1 N1"}));
}
