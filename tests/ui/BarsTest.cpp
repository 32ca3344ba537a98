#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Control.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationButton.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/NavigationTitleView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarButton.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/UpdateCycle.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/ScreenInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using namespace platform::ui;

namespace {

using Log = std::vector<std::string>;

struct TabDelegate : TabBarControllerDelegate {
    Log log;
    bool tabBarControllerShouldSelectViewController(TabBarController& tabs, ViewController&) override {
        log.push_back("should:" + std::to_string(tabs.selectedIndex()));
        return true;
    }
    void tabBarControllerDidSelectViewController(TabBarController& tabs, ViewController&) override {
        log.push_back("did:" + std::to_string(tabs.selectedIndex()));
    }
};

class BarsTest : public ::testing::Test {
protected:
    void show(const std::shared_ptr<ViewController>& root) {
        window = Window::create();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        UpdateCycle::run();
    }

    std::shared_ptr<Window> window;
};

} // namespace

TEST_F(BarsTest, ATapOnATabAsksAndTellsTheDelegateWhileCodeSelectsSilently) {
    auto tabs = TabBarController::create();
    auto a = ViewController::create(), b = ViewController::create();
    a->setTitle("A");
    b->setTitle("B");
    tabs->setViewControllers({a, b});
    auto delegate = std::make_shared<TabDelegate>();
    tabs->setDelegate(delegate);
    show(tabs);

    tabs->setSelectedIndex(1);
    tabs->setSelectedIndex(0);
    EXPECT_TRUE(delegate->log.empty());
    ASSERT_TRUE(drive::tapTab(*tabs, 1));
    EXPECT_EQ(delegate->log, (Log{"should:0", "did:1"}));
    EXPECT_EQ(tabs->selectedIndex(), 1);
    EXPECT_EQ(tabs->tabBar()->selectedItem(), b->tabBarItem());
    EXPECT_TRUE(tabs->tabBar()->buttonForItem(*b->tabBarItem())->selected());
    EXPECT_FALSE(drive::tapTab(*tabs, 2));
}

TEST_F(BarsTest, TabButtonsShareTheBarAndPlaceImageTitleAndBadge) {
    auto tabs = TabBarController::create();
    std::vector<std::shared_ptr<ViewController>> screens;
    for (int i = 0; i < 5; ++i) screens.push_back(ViewController::create());
    tabs->setViewControllers(screens);
    auto item = screens[2]->tabBarItem();
    item->setTitle("Trade");
    item->setImage(Image::withColor(Color::redColor(), {24, 24}));
    item->setImageInsets({-2, 0, 2, 0});
    item->setTitlePositionAdjustment({0, -4});
    item->setBadgeValue("3");
    auto bar = tabs->tabBar();
    bar->addSubview(View::create(Rect(0, 4, 375, 40))); // the app's own label over the bar
    show(tabs);

    auto button = bar->buttonForItem(*item);
    EXPECT_EQ(button->frame(), Rect(150, 0, 75, 49));
    EXPECT_EQ(button->imageFrame(), Rect(26, 3, 24, 24)); // 18.5 - 12 - 2 - 2, rounded
    Rect title = button->titleFrame();
    EXPECT_NEAR(title.midX(), 37.5, 0.01);
    EXPECT_EQ(title.maxY(), 49 - 2 - 4);
    EXPECT_FALSE(button->badgeFrame().isEmpty());
    EXPECT_EQ(bar->subviews().back()->frame(), Rect(0, 4, 375, 40)) << "added views stay above the buttons";
    EXPECT_EQ(item->itemView(), button) << "the item's view, where the app's badges go";
    EXPECT_EQ(button->className(), "UITabBarButton");

    ScopedScreenProfile notch(ScreenProfiles::iPhoneX());
    EXPECT_EQ(TabBar::barHeight(), 83);
}

