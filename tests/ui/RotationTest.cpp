#include "platform/core/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/InterfaceRotation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/ScreenInput.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace platform;
using namespace platform::ui;

namespace {

using Log = std::vector<std::string>;

std::string sizeText(Size s) { return std::to_string(int(s.width)) + "x" + std::to_string(int(s.height)); }

// A screen with fixed orientation answers that logs its appearance and layout with its view's size.
class Turnable : public ViewController {
    APP_OBJECT(Turnable, ViewController)
public:
    std::string name;
    Log* log = nullptr;
    unsigned mask = InterfaceOrientationMaskPortrait;
    bool autorotates = false;
    InterfaceOrientation preferred = InterfaceOrientation::Portrait;

    bool shouldAutorotate() const override { return autorotates; }
    unsigned supportedInterfaceOrientations() const override { return mask; }
    InterfaceOrientation preferredInterfaceOrientationForPresentation() const override { return preferred; }
    void viewWillAppear(bool) override { note("willAppear"); }
    void viewDidAppear(bool) override { note("didAppear"); }
    void viewWillDisappear(bool) override { note("willDisappear"); }
    void viewDidDisappear(bool) override { note("didDisappear"); }
    void viewDidLayoutSubviews() override { note("layout"); }

private:
    void note(const std::string& what) {
        if (log) log->push_back(name + "." + what + " " + sizeText(view()->bounds().size));
    }
};

std::shared_ptr<Turnable> portraitScreen(const std::string& name, Log& log) {
    auto s = Turnable::create();
    s->name = name;
    s->log = &log;
    return s;
}

// Landscape right only, never autorotating: the landscape chart screen's answers.
std::shared_ptr<Turnable> landscapeScreen(const std::string& name, Log& log) {
    auto s = portraitScreen(name, log);
    s->mask = InterfaceOrientationMaskLandscapeRight;
    s->preferred = InterfaceOrientation::LandscapeRight;
    return s;
}

// The app's navigation controller lets the screen on top of its stack decide.
class ForwardingNavigation : public NavigationController {
    APP_OBJECT(ForwardingNavigation, NavigationController)
public:
    bool shouldAutorotate() const override { return true; }
    unsigned supportedInterfaceOrientations() const override {
        auto top = topViewController();
        return top ? top->supportedInterfaceOrientations() : InterfaceOrientationMaskPortrait;
    }
    InterfaceOrientation preferredInterfaceOrientationForPresentation() const override {
        auto top = topViewController();
        return top ? top->preferredInterfaceOrientationForPresentation() : InterfaceOrientation::Portrait;
    }
};

class RotationTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name :
             {kApplicationWillChangeStatusBarOrientationNotification,
              kApplicationDidChangeStatusBarOrientationNotification, kDeviceOrientationDidChangeNotification})
            tokens.push_back(
                NotificationCenter::defaultCenter().addObserverForName(name, [this, name](const Notification& n) {
                    ++posted[name];
                    if (auto* info = n.userInfo.dictionaryPtr())
                        if (auto it = info->find(kApplicationStatusBarOrientationUserInfoKey); it != info->end())
                            orientations[name].push_back(it->second.asInteger());
                }));
    }
    std::shared_ptr<Window> showInWindow(const std::shared_ptr<ViewController>& root) {
        window = Window::create();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
        return window;
    }
    int count(const char* name) { return posted[name]; }

    std::vector<std::shared_ptr<ObserverToken>> tokens;
    std::map<std::string, int> posted;
    std::map<std::string, std::vector<int64_t>> orientations;
    std::shared_ptr<Window> window;
};

TEST_F(RotationTest, ALandscapeOnlyScreenPresentedFromPortraitTurnsTheInterfaceAndItsDismissalTurnsItBack) {
    Log log;
    auto portrait = portraitScreen("portrait", log);
    auto nav = ForwardingNavigation::create(portrait);
    showInWindow(nav);
    log.clear();

    auto landscape = landscapeScreen("landscape", log);
    portrait->presentViewController(landscape, false);

    EXPECT_EQ(Screen::main().bounds(), Rect(0, 0, 667, 375));
    EXPECT_EQ(window->frame(), Rect(0, 0, 667, 375));
    EXPECT_EQ(landscape->view()->bounds(), Rect(0, 0, 667, 375));
    EXPECT_EQ(Application::shared()->statusBarOrientation(), InterfaceOrientation::LandscapeRight);
    EXPECT_EQ(InterfaceRotation::shared()->deviceOrientation(), Orientation::LandscapeLeft);
    window->layoutIfNeeded();
    // The covered screen keeps its portrait size; the presented one appears and is laid out in landscape.
    const Log presented = {"portrait.willDisappear 375x667", "landscape.willAppear 667x375",
                           "landscape.didAppear 667x375", "portrait.didDisappear 375x667", "landscape.layout 667x375"};
    EXPECT_EQ(log, presented);
    EXPECT_EQ(count(kApplicationWillChangeStatusBarOrientationNotification), 1);
    EXPECT_EQ(count(kApplicationDidChangeStatusBarOrientationNotification), 1);
    EXPECT_EQ(count(kDeviceOrientationDidChangeNotification), 1);
    EXPECT_EQ(orientations[kApplicationWillChangeStatusBarOrientationNotification], std::vector<int64_t>{3});
    EXPECT_EQ(orientations[kApplicationDidChangeStatusBarOrientationNotification], std::vector<int64_t>{1});

    log.clear();
    landscape->dismissViewControllerAnimated(false);
    window->layoutIfNeeded();
    EXPECT_EQ(Screen::main().bounds(), Rect(0, 0, 375, 667));
    EXPECT_EQ(window->frame(), Rect(0, 0, 375, 667));
    EXPECT_EQ(portrait->view()->bounds().size, (Size{375, 667}));
    EXPECT_EQ(Application::shared()->statusBarOrientation(), InterfaceOrientation::Portrait);
    // The interface turns back after the presented screen's will-disappear and before the portrait one appears.
    const Log dismissed = {"landscape.willDisappear 667x375", "portrait.willAppear 375x667",
                           "landscape.didDisappear 667x375", "portrait.didAppear 375x667"};
    EXPECT_EQ(log, dismissed);
    EXPECT_EQ(count(kApplicationWillChangeStatusBarOrientationNotification), 2);
    EXPECT_EQ(count(kApplicationDidChangeStatusBarOrientationNotification), 2);
    EXPECT_EQ(count(kDeviceOrientationDidChangeNotification), 2);
}

