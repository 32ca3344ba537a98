#include "platform/ui/ViewController.h"
#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include "support/TempAppHome.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform;
using namespace platform::ui;

namespace {

using Log = std::vector<std::string>;

// A screen that writes its life cycle into a shared log as "name.event".
class Recorder : public ViewController {
    APP_OBJECT(Recorder, ViewController)

public:
    template <class T = Recorder>
    static std::shared_ptr<T> make(const std::string& name, Log& log) {
        return T::create(name, log);
    }
    void initWithNibName(const std::optional<std::string>& nib, const std::shared_ptr<Bundle>& bundle) override {
        ViewController::initWithNibName(nib, bundle);
        add("init");
    }
    void viewDidLoad() override { add("load"); }
    void viewWillAppear(bool) override { add("willAppear"); }
    void viewDidAppear(bool) override { add("didAppear"); }
    void viewWillDisappear(bool) override { add("willDisappear"); }
    void viewDidDisappear(bool) override { add("didDisappear"); }
    void willMoveToParentViewController(ViewController* parent) override { add(parent ? "willMove" : "willMove(nil)"); }
    void didMoveToParentViewController(ViewController* parent) override { add(parent ? "didMove" : "didMove(nil)"); }
    StatusBarStyle preferredStatusBarStyle() const override { return style; }

    StatusBarStyle style = StatusBarStyle::Default;

protected:
    Recorder() = default;
    // create(name, log): the screen logs under its name from its first initialiser on.
    void init(const std::string& name, Log& log) {
        name_ = name;
        log_ = &log;
        ViewController::init();
    }

private:
    void add(const std::string& event) { log_->push_back(name_ + "." + event); }
    std::string name_;
    Log* log_ = nullptr;
};

// Only the appearance callbacks, in order.
Log appearances(const Log& log) {
    Log out;
    for (auto& e : log)
        if (e.find("ppear") != std::string::npos || e.find(".load") != std::string::npos) out.push_back(e);
    return out;
}

// A launch screen that makes the main screen the root from its viewDidLoad.
class HandingOver : public Recorder {
    APP_OBJECT(HandingOver, Recorder)
public:
    std::weak_ptr<Window> window;
    std::shared_ptr<ViewController> next;
    void viewDidLoad() override {
        Recorder::viewDidLoad();
        if (auto w = window.lock()) w->setRootViewController(next);
    }

protected:
    HandingOver() = default;
};

class ViewControllerTest : public ::testing::Test {
protected:
    std::shared_ptr<Window> showWindowWith(const std::shared_ptr<ViewController>& root) {
        window = Window::create();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        return window;
    }

    Log log;
    std::shared_ptr<Window> window;
};

} // namespace

TEST_F(ViewControllerTest, ViewIsMadeOnFirstUseAndLoadsOnce) {
    auto a = Recorder::make("a", log);
    EXPECT_EQ(log, (Log{"a.init"}));
    EXPECT_FALSE(a->isViewLoaded());
    auto view = a->view();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->frame(), Screen::main().bounds());
    EXPECT_EQ(a->view(), view);
    EXPECT_EQ(log, (Log{"a.init", "a.load"}));
    EXPECT_EQ(view->viewController().get(), a.get());
    EXPECT_EQ(view->nextResponder().get(), a.get());
}

TEST_F(ViewControllerTest, WindowRootAppearsWhenShownAndRootChangeLetsTheOldOneLeaveFirst) {
    auto a = Recorder::make("a", log), b = Recorder::make("b", log);
    window = Window::create();
    window->setRootViewController(a);
    EXPECT_EQ(appearances(log), (Log{"a.load"})) << "a hidden window shows nothing";
    window->makeKeyAndVisible();
    EXPECT_EQ(appearances(log), (Log{"a.load", "a.willAppear", "a.didAppear"}));
    EXPECT_EQ(a->view()->superview(), window);

    log.clear();
    window->setRootViewController(b);
    EXPECT_EQ(log, (Log{"a.willDisappear", "a.didDisappear", "b.load", "b.willAppear", "b.didAppear"}));
    EXPECT_FALSE(a->view()->superview());
    EXPECT_EQ(window->subviews().front(), b->view());

    log.clear();
    window->setHidden(true);
    EXPECT_EQ(log, (Log{"b.willDisappear", "b.didDisappear"}));
}

