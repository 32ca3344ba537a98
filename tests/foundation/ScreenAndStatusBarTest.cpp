/*
 * Exercises the screen metrics, the status-bar values stored on a screen, and the one-button
 * alerts. The status-bar tests first install a main bundle whose Info says whether screens decide
 * the bar. If they do, a stored value reaches the shared StatusBar through the window's root
 * navigation controller and its top screen; if not, setting a value changes the shared bar
 * directly. The bar, the main bundle and the list of visible alerts are shared by the process, so
 * the tests put the bar and the alerts back before they end.
 */
#include "foundation/UIAlertController+UQ_Extend.h"
#include "foundation/UIScreen+UQ_Extend.h"
#include "foundation/UIViewController+UQ_StatusBarStyle.h"
#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/SystemAlertView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/TempAppHome.h"

#include <gtest/gtest.h>

using namespace platform::ui;

namespace {

// A screen of the app: it answers the status-bar questions with the values stored on it.
class StoredStatusBarScreen : public ViewController {
    APP_OBJECT(StoredStatusBarScreen, ViewController)
public:
    // Stored styles are plain integers, so the answer is cast to the enum; the tests below rely on
    // 0 being Default and 1 being LightContent.
    StatusBarStyle preferredStatusBarStyle() const override {
        return static_cast<StatusBarStyle>(UQ_StatusBarStyle::preferredStatusBarStyle(*this));
    }
    bool prefersStatusBarHidden() const override { return UQ_StatusBarStyle::prefersStatusBarHidden(*this); }
};

// The app's navigation controller: its top screen decides the status bar.
class TopDecidesNavigationController : public NavigationController {
    APP_OBJECT(TopDecidesNavigationController, NavigationController)
public:
    // The two overrides hand the question to a child screen. The style and the hidden flag are
    // asked separately, so both are needed for the top screen to decide both.
    std::shared_ptr<ViewController> childViewControllerForStatusBarStyle() const override {
        return UQ_StatusBarStyle::childViewControllerForStatusBarStyle(*this);
    }
    std::shared_ptr<ViewController> childViewControllerForStatusBarHidden() const override {
        return UQ_StatusBarStyle::childViewControllerForStatusBarHidden(*this);
    }
};

// A main bundle whose Info sets per-screen status-bar appearance, or leaves the key out.
class InfoBundle {
public:
    // Three states are possible: true, false, or no key at all when the optional is empty. The
    // main bundle path points into the folder this object holds, so a test keeps the object in a
    // local for its whole body.
    explicit InfoBundle(std::optional<bool> perScreen) {
        std::string entries;
        if (perScreen)
            entries = std::string("<key>UIViewControllerBasedStatusBarAppearance</key>") +
                      (*perScreen ? "<true/>" : "<false/>");
        platform::files::writeAtomically(folder_.path() + "/Info.plist",
                                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>" +
                                             entries + "</dict></plist>");
        platform::Bundle::setMainBundlePath(folder_.path());
    }

private:
    testsupport::TempFolder folder_;
};

} // namespace

TEST(ScreenMetrics, SizeSwapAndScale) {
    // The simulated screen is 375 by 667 points at scale 2; swapSize gives the same numbers with
    // width and height exchanged.
    EXPECT_EQ(UQ_Extend::size(), (platform::Size{375, 667}));
    EXPECT_EQ(UQ_Extend::swapSize(), (platform::Size{667, 375}));
    EXPECT_EQ(UQ_Extend::width(), 375);
    EXPECT_EQ(UQ_Extend::height(), 667);
    EXPECT_EQ(UQ_Extend::scale(), 2);
}

