#include "ShellScreens.h"

#include "net/NUV_BaseReq.h"
#include "platform/core/Clock.h"
#include "platform/core/Device.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "shell/NUV_BaseNavigationController.h"
#include "shell/UQ_AutoRefreshHandle.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace shelltest;
using platform::Rect;
namespace ui = platform::ui;

namespace {

class NavigationBarTest : public ::testing::Test {
protected:
    void SetUp() override { useAppResources(); }
    void TearDown() override {
        if (window) window->setHidden(true);
    }
    // The screen pushed over a plain root (so it has a back item), shown in a key window.
    template <class Navigation = NUV_BaseNavigationController>
    std::shared_ptr<Navigation> showPushed(const std::shared_ptr<ui::ViewController>& screen) {
        auto navigation = Navigation::create(Screen::create());
        show(navigation);
        navigation->pushViewController(screen, false);
        platform::RunLoop::main().runOnce();
        return navigation;
    }
    void show(const std::shared_ptr<ui::ViewController>& root) {
        if (window) window->setHidden(true);
        window = ui::Window::create();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        platform::RunLoop::main().runOnce();
    }
    // The container of the right items; null when the screen has none.
    static std::shared_ptr<ui::View> container(ui::ViewController& screen) {
        const auto& items = screen.navigationItem()->rightBarButtonItems();
        return items.size() == 2 ? items[1]->customView() : nullptr;
    }
    static std::vector<int64_t> tags(const std::shared_ptr<ui::View>& container) {
        std::vector<int64_t> found;
        if (container)
            for (const auto& v : container->subviews()) found.push_back(v->tag());
        return found;
    }
    static std::shared_ptr<NUV_BaseReq> unsentRequest() { return NUV_BaseReq::create(); }

    std::shared_ptr<ui::Window> window;
};

class Landscape : public Screen {
    APP_OBJECT(Landscape, Screen)
public:
    unsigned supportedInterfaceOrientations() const override { return ui::InterfaceOrientationMaskLandscapeRight; }
    ui::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override {
        return ui::InterfaceOrientation::LandscapeRight;
    }
    bool shouldAutorotate() const override { return true; }

protected:
    Landscape() = default;
};

struct ItemsCase {
    const char* screen;
    std::function<std::shared_ptr<Screen>()> make;
    std::vector<int64_t> tags;
};

} // namespace