TEST_F(ViewControllerTest, ARootThatHandsOverWhileItsViewLoadsLeavesOnlyTheNewRoot) {
    auto launch = Recorder::make<HandingOver>("launch", log);
    auto main = Recorder::make("main", log);
    window = Window::create();
    launch->window = window;
    launch->next = main;
    window->setRootViewController(launch);
    window->makeKeyAndVisible();
    EXPECT_EQ(window->rootViewController(), main);
    EXPECT_EQ(window->subviews(), (std::vector<std::shared_ptr<View>>{main->view()}));
    EXPECT_FALSE(launch->view()->superview());
    EXPECT_EQ(appearances(log), (Log{"launch.load", "main.load", "main.willAppear", "main.didAppear"}));
}

TEST_F(ViewControllerTest, PushPopAndPopToRootFollowTheToolkitOrder) {
    auto a = Recorder::make("a", log), b = Recorder::make("b", log), c = Recorder::make("c", log);
    auto nav = NavigationController::create(a);
    showWindowWith(nav);
    EXPECT_EQ(log,
              (Log{"a.init", "b.init", "c.init", "a.willMove", "a.didMove", "a.load", "a.willAppear", "a.didAppear"}));

    struct Case {
        const char* what;
        std::function<void()> act;
        Log expected;
    };
    std::vector<Case> cases = {
        {"push",
         [&] { nav->pushViewController(b, true); },
         {"b.willMove", "b.load", "a.willDisappear", "b.willAppear", "a.didDisappear", "b.didAppear", "b.didMove"}},
        {"push again",
         [&] { nav->pushViewController(c, false); },
         {"c.willMove", "c.load", "b.willDisappear", "c.willAppear", "b.didDisappear", "c.didAppear", "c.didMove"}},
        {"pop",
         [&] { nav->popViewControllerAnimated(true); },
         {"c.willMove(nil)", "c.willDisappear", "b.willAppear", "c.didDisappear", "b.didAppear", "c.didMove(nil)"}},
        {"push the popped one",
         [&] { nav->pushViewController(c, true); },
         {"c.willMove", "b.willDisappear", "c.willAppear", "b.didDisappear", "c.didAppear", "c.didMove"}},
        // The screen in the middle was not on screen: it only leaves the stack.
        {"pop to root",
         [&] { nav->popToRootViewControllerAnimated(true); },
         {"b.willMove(nil)", "c.willMove(nil)", "c.willDisappear", "a.willAppear", "c.didDisappear", "a.didAppear",
          "b.didMove(nil)", "c.didMove(nil)"}},
        {"set the stack",
         [&] {
             nav->setViewControllers({a, b, c}, false);
         },
         {"b.willMove", "c.willMove", "a.willDisappear", "c.willAppear", "a.didDisappear", "c.didAppear", "b.didMove",
          "c.didMove"}},
    };
    for (auto& c : cases) {
        log.clear();
        c.act();
        EXPECT_EQ(log, c.expected) << c.what;
    }
    EXPECT_TRUE(nav->lastTransitionAnimated() == false);
    EXPECT_EQ(nav->viewControllers().size(), 3u);
    EXPECT_EQ(b->navigationController(), nav);
    EXPECT_EQ(a->view()->superview(), nullptr) << "only the top screen's view is in the stack's view";
    EXPECT_EQ(c->view()->superview(), nav->view());
}

TEST_F(ViewControllerTest, StackEdgeCasesChangeNothing) {
    auto a = Recorder::make("a", log), b = Recorder::make("b", log);
    auto nav = NavigationController::create(a);
    auto otherNav = NavigationController::create(b);
    showWindowWith(nav);
    log.clear();
    EXPECT_EQ(nav->popViewControllerAnimated(true), nullptr);
    EXPECT_TRUE(nav->popToRootViewControllerAnimated(true).empty());
    nav->pushViewController(a, true); // already in the stack
    nav->pushViewController(otherNav, true);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_TRUE(nav->popToViewController(b.get(), true).empty());
}