TEST_F(BarsTest, BarItemsTakeTheirPlacesAndTapsReachTheirActions) {
    ScopedScreenProfile small(ScreenProfiles::iPhone5());
    auto root = ViewController::create();
    auto nav = NavigationController::create(root);
    Log log;
    auto custom = Control::create(Rect(0, 0, 40, 40));
    custom->addAction([&](Control&, const Event*) { log.push_back("custom"); }, ControlEventTouchUpInside);
    auto titled = BarButtonItem::createWithTitle("Edit", BarButtonItemStyle::Plain,
                                                 [&](BarButtonItem&) { log.push_back("edit"); });
    auto item = root->navigationItem();
    item->setRightBarButtonItems({BarButtonItem::fixedSpace(-16), BarButtonItem::createWithCustomView(custom)});
    item->setLeftBarButtonItem(titled);
    show(nav);

    EXPECT_EQ(custom->frame(), Rect(320 - 40, 2, 40, 40)) << "the negative space pulls the view to the edge";
    auto bar = nav->navigationBar();
    EXPECT_EQ(custom->superview(), bar);
    auto editButton = std::dynamic_pointer_cast<NavigationButton>(bar->viewForItem(*titled));
    ASSERT_TRUE(editButton);
    EXPECT_EQ(editButton->frame().origin.x, NavigationBar::edgeMargin(320));
    EXPECT_EQ(titled->itemView(), editButton);
    EXPECT_TRUE(drive::tapBarButtonItem(*item->rightBarButtonItems()[1]));
    EXPECT_TRUE(drive::tapBarButtonItem(*titled));
    EXPECT_EQ(log, (Log{"custom", "edit"}));

    titled->setEnabled(false);
    EXPECT_TRUE(drive::tapBarButtonItem(*titled));
    EXPECT_EQ(log.size(), 2u) << "a disabled item does nothing";

    // Replacing the items takes the old views out of the bar.
    item->setRightBarButtonItems({});
    UpdateCycle::run();
    EXPECT_FALSE(custom->superview());
}

TEST_F(BarsTest, OnANotchScreenTurnedOnItsSideTheItemsAndTheBackButtonKeepOutOfTheNotchsBand) {
    struct Case {
        ScreenProfile screen;
        double inset;
    };
    for (const Case& c : {Case{{896, 414, 3}, 44}, Case{{812, 375, 3}, 44}, Case{{667, 375, 2}, 0},
                          Case{ScreenProfiles::iPhoneX(), 0}}) {
        SCOPED_TRACE(c.screen.width);
        ScopedScreenProfile turned(c.screen);
        auto root = ViewController::create();
        auto nav = NavigationController::create(root);
        auto left = Control::create(Rect(0, 0, 40, 44));
        auto right = Control::create(Rect(0, 0, 44, 44));
        root->navigationItem()->setLeftBarButtonItem(BarButtonItem::createWithCustomView(left));
        root->navigationItem()->setRightBarButtonItem(BarButtonItem::createWithCustomView(right));
        auto pushed = ViewController::create();
        show(nav);
        const double margin = NavigationBar::edgeMargin(c.screen.width);
        EXPECT_EQ(left->frame().minX(), c.inset + margin);
        EXPECT_EQ(right->frame().maxX(), c.screen.width - c.inset - margin);
        nav->pushViewController(pushed, false);
        UpdateCycle::run();
        bool placed = false;
        for (const auto& v : nav->navigationBar()->subviews())
            if (auto back = std::dynamic_pointer_cast<NavigationButton>(v); back && !back->hidden()) {
                EXPECT_EQ(back->frame().minX(), c.inset + 8);
                placed = true;
            }
        EXPECT_TRUE(placed);
    }
}