TEST(StatusBarStyle, TheTopScreenOfANavigationStackDecides) {
    InfoBundle info(std::nullopt);
    // A missing key counts as per-screen appearance, the same as an explicit true.
    EXPECT_TRUE(UQ_StatusBarStyle::statusBarAppearanceCheck());
    auto first = StoredStatusBarScreen::create();
    EXPECT_EQ(UQ_StatusBarStyle::uq_statusBarStyle(*first), 0);
    EXPECT_FALSE(UQ_StatusBarStyle::uq_statusBarHidden(*first));
    auto nav = TopDecidesNavigationController::create(first);
    EXPECT_EQ(UQ_StatusBarStyle::childViewControllerForStatusBarStyle(*nav), first);
    auto window = Window::create();
    // The chain has to be in place before values are set: the visible window leads to the
    // navigation controller, which leads to its top screen.
    window->setRootViewController(nav);
    window->makeKeyAndVisible();

    auto second = StoredStatusBarScreen::create();
    nav->pushViewController(second, false);
    // The second screen is on top now, so its new value shows in the shared bar with no further
    // call.
    UQ_StatusBarStyle::setUq_statusBarStyle(*second, 1);
    EXPECT_EQ(StatusBar::shared().style(), StatusBarStyle::LightContent);
    UQ_StatusBarStyle::setUq_statusBarHidden(*second, true);
    EXPECT_TRUE(StatusBar::shared().hidden());

    // Popping uncovers the first screen, whose stored values are still 0 and false, so the bar
    // falls back to them.
    nav->popViewControllerAnimated(false);
    EXPECT_EQ(StatusBar::shared().style(), StatusBarStyle::Default);
    EXPECT_FALSE(StatusBar::shared().hidden());
    EXPECT_EQ(UQ_StatusBarStyle::uq_statusBarStyle(*second), 1) << "the values stay with the screen";
    UQ_StatusBarStyle::uq_statusBarRestoreDefaults(*second);
    EXPECT_EQ(UQ_StatusBarStyle::uq_statusBarStyle(*second), 0);
    EXPECT_FALSE(UQ_StatusBarStyle::uq_statusBarHidden(*second));
}

TEST(StatusBarStyle, WithoutPerScreenAppearanceTheApplicationChangesAtOnce) {
    InfoBundle info(false);
    EXPECT_FALSE(UQ_StatusBarStyle::statusBarAppearanceCheck());
    auto screen = StoredStatusBarScreen::create();
    // This screen is in no window, so the change can't have come through a controller chain; the
    // setter reaches the shared bar itself.
    UQ_StatusBarStyle::setUq_statusBarStyle(*screen, 1);
    EXPECT_EQ(StatusBar::shared().style(), StatusBarStyle::LightContent);
    UQ_StatusBarStyle::setUq_statusBarHidden(*screen, true);
    EXPECT_TRUE(StatusBar::shared().hidden());
    // In this mode restoring resets the shared bar but leaves the stored style at 1, whereas in
    // per-screen mode it clears the stored values.
    UQ_StatusBarStyle::uq_statusBarRestoreDefaults(*screen);
    EXPECT_EQ(StatusBar::shared().style(), StatusBarStyle::Default);
    EXPECT_FALSE(StatusBar::shared().hidden());
    EXPECT_EQ(UQ_StatusBarStyle::uq_statusBarStyle(*screen), 1) << "the stored value is not consulted";
}

TEST(QuickAlerts, OneOkButtonAlerts) {
    // With no screen given, the alert is a SystemAlertView, found through the list of visible
    // alerts.
    UQ_Extend::uq_showAlert("Saved");
    auto alerts = SystemAlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title(), std::nullopt);
    EXPECT_EQ(alerts[0]->numberOfButtons(), 1);
    EXPECT_EQ(alerts[0]->buttonTitleAtIndex(0), "OK");
    // Dismissing takes the alert off the screen so that it doesn't outlast this part of the test.
    alerts[0]->dismissWithClickedButtonIndex(0, false);

    auto screen = ViewController::create();
    auto window = Window::create();
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    // With a screen given, the alert is presented on that screen as an AlertController, so the
    // screen is put in a visible window first.
    UQ_Extend::uq_showAlert("Sent", *screen);
    auto alert = std::dynamic_pointer_cast<AlertController>(screen->presentedViewController());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), "Sent");
    EXPECT_EQ(alert->title(), std::nullopt);
    EXPECT_EQ(alert->preferredStyle(), AlertControllerStyle::Alert);
    ASSERT_EQ(alert->actions().size(), 1u);
    EXPECT_EQ(alert->actions()[0]->title(), "OK");
}