TEST_F(ViewControllerTest, TabSwitchShowsTheNewTabBeforeTheOldOneLeaves) {
    auto a = Recorder::make("a", log), b = Recorder::make("b", log), c = Recorder::make("c", log);
    auto tabs = TabBarController::create();
    auto navB = NavigationController::create(b);
    tabs->setViewControllers({a, navB, c});
    showWindowWith(tabs);
    EXPECT_EQ(appearances(log), (Log{"a.load", "a.willAppear", "a.didAppear"}));
    EXPECT_FALSE(b->isViewLoaded()) << "unselected tabs stay unloaded";

    log.clear();
    tabs->setSelectedIndex(1);
    EXPECT_EQ(appearances(log), (Log{"b.load", "b.willAppear", "a.willDisappear", "a.didDisappear", "b.didAppear"}));
    log.clear();
    tabs->setSelectedViewController(c);
    EXPECT_EQ(appearances(log), (Log{"c.load", "c.willAppear", "b.willDisappear", "b.didDisappear", "c.didAppear"}));
    log.clear();
    for (int64_t bad : {int64_t(-1), int64_t(3), TabBarController::kNotFound}) tabs->setSelectedIndex(bad);
    tabs->setSelectedIndex(2);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(tabs->selectedIndex(), 2);
    EXPECT_EQ(b->tabBarController(), tabs);
    EXPECT_EQ(TabBarController::create()->selectedIndex(), TabBarController::kNotFound);
}

namespace {
struct TabDelegate : TabBarControllerDelegate {
    Log* log = nullptr;
    bool allow = true;
    bool tabBarControllerShouldSelectViewController(TabBarController& tabs, ViewController&) override {
        log->push_back("should:" + std::to_string(tabs.selectedIndex()));
        return allow;
    }
    void tabBarControllerDidSelectViewController(TabBarController& tabs, ViewController&) override {
        log->push_back("did:" + std::to_string(tabs.selectedIndex()));
    }
};
} // namespace

TEST_F(ViewControllerTest, OnlyAUserTapAsksAndTellsTheTabDelegate) {
    auto a = Recorder::make("a", log), b = Recorder::make("b", log), c = Recorder::make("c", log);
    auto tabs = TabBarController::create();
    auto navA = NavigationController::create(a);
    tabs->setViewControllers({navA, b});
    auto delegate = std::make_shared<TabDelegate>();
    delegate->log = &log;
    tabs->setDelegate(delegate);
    showWindowWith(tabs);
    navA->pushViewController(c, false);

    log.clear();
    tabs->setSelectedIndex(1);
    tabs->setSelectedIndex(0);
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](auto& e) { return e.rfind("should", 0) == 0 || e.rfind("did:", 0) == 0; }),
              0);

    log.clear();
    tabs->selectByUser(1);
    EXPECT_EQ(log, (Log{"should:0", "b.willAppear", "c.willDisappear", "c.didDisappear", "b.didAppear", "did:1"}));

    log.clear();
    delegate->allow = false;
    tabs->selectByUser(0);
    EXPECT_EQ(log, (Log{"should:1"}));
    EXPECT_EQ(tabs->selectedIndex(), 1);

    // A tap on the selected tab takes its stack back to its root.
    delegate->allow = true;
    tabs->selectByUser(0);
    log.clear();
    tabs->selectByUser(0);
    EXPECT_EQ(navA->viewControllers().size(), 1u);
    EXPECT_EQ(log.front(), "should:0");
    EXPECT_EQ(log.back(), "did:0");
}