TEST_F(NavigationBarTest, RightItemsFollowTheExactClassName) {
    const std::vector<ItemsCase> cases = {
        {"quotes tab", [] { return HangQingScreen::create(); }, {1001}},
        {"stock list", [] { return StockListScreen::create(); }, {1001, 1002}},
        {"sector list", [] { return SectorListScreen::create(); }, {1001, 1002}},
        {"stock detail", [] { return StockDetailScreen::create(); }, {1001, 1002}},
        {"viewed stocks", [] { return HistoryScreen::create(); }, {1001, 1003}},
        {"indices", [] { return IndicesScreen::create(); }, {1001, 1002}},
        {"news tab", [] { return NewsScreen::create(); }, {1002}},
        {"news page", [] { return NewsMoreScreen::create(); }, {1002}},
        {"market container", [] { return MarketScreen::create(); }, {}},
        {"plain screen", [] { return Screen::create(); }, {}},
        {"subclass of viewed stocks", [] { return HistorySubScreen::create(); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        auto screen = c.make();
        showPushed(screen);
        auto box = container(*screen);
        EXPECT_EQ(tags(box), c.tags);
        if (c.tags.empty()) {
            EXPECT_TRUE(screen->navigationItem()->rightBarButtonItems().empty());
            EXPECT_FALSE(screen->navRightItemRefreshButt);
        }
    }
}

TEST_F(NavigationBarTest, ItemsHaveTheirIconsAndTheDeleteItemCarriesTheRefreshIcon) {
    auto history = HistoryScreen::create();
    showPushed(history);
    auto box = container(*history);
    ASSERT_TRUE(box);
    auto search = std::dynamic_pointer_cast<ui::Button>(box->viewWithTag(1001));
    auto remove = std::dynamic_pointer_cast<ui::Button>(box->viewWithTag(1003));
    ASSERT_TRUE(search && remove);
    EXPECT_EQ(search->frame(), (Rect{-3, 12, 20, 20}));
    EXPECT_TRUE(isSkinImage(search->imageForState(ui::ControlStateNormal), "NavigationBar_Image_Search"));
    ASSERT_TRUE(search->imageForState(ui::ControlStateNormal));
    EXPECT_EQ(remove->frame(), (Rect{40, 12, 19, 19}));
    EXPECT_TRUE(isSkinImage(remove->imageForState(ui::ControlStateNormal), "NavigationBar_Image_Refresh"));
    ASSERT_TRUE(remove->imageForState(ui::ControlStateNormal));

    auto list = StockListScreen::create();
    showPushed(list);
    ASSERT_TRUE(list->navRightItemRefreshButt && list->imageView);
    // Placed at x = s + 2g, then centred on (x + s / 2, 22): a gap further left.
    EXPECT_EQ(list->navRightItemRefreshButt->frame(), (Rect{30, 0, 40, 44}));
    EXPECT_EQ(list->imageView->frame(), (Rect{10, 12, 20, 20}));
    EXPECT_TRUE(isSkinImage(list->imageView->image(), "NavigationBar_Image_Refresh"));
    ASSERT_TRUE(list->imageView->image());
}

TEST_F(NavigationBarTest, ContainerWidthAndFixedSpaceFollowTheFlagsAndTheScreenWidth) {
    struct Case {
        double screenWidth;
        std::function<std::shared_ptr<Screen>()> make;
        bool forcedRefresh;
        double width, space;
        size_t refreshButtons;
    };
    const std::vector<Case> cases = {
        // m + s: search alone.
        {375, [] { return HangQingScreen::create(); }, false, 35, -5, 0},
        // m + s + (s + g): search and refresh.
        {375, [] { return StockListScreen::create(); }, false, 65, -5, 1},
        // m + s + (s + g): search and delete.
        {375, [] { return HistoryScreen::create(); }, false, 65, -5, 0},
        // m + (s + 2g): the forced refresh item alone.
        {375, [] { return Screen::create(); }, true, 55, -5, 1},
        // m + (s + g) + (s + 2g): both refresh conditions count, one item shows.
        {375, [] { return NewsScreen::create(); }, true, 85, -5, 1},
        // Narrow screens keep the written sizes and the wide pull.
        {320, [] { return StockListScreen::create(); }, false, 65, -16, 1},
        // Wider screens scale them: s 22, g 11, m 16.
        {414, [] { return StockListScreen::create(); }, false, 71, -5, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screenWidth);
        SCOPED_TRACE(c.width);
        platform::Device::setScreen({c.screenWidth, c.screenWidth == 320 ? 568.0 : 736.0, 2});
        auto screen = c.make();
        screen->setShowRightRefresh(c.forcedRefresh);
        showPushed(screen);
        const auto& items = screen->navigationItem()->rightBarButtonItems();
        ASSERT_EQ(items.size(), 2u);
        EXPECT_TRUE(items[0]->isSpace());
        EXPECT_EQ(items[0]->width(), c.space);
        ASSERT_TRUE(items[1]->customView());
        EXPECT_EQ(items[1]->customView()->frame().size, (platform::Size{c.width, 44}));
        EXPECT_FALSE(items[1]->customView()->clipsToBounds());
        size_t refreshes = 0;
        for (const auto& v : items[1]->customView()->subviews()) refreshes += v->tag() == 1002;
        EXPECT_EQ(refreshes, c.refreshButtons);
    }
}

TEST_F(NavigationBarTest, BackItemOnPushedScreensAndNoLeftItemOnARootExceptTheNewsTab) {
    auto pushed = Screen::create();
    auto navigation = showPushed(pushed);
    auto item = pushed->navigationItem()->leftBarButtonItem();
    ASSERT_TRUE(item);
    auto back = std::dynamic_pointer_cast<ui::Button>(item->customView());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->frame().size, (platform::Size{40, 40}));
    EXPECT_TRUE(isSkinImage(back->imageForState(ui::ControlStateNormal), "NavigationBar_Image_Back"));
    ASSERT_TRUE(back->imageForState(ui::ControlStateNormal));
    EXPECT_EQ(back->imageEdgeInsets(), (platform::EdgeInsets{0, -16, 0, 16}));
    EXPECT_EQ(back->subviews().front(), back->imageView());
    // Every appearance makes a new back item.
    auto root = navigation->viewControllers().front();
    navigation->pushViewController(Screen::create(), false);
    navigation->popViewControllerAnimated(false);
    EXPECT_NE(pushed->navigationItem()->leftBarButtonItem(), item);
    back = std::dynamic_pointer_cast<ui::Button>(pushed->navigationItem()->leftBarButtonItem()->customView());
    back->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    EXPECT_EQ(navigation->topViewController(), root);

    // A tab's root loses a left item it was given; the news tab keeps its own.
    auto tabRoot = Screen::create();
    tabRoot->navigationItem()->setLeftBarButtonItem(ui::BarButtonItem::fixedSpace(10));
    show(NUV_BaseNavigationController::create(tabRoot));
    EXPECT_FALSE(tabRoot->navigationItem()->leftBarButtonItem());
    auto news = NewsScreen::create();
    auto own = ui::BarButtonItem::fixedSpace(10);
    news->navigationItem()->setLeftBarButtonItem(own);
    show(NUV_BaseNavigationController::create(news));
    EXPECT_EQ(news->navigationItem()->leftBarButtonItem(), own);
}

TEST_F(NavigationBarTest, BarTakesTheAppsLookWithoutTheHairline) {
    auto screen = Screen::create();
    auto navigation = showPushed(screen);
    auto bar = navigation->navigationBar();
    EXPECT_FALSE(bar->translucent());
    ASSERT_TRUE(bar->shadowImage());
    EXPECT_EQ(bar->shadowImage()->size(), (platform::Size{0, 0}));
    ASSERT_TRUE(bar->titleTextAttributes());
    EXPECT_EQ(bar->titleTextAttributes()->foregroundColor, NUV_Skin::color("Gen_Label_Text_level1"));
    EXPECT_EQ(bar->titleTextAttributes()->font->pointSize(), 18);
    auto background = bar->backgroundImageForBarMetrics(ui::BarMetrics::Default);
    ASSERT_TRUE(background);
    EXPECT_EQ(background->pixel(0, 0), *NUV_Skin::color("General_View_BG_Color"));
}

TEST_F(NavigationBarTest, ItemsSearchThroughTheRouterRefreshAndDelete) {
    auto app = std::make_shared<AppDelegate>();
    app->router = std::make_shared<Router>();
    ui::Application::shared()->setDelegate(app);
    auto history = HistoryScreen::create();
    auto list = StockListScreen::create();
    for (auto screen : {std::static_pointer_cast<Screen>(history), std::static_pointer_cast<Screen>(list)}) {
        showPushed(screen);
        std::dynamic_pointer_cast<ui::Control>(container(*screen)->viewWithTag(1001))
            ->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    }
    ASSERT_EQ(app->router->messages.size(), 2u);
    for (const auto& m : app->router->messages) {
        EXPECT_TRUE(m.data.isNull());
        EXPECT_EQ(m.msgID, 3);
        EXPECT_EQ(m.frameViewType, 7);
    }

    std::dynamic_pointer_cast<ui::Control>(container(*history)->viewWithTag(1003))
        ->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    EXPECT_EQ(history->rec.deletes, 1);
    EXPECT_EQ(history->rec.manualRefreshes, 0);

    NUV_SettingManager::shareInstance()->isAutoRefresh = true;
    list->navRightItemRefreshButt->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    EXPECT_EQ(list->rec.manualRefreshes, 1);
    EXPECT_FALSE(NUV_SettingManager::shareInstance()->isAutoRefresh);
}

TEST_F(NavigationBarTest, SpinnerOnTheFirstRequestAndAfterARefreshTapButNotOnTheTimersRequests) {
    platform::TestClock clock;
    auto settings = NUV_SettingManager::shareInstance();
    settings->nRefreshTimer = 5;
    NUV_SupportFunManager::shareInstance()->netWorkstatus = 2;
    auto list = StockListScreen::create();
    auto navigation = showPushed(list);
    auto spinner = [&] {
        return std::dynamic_pointer_cast<ui::ActivityIndicatorView>(list->navRightItemRefreshButt->viewWithTag(10001));
    };
    auto spinning = [&] { return spinner() && spinner()->isAnimating() && !spinner()->hidden(); };
    EXPECT_FALSE(settings->isAutoRefresh);

    // The first request after launch: the icon gives way to the spinner.
    list->requestWithBaseReq(unsentRequest());
    ASSERT_TRUE(spinning());
    EXPECT_FALSE(list->imageView->image());
    EXPECT_EQ(spinner()->center(), list->imageView->center());
    EXPECT_EQ(spinner()->activityIndicatorViewStyle(), ui::ActivityIndicatorViewStyle::White);
    EXPECT_TRUE(settings->isAutoRefresh);
    list->stopActivity();
    EXPECT_FALSE(spinning());
    EXPECT_TRUE(isSkinImage(list->imageView->image(), "NavigationBar_Image_Refresh"));
    ASSERT_TRUE(list->imageView->image());

    // The timer's requests show none.
    list->onAutoRefresh = [&] { list->requestWithBaseReq(unsentRequest()); };
    auto timer = UQ_AutoRefreshHandle::create();
    timer->selectNav = navigation;
    timer->uq_startRefresh();
    clock.advance(5);
    EXPECT_EQ(list->rec.autoRefreshes, 1);
    EXPECT_FALSE(spinning());

    // A tap on the refresh item: the next request spins again.
    list->navRightItemRefreshButt->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    list->requestWithBaseReq(unsentRequest());
    EXPECT_TRUE(spinning());
    list->cancelRequest();
    EXPECT_FALSE(spinning());
    timer->uq_stopRefresh();
}

TEST_F(NavigationBarTest, AnEmbeddedPageSpinsItsContainersItem) {
    struct Case {
        const char* containers;
        std::function<std::shared_ptr<Screen>()> outer;
        bool forcedRefresh; // the container's refresh item forced on
        bool middle;        // the page sits in a plain screen inside the outer container
        bool spins;
    };
    const std::vector<Case> cases = {
        {"news tab", [] { return NewsScreen::create(); }, false, false, true},
        {"quotes tab with its search item only", [] { return HangQingScreen::create(); }, false, false, false},
        {"quotes tab with a refresh item", [] { return HangQingScreen::create(); }, true, false, true},
        {"page of a page of the quotes tab", [] { return HangQingScreen::create(); }, true, true, true},
        {"market container", [] { return MarketScreen::create(); }, true, false, true},
        {"market container without a refresh item", [] { return MarketScreen::create(); }, false, false, false},
        {"plain container", [] { return Screen::create(); }, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.containers);
        NUV_SettingManager::shareInstance()->isAutoRefresh = false;
        auto outer = c.outer();
        outer->setShowRightRefresh(c.forcedRefresh);
        show(NUV_BaseNavigationController::create(outer));
        std::shared_ptr<ui::ViewController> host = outer;
        if (c.middle) {
            auto middle = Screen::create();
            outer->addChildViewController(middle);
            outer->view()->addSubview(middle->view());
            host = middle;
        }
        auto page = Screen::create();
        host->addChildViewController(page);
        host->view()->addSubview(page->view());
        platform::RunLoop::main().runOnce();
        EXPECT_FALSE(page->navRightItemRefreshButt); // its own items do not show
        page->requestWithBaseReq(unsentRequest());
        auto button = outer->navRightItemRefreshButt;
        const bool spins =
            button && button->viewWithTag(10001) &&
            std::dynamic_pointer_cast<ui::ActivityIndicatorView>(button->viewWithTag(10001))->isAnimating();
        EXPECT_EQ(spins, c.spins);
        page->stopActivity();
        if (button && button->viewWithTag(10001)) {
            EXPECT_FALSE(
                std::dynamic_pointer_cast<ui::ActivityIndicatorView>(button->viewWithTag(10001))->isAnimating());
        }
    }
}

TEST_F(NavigationBarTest, NavigationControllerRotatesAsItsTopScreenSays) {
    auto portrait = Screen::create();
    EXPECT_FALSE(portrait->shouldAutorotate());
    EXPECT_EQ(portrait->supportedInterfaceOrientations(), unsigned(ui::InterfaceOrientationMaskPortrait));
    auto navigation = NUV_BaseNavigationController::create(portrait);
    show(navigation);
    EXPECT_TRUE(navigation->shouldAutorotate());
    EXPECT_EQ(navigation->supportedInterfaceOrientations(), unsigned(ui::InterfaceOrientationMaskPortrait));
    EXPECT_EQ(navigation->preferredInterfaceOrientationForPresentation(), ui::InterfaceOrientation::Portrait);
    navigation->pushViewController(Landscape::create(), false);
    EXPECT_EQ(navigation->supportedInterfaceOrientations(), unsigned(ui::InterfaceOrientationMaskLandscapeRight));
    EXPECT_EQ(navigation->preferredInterfaceOrientationForPresentation(), ui::InterfaceOrientation::LandscapeRight);

    // Its own bar: the platform's hairline, opaque, the app's title and background.
    auto bar = navigation->navigationBar();
    EXPECT_FALSE(bar->translucent());
    EXPECT_EQ(bar->barStyle(), ui::BarStyle::Default);
    EXPECT_EQ(navigation->view()->backgroundColor(), NUV_Skin::color("General_View_BG_Color"));
    ASSERT_TRUE(bar->backgroundImageForBarMetrics(ui::BarMetrics::Default));
}