TEST_F(RotationTest, APresentedScreenThatSupportsTheCurrentOrientationTurnsNothing) {
    Log log;
    showInWindow(ForwardingNavigation::create(portraitScreen("root", log)));
    auto any = portraitScreen("any", log);
    any->mask = InterfaceOrientationMaskAllButUpsideDown;
    window->rootViewController()->presentViewController(any, false);
    EXPECT_EQ(Screen::main().bounds(), Rect(0, 0, 375, 667));
    EXPECT_EQ(count(kApplicationWillChangeStatusBarOrientationNotification), 0);
}

TEST_F(RotationTest, TheAppsNavigationControllerTurnsByItsTopScreensAnswers) {
    Log log;
    auto root = portraitScreen("root", log);
    auto nav = ForwardingNavigation::create(root);
    showInWindow(nav);

    // A portrait-only screen on top: the device turns, the interface stays.
    drive::turnDevice(Orientation::LandscapeLeft);
    EXPECT_EQ(count(kDeviceOrientationDidChangeNotification), 1);
    EXPECT_EQ(Screen::main().bounds(), Rect(0, 0, 375, 667));
    EXPECT_EQ(Application::shared()->statusBarOrientation(), InterfaceOrientation::Portrait);

    // A screen that supports landscape comes on top; asking to follow the device turns the interface.
    auto chart = portraitScreen("chart", log);
    chart->mask = InterfaceOrientationMaskAllButUpsideDown;
    nav->pushViewController(chart, false);
    ViewController::attemptRotationToDeviceOrientation();
    EXPECT_EQ(Screen::main().bounds(), Rect(0, 0, 667, 375));
    EXPECT_EQ(chart->view()->bounds().size, (Size{667, 375}));
    EXPECT_EQ(count(kApplicationDidChangeStatusBarOrientationNotification), 1);
    EXPECT_EQ(count(kDeviceOrientationDidChangeNotification), 1); // the device was there already

    // The device turns back while it is on top: the interface follows at once.
    drive::turnDevice(Orientation::Portrait);
    EXPECT_EQ(Screen::main().bounds(), Rect(0, 0, 375, 667));
    EXPECT_EQ(count(kApplicationDidChangeStatusBarOrientationNotification), 2);
}

// A device held on its side: a portrait-only screen presented over the root turns the interface upright, and its
// dismissal turns the interface back to the side the device is held, whether the root turns with the device or was
// only shown on its side (an app started so); a presentation that turned nothing turns nothing back.
TEST_F(RotationTest, AfterAPortraitOnlyScreenClosesTheInterfaceTurnsBackToWhereItWas) {
    for (const bool autorotatingRoot : {true, false}) {
        SCOPED_TRACE(autorotatingRoot ? "a root that turns with the device" : "a portrait root shown on its side");
        ScopedScreenProfile side{{667, 375, 2, Orientation::LandscapeLeft}};
        Log log;
        auto root = portraitScreen("root", log);
        root->mask = autorotatingRoot ? InterfaceOrientationMaskAllButUpsideDown : InterfaceOrientationMaskPortrait;
        root->autorotates = autorotatingRoot;
        showInWindow(root);
        ASSERT_EQ(Screen::main().bounds(), Rect(0, 0, 667, 375));
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            auto search = portraitScreen("search", log);
            root->presentViewController(search, false);
            EXPECT_EQ(Screen::main().bounds(), Rect(0, 0, 375, 667));
            EXPECT_EQ(search->view()->bounds().size, (Size{375, 667}));
            search->dismissViewControllerAnimated(false);
            window->layoutIfNeeded();
            EXPECT_EQ(Screen::main().bounds(), Rect(0, 0, 667, 375));
            EXPECT_EQ(root->view()->bounds().size, (Size{667, 375}));
            EXPECT_EQ(Application::shared()->statusBarOrientation(), InterfaceOrientation::LandscapeRight);
        }
        window->setHidden(true);
    }

    Log log;
    auto root = portraitScreen("root", log);
    showInWindow(root);
    auto any = portraitScreen("any", log);
    any->mask = InterfaceOrientationMaskAllButUpsideDown;
    root->presentViewController(any, false);
    const int turns = count(kApplicationWillChangeStatusBarOrientationNotification);
    any->dismissViewControllerAnimated(false);
    EXPECT_EQ(Screen::main().bounds(), Rect(0, 0, 375, 667));
    EXPECT_EQ(count(kApplicationWillChangeStatusBarOrientationNotification), turns);
}

} // namespace