TEST_F(ViewControllerTest, PresentAndDismissCoverTheWholeScreenAndRestoreThePresenter) {
    auto a = Recorder::make("a", log), b = Recorder::make("b", log);
    auto nav = NavigationController::create(a);
    showWindowWith(nav);
    log.clear();
    bool done = false;
    a->presentViewController(b, true, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_EQ(log, (Log{"b.load", "a.willDisappear", "b.willAppear", "b.didAppear", "a.didDisappear"}));
    EXPECT_EQ(nav->presentedViewController(), b);
    EXPECT_EQ(a->presentedViewController(), b) << "a child answers for its container";
    EXPECT_EQ(b->presentingViewController(), nav);
    EXPECT_EQ(b->view()->superview(), window);
    EXPECT_FALSE(nav->view()->superview()) << "a full-screen presentation takes the presenter out of the window";

    // A second presentation from the same presenter is refused.
    auto extra = Recorder::make("x", log);
    log.clear();
    a->presentViewController(extra, false);
    EXPECT_TRUE(log.empty());

    b->dismissViewControllerAnimated(true, [&] { log.push_back("completion"); });
    EXPECT_EQ(log, (Log{"b.willDisappear", "a.willAppear", "b.didDisappear", "a.didAppear", "completion"}));
    EXPECT_EQ(nav->view()->superview(), window);
    EXPECT_FALSE(b->view()->superview());
    EXPECT_FALSE(nav->presentedViewController());
    EXPECT_FALSE(b->presentingViewController());
}

TEST_F(ViewControllerTest, DismissingFromInsideAPresentedStackClosesEveryScreenAboveThePresenter) {
    auto a = Recorder::make("a", log), b = Recorder::make("b", log), c = Recorder::make("c", log),
         d = Recorder::make("d", log);
    showWindowWith(a);
    auto presentedNav = NavigationController::create(b);
    a->presentViewController(presentedNav, true);
    presentedNav->pushViewController(c, true);
    c->presentViewController(d, false);
    log.clear();

    c->dismissViewControllerAnimated(true); // c's stack presents d: d closes
    EXPECT_EQ(appearances(log), (Log{"d.willDisappear", "c.willAppear", "d.didDisappear", "c.didAppear"}));
    log.clear();
    c->dismissViewControllerAnimated(true); // now the stack c is in closes
    EXPECT_EQ(appearances(log), (Log{"c.willDisappear", "a.willAppear", "c.didDisappear", "a.didAppear"}));
    EXPECT_FALSE(presentedNav->view()->superview());
    EXPECT_EQ(a->view()->superview(), window);

    // Dismissing the lower of two presented screens closes both; only the top one was showing.
    auto e = Recorder::make("e", log), f = Recorder::make("f", log);
    a->presentViewController(e, false);
    e->presentViewController(f, false);
    log.clear();
    a->dismissViewControllerAnimated(false);
    EXPECT_EQ(appearances(log), (Log{"f.willDisappear", "a.willAppear", "f.didDisappear", "a.didAppear"}));
    EXPECT_FALSE(e->view()->superview());
    EXPECT_FALSE(f->view()->superview());
}

TEST_F(ViewControllerTest, OverFullScreenLeavesThePresenterShowing) {
    auto a = Recorder::make("a", log), b = Recorder::make("b", log);
    showWindowWith(a);
    b->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    log.clear();
    a->presentViewController(b, false);
    b->dismissViewControllerAnimated(false);
    EXPECT_EQ(appearances(log), (Log{"b.load", "b.willAppear", "b.didAppear", "b.willDisappear", "b.didDisappear"}));
}

namespace {
// A plain container that adds its child's view when its own view loads.
class Container : public Recorder {
    APP_OBJECT(Container, Recorder)

public:
    std::shared_ptr<ViewController> child;
    void viewDidLoad() override {
        Recorder::viewDidLoad();
        addChildViewController(child);
        view()->addSubview(child->view());
        child->didMoveToParentViewController(this);
    }

protected:
    Container() = default;
};
} // namespace

TEST_F(ViewControllerTest, PlainContainersForwardAppearanceAndChildrenFollowTheirViews) {
    auto container = Recorder::make<Container>("box", log);
    auto child = Recorder::make("child", log);
    container->child = child;
    showWindowWith(container);
    EXPECT_EQ(appearances(log), (Log{"box.load", "child.load", "box.willAppear", "child.willAppear", "box.didAppear",
                                     "child.didAppear"}));

    auto late = Recorder::make("late", log);
    log.clear();
    container->addChildViewController(late);
    container->view()->addSubview(late->view());
    late->view()->removeFromSuperview();
    EXPECT_EQ(appearances(log),
              (Log{"late.load", "late.willAppear", "late.didAppear", "late.willDisappear", "late.didDisappear"}));
    EXPECT_EQ(late->parentViewController(), container);
    late->removeFromParentViewController();
    EXPECT_FALSE(late->parentViewController());
    EXPECT_EQ(container->childViewControllers().size(), 1u);
}

TEST_F(ViewControllerTest, AppearanceInterceptorsRunAfterEveryScreensOwnCallback) {
    auto a = Recorder::make("a", log), b = Recorder::make("b", log);
    auto appear = ViewController::addViewWillAppearInterceptor(
        [&](ViewController& vc, bool) { log.push_back("hook.appear:" + vc.className()); });
    auto disappear = ViewController::addViewWillDisappearInterceptor([&](ViewController&, bool animated) {
        log.push_back(std::string("hook.disappear:") + (animated ? "1" : "0"));
    });
    auto nav = NavigationController::create(a);
    showWindowWith(nav);
    log.clear();
    nav->pushViewController(b, true);
    ViewController::removeAppearanceInterceptor(appear);
    ViewController::removeAppearanceInterceptor(disappear);
    nav->popViewControllerAnimated(true);
    EXPECT_EQ(appearances(log), (Log{"b.load", "a.willDisappear", "hook.disappear:1", "b.willAppear",
                                     "hook.appear:Recorder", "a.didDisappear", "b.didAppear", "b.willDisappear",
                                     "a.willAppear", "b.didDisappear", "a.didAppear"}));
}

TEST_F(ViewControllerTest, ScreensBelowOpaqueBarsStartUnderTheBarAndAboveTheTabBar) {
    auto a = Recorder::make("a", log), b = Recorder::make("b", log), flat = Recorder::make("flat", log);
    a->setEdgesForExtendedLayout(RectEdgeNone);
    b->setEdgesForExtendedLayout(RectEdgeNone);
    b->setHidesBottomBarWhenPushed(true);
    auto nav = NavigationController::create(a);
    nav->navigationBar()->setTranslucent(false);
    auto tabs = TabBarController::create();
    tabs->setViewControllers({nav, flat});
    showWindowWith(tabs);
    window->layoutIfNeeded();

    EXPECT_EQ(nav->navigationBar()->frame(), Rect(0, 20, 375, 44));
    EXPECT_EQ(tabs->tabBar()->frame(), Rect(0, 618, 375, 49));
    EXPECT_EQ(a->view()->frame(), Rect(0, 64, 375, 554));
    nav->pushViewController(b, true);
    window->layoutIfNeeded();
    EXPECT_TRUE(tabs->tabBar()->hidden());
    EXPECT_EQ(b->view()->frame(), Rect(0, 64, 375, 603));
    nav->popViewControllerAnimated(true);
    window->layoutIfNeeded();
    EXPECT_FALSE(tabs->tabBar()->hidden());
    EXPECT_EQ(a->view()->frame(), Rect(0, 64, 375, 554));

    nav->setNavigationBarHidden(true, false);
    window->layoutIfNeeded();
    EXPECT_EQ(a->view()->frame(), Rect(0, 0, 375, 618));
    tabs->setSelectedIndex(1);
    window->layoutIfNeeded();
    EXPECT_EQ(flat->view()->frame(), Rect(0, 0, 375, 667)) << "the default screen reaches under the translucent bar";
}

TEST_F(ViewControllerTest, TitlesReachTheBarsAndTheRootNamesItsTab) {
    auto a = Recorder::make("a", log), b = Recorder::make("b", log);
    a->setTitle("Quotes");
    auto nav = NavigationController::create(a);
    EXPECT_EQ(nav->tabBarItem()->title(), std::optional<std::string>("Quotes"));
    auto tabs = TabBarController::create();
    tabs->setViewControllers({nav});
    EXPECT_EQ(tabs->tabBar()->items().front(), nav->tabBarItem());
    EXPECT_EQ(tabs->tabBar()->selectedItem(), nav->tabBarItem());

    nav->pushViewController(b, false);
    b->setTitle("Detail");
    auto bar = nav->navigationBar();
    EXPECT_EQ(bar->topItem(), b->navigationItem());
    EXPECT_EQ(bar->topItem()->title(), std::optional<std::string>("Detail"));
    EXPECT_TRUE(bar->showsBackButton());
    EXPECT_EQ(bar->backButtonTitle(), "Quotes");
    b->navigationItem()->setHidesBackButton(true);
    EXPECT_FALSE(bar->showsBackButton());
}

TEST_F(ViewControllerTest, TheScreenOnTopDecidesTheStatusBar) {
    // The toolkit's default, an Info without the key (the app's own turns per-screen appearance off).
    testsupport::TempFolder bundle;
    files::writeAtomically(bundle.path() + "/Info.plist",
                           "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict></dict></plist>");
    Bundle::setMainBundlePath(bundle.path());
    auto a = Recorder::make("a", log), b = Recorder::make("b", log);
    a->style = StatusBarStyle::LightContent;
    showWindowWith(a);
    EXPECT_EQ(StatusBar::shared().style(), StatusBarStyle::LightContent);
    a->presentViewController(b, false);
    EXPECT_EQ(StatusBar::shared().style(), StatusBarStyle::Default);
    b->dismissViewControllerAnimated(false);
    EXPECT_EQ(StatusBar::shared().style(), StatusBarStyle::LightContent);
    // Per-screen appearance is on: the application's own setter changes nothing.
    Application::shared()->setStatusBarStyle(StatusBarStyle::Default);
    EXPECT_EQ(StatusBar::shared().style(), StatusBarStyle::LightContent);
}