TEST_F(BarsTest, GoingBackUsesTheLeftItemWhenThereIsOneElseTheBackButton) {
    auto tabs = TabBarController::create();
    auto root = ViewController::create(), second = ViewController::create(), third = ViewController::create();
    root->setTitle("Home");
    auto nav = NavigationController::create(root);
    tabs->setViewControllers({nav});
    show(tabs);
    EXPECT_FALSE(drive::goBack(window)) << "nothing to go back to";

    nav->pushViewController(second, true);
    nav->pushViewController(third, true);
    Log log;
    third->navigationItem()->setLeftBarButtonItem(
        BarButtonItem::createWithTitle("Close", BarButtonItemStyle::Plain, [&](BarButtonItem&) {
            log.push_back("left item");
            nav->popViewControllerAnimated(true);
        }));
    EXPECT_EQ(drive::visibleNavigationController(window), nav);
    ASSERT_TRUE(drive::goBack(window));
    EXPECT_EQ(log, (Log{"left item"}));
    EXPECT_EQ(nav->topViewController(), second);

    UpdateCycle::run();
    auto back = nav->navigationBar()->backButton();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->titleText(), "Home");
    ASSERT_TRUE(drive::goBack(window));
    EXPECT_EQ(nav->topViewController(), root);
    EXPECT_TRUE(nav->lastTransitionAnimated());

    // A stack presented over everything is the one going back.
    auto presentedRoot = ViewController::create();
    auto presented = NavigationController::create(presentedRoot);
    root->presentViewController(presented, false);
    presented->pushViewController(ViewController::create(), false);
    EXPECT_EQ(drive::visibleNavigationController(window), presented);
    ASSERT_TRUE(drive::goBack(window));
    EXPECT_EQ(presented->topViewController(), presentedRoot);
}

TEST_F(BarsTest, BarLookAndTitleFollowTheSettings) {
    auto root = ViewController::create();
    root->setTitle("Markets");
    auto nav = NavigationController::create(root);
    auto bar = nav->navigationBar();
    bar->setTranslucent(false);
    bar->setShadowImage(Image::withColor(Color::clearColor(), {0, 0}));
    TextAttributes attributes;
    attributes.font = Font::systemFont(18);
    bar->setTitleTextAttributes(attributes);
    show(nav);

    auto title = bar->titleLabel();
    EXPECT_EQ(title->text(), "Markets");
    EXPECT_NEAR(title->frame().midX(), 187.5, 0.5);
    auto titleView = View::create(Rect(0, 0, 100, 30));
    root->navigationItem()->setTitleView(titleView);
    UpdateCycle::run();
    EXPECT_TRUE(title->hidden());
    EXPECT_EQ(titleView->frame(), Rect(138, 7, 100, 30));
    EXPECT_EQ(titleView->superview(), bar);
}

TEST_F(BarsTest, AToolbarSharesItsRoomAmongFlexibleSpacesAndTapsReachItsItems) {
    auto root = ViewController::create();
    show(root);
    Log log;
    auto done = BarButtonItem::createWithTitle("完成", BarButtonItemStyle::Plain,
                                               [&](BarButtonItem&) { log.push_back("done"); });
    auto toolbar = Toolbar::create(Rect(0, 407, 375, 44));
    toolbar->setTintColor(Color::whiteColor());
    toolbar->setItems({BarButtonItem::createWithBarButtonSystemItem(BarButtonSystemItem::FlexibleSpace), done});
    root->view()->addSubview(toolbar);
    UpdateCycle::run();
    auto button = toolbar->viewForItem(*done);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->frame().maxX(), 375 - NavigationBar::edgeMargin(375)) << "pushed to the right edge";
    ASSERT_TRUE(drive::tapBarButtonItem(*done));
    EXPECT_EQ(log, (Log{"done"}));

    auto custom = View::create(Rect(0, 0, 30, 30));
    auto fixed = BarButtonItem::fixedSpace(20);
    toolbar->setItems({fixed, BarButtonItem::createWithCustomView(custom)});
    UpdateCycle::run();
    EXPECT_EQ(custom->frame(), Rect(NavigationBar::edgeMargin(375) + 20, 7, 30, 30));
    EXPECT_FALSE(button->superview()) << "the old item's button left the bar";
}
