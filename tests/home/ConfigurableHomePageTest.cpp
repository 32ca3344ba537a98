// The framework's configurable home page as the home tab: the banner at the top under a clear bar, the bar shown
// again on other screens, the message badge and its pushed-message updates, the card page "发现", the grid's
// unknown keys, the date and a rolling news list given to the page. PNGs of both framework pages, day and night.
#include "FrameworkHomeFixture.h"

#include "foundation/NUV_LocalizedText.h"
#include "home/HomeRollNewsList.h"
#include "home/NUV_HomePageViewController.h"
#include "home/NUV_homeShortcutMenuModel.h"
#include "home/UQ_HomeNewsListRollViewController.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/testing/Input.h"
#include "shell/NUV_MainViewController.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"
#include "widgets/BadgeCounter.h"
#include "widgets/UQ_ArcView.h"

#include <gtest/gtest.h>

using namespace hometest;
namespace ui = platform::ui;
using platform::Rect;
using platform::Value;

namespace {

// The page counting its badge updates.
class CountingHomePage : public NUV_HomePageViewController {
    APP_OBJECT(CountingHomePage, NUV_HomePageViewController)
public:
    void refreshRedDot(const platform::Notification& notification) override {
        ++updates;
        NUV_HomePageViewController::refreshRedDot(notification);
    }
    int updates = 0;

protected:
    CountingHomePage() = default;
};

class RollStandIn : public HomeRollNewsList {
public:
    void startRegularTimeRefresh() override { calls.push_back("startRefresh"); }
    void stopRegularTimeRefresh() override { calls.push_back("stopRefresh"); }
    void startInformationLoop() override { calls.push_back("startLoop"); }
    void stopInformationLoop() override { calls.push_back("stopLoop"); }
    std::vector<std::string> calls;
};

class ConfigurableHomePageTest : public FrameworkHomeFixture {
protected:
    void showConfigurable(const platform::ValueArray& grid = defaultGrid()) {
        classes.add("CountingHomePage", [] { return CountingHomePage::create(); });
        showFramework("CountingHomePage", grid);
        home = std::dynamic_pointer_cast<CountingHomePage>(page);
        ASSERT_TRUE(home);
    }
    // A screen pushed over the page, then popped again.
    void pushAndPop(const std::function<void()>& whilePushed = nullptr) {
        homeNavigation()->pushViewController(FrameworkDispatchScreen::create(), false);
        platform::RunLoop::main().runOnce();
        if (whilePushed) whilePushed();
        homeNavigation()->popViewControllerAnimated(false);
        platform::RunLoop::main().runOnce();
    }
    bool barClear() const {
        auto image = homeNavigation()->navigationBar()->backgroundImageForBarMetrics(ui::BarMetrics::Default);
        return image && image->argb32().size() == 1 && (image->argb32()[0] >> 24) == 0;
    }
    std::shared_ptr<CountingHomePage> home;
};

TEST_F(ConfigurableHomePageTest, TheBannerRunsUnderTheBarAboveTheGrid) {
    struct Case {
        ui::ScreenProfile screen;
        double banner;
    };
    for (const Case& c : {Case{ui::ScreenProfiles::iPhone5(), 179}, Case{ui::ScreenProfiles::iPhone8(), 176},
                          Case{ui::ScreenProfiles::iPhoneX(), 200}, Case{ui::ScreenProfiles::iPhoneXR(), 211},
                          Case{ui::ScreenProfiles::landscape(ui::ScreenProfiles::iPhone8()), 176}}) {
        ui::ScopedScreenProfile profile(c.screen);
        SCOPED_TRACE(c.screen.width);
        EXPECT_EQ(NUV_HomePageViewController::bannerHeight(), c.banner);
    }
    ui::ScopedScreenProfile narrow(ui::ScreenProfiles::iPhone5());
    showConfigurable();
    auto& scroll = *home->scrollView();
    // The page runs under the clear bar.
    EXPECT_EQ(scroll.frame().origin.y, -64);
    const double grid = home->shortcutMenuView()->fMenuViewHeight;
    EXPECT_EQ(home->shortcutMenuView()->frame(), Rect(0, 179, 320, grid));
    EXPECT_EQ(home->newsUpFrame(), Rect(0, 179 + grid, 320, 9));
    EXPECT_EQ(scroll.contentSize().height, 179 + grid);
    // Without a picture the banner takes no room; once it reports pictures it is 179 high.
    home->NUV_AdScrollViewShow(true);
    EXPECT_EQ(home->adScrollView()->frame(), Rect(0, 0, 320, 179));
    // The dome over the grid is made and framed but placed nowhere.
    ASSERT_TRUE(home->shortMenuTopArcView());
    EXPECT_EQ(home->shortMenuTopArcView()->frame(), Rect(0, 159, 320, 20));
    EXPECT_FALSE(home->shortMenuTopArcView()->superview());
}

TEST_F(ConfigurableHomePageTest, TheBarIsClearOrHiddenWhileThePageShowsAndBackElsewhere) {
    auto features = NUV_SupportFunManager::shareInstance();
    ASSERT_TRUE(features->bShowHomeSearchNav);
    showConfigurable();
    EXPECT_FALSE(homeNavigation()->navigationBarHidden());
    EXPECT_TRUE(barClear());
    pushAndPop([&] {
        EXPECT_FALSE(homeNavigation()->navigationBarHidden());
        EXPECT_FALSE(barClear());
    });
    EXPECT_TRUE(barClear());

    features->bShowHomeSearchNav = false;
    pushAndPop();
    EXPECT_TRUE(homeNavigation()->navigationBarHidden());
    pushAndPop([&] { EXPECT_FALSE(homeNavigation()->navigationBarHidden()); });
    EXPECT_TRUE(homeNavigation()->navigationBarHidden());
    // Another tab shows its bar.
    tabs->setSelectedIndex(tabs->hangQingIndex);
    platform::RunLoop::main().runOnce();
    EXPECT_FALSE(homeNavigation()->navigationBarHidden());
}

TEST_F(ConfigurableHomePageTest, TheBadgeFollowsTheStoredCountOncePerPushedMessage) {
    auto settings = NUV_SettingManager::shareInstance();
    settings->nUnreadPushNewsCount = 4;
    showConfigurable();
    ASSERT_TRUE(home->badgeView);
    EXPECT_EQ(home->badgeView->count(), 4);
    // Appearing again does not add another handler.
    pushAndPop();
    pushAndPop();
    settings->nUnreadPushNewsCount = 7;
    platform::NotificationCenter::defaultCenter().post(NUV_MainViewController::kReceivePushMessage);
    EXPECT_EQ(home->updates, 1);
    EXPECT_EQ(home->badgeView->count(), 7);
    // The main controller posts it for a message that arrives while the app is in use.
    main->setShowBadge();
    EXPECT_EQ(home->updates, 2);
}

TEST_F(ConfigurableHomePageTest, TheBarsItemsAndTheMessageButtonOpenTheCardPage) {
    showConfigurable();
    // Monday 2 March on the test clock: the date over its weekday.
    auto left = home->navigationItem()->leftBarButtonItem();
    ASSERT_TRUE(left);
    auto date = std::dynamic_pointer_cast<ui::Label>(left->customView());
    ASSERT_TRUE(date);
    EXPECT_EQ(date->text(), "03.02\n星期一");
    auto search = std::dynamic_pointer_cast<ui::Button>(home->navTitleView()->viewWithTag(153));
    ASSERT_TRUE(search);
    EXPECT_EQ(search->titleForState(ui::ControlStateNormal), NUV_LocalizedText("keyBoard_SearchStock"));
    EXPECT_EQ(home->navTitleView()->frame().size, platform::Size(240, 30));
    // The message button, whatever the badge shows, opens the card page titled "发现".
    ASSERT_TRUE(home->messageBtn);
    ui::drive::tap(*home->messageBtn);
    platform::RunLoop::main().runOnce();
    auto discover = std::dynamic_pointer_cast<TavHomePageViewController>(top());
    ASSERT_TRUE(discover);
    EXPECT_EQ(discover->title(), "发现");
    EXPECT_TRUE(discover->hidesBottomBarWhenPushed());
    advanceAndWaitForReplies();
    // Its bar's left item goes back, where the card page as a tab's root shows the date.
    auto back = discover->navigationItem()->leftBarButtonItem();
    ASSERT_TRUE(back && back->customView());
    EXPECT_FALSE(std::dynamic_pointer_cast<ui::Label>(back->customView()));
    ASSERT_TRUE(ui::drive::tap(*back->customView()));
    advanceAndWaitForReplies();
    EXPECT_EQ(top(), home);
    backHome();
    // The date stays when the page shows again.
    ASSERT_TRUE(home->navigationItem()->leftBarButtonItem());
    EXPECT_TRUE(std::dynamic_pointer_cast<ui::Label>(home->navigationItem()->leftBarButtonItem()->customView()));
}

TEST_F(ConfigurableHomePageTest, UnknownKeysStayInTheGridAndMeetTheTip) {
    const platform::ValueArray grid = {shortcut("NUV_HangQingHome_HS", "沪深"), shortcut("NUV_Unknown", "未知"),
                                       shortcut("NUV_SM_ZDY", "自定义")};
    showConfigurable(grid);
    ASSERT_EQ(home->shortcutMenuView()->dataArray.size(), 3u);
    auto unknown = home->shortcutMenuView()->dataArray[1];
    EXPECT_EQ(unknown->funDic["functionCode"], Value("NUV_Unknown"));
    home->clickHomeShortcutMenuWithModel(unknown);
    EXPECT_TRUE(labelShown(home->view(), NUV_LocalizedText("home_ShortcutMenu_Tip")));
    EXPECT_EQ(homeNavigation()->viewControllers().size(), 1u);
    // The framework page leaves it out.
    auto plain = NUV_BaseHomePageViewController::create();
    EXPECT_EQ(plain->getShortcutMenuDataArray().size(), 2u);
}

TEST_F(ConfigurableHomePageTest, AGivenRollingNewsListRunsWhileThePageShows) {
    auto features = NUV_SupportFunManager::shareInstance();
    features->bShowHomeRollNews = true;
    showConfigurable();
    auto roll = std::make_shared<RollStandIn>();
    home->rollVC = roll;
    pushAndPop();
    EXPECT_EQ(roll->calls, (std::vector<std::string>{"stopRefresh", "stopLoop", "startRefresh", "startLoop"}));
    roll->calls.clear();
    // The ticker itself runs its reload and its roll while the page shows.
    auto ticker = UQ_HomeNewsListRollViewController::create();
    home->rollVC = ticker;
    pushAndPop([&] {
        EXPECT_FALSE(ticker->isRegularTimeRefreshRunning());
        EXPECT_FALSE(ticker->isInformationLoopRunning());
    });
    EXPECT_TRUE(ticker->isRegularTimeRefreshRunning());
    EXPECT_TRUE(ticker->isInformationLoopRunning());
    home->rollVC = roll;
    features->bShowHomeRollNews = false;
    pushAndPop();
    EXPECT_TRUE(roll->calls.empty());
    ticker->stopRegularTimeRefresh();
    ticker->stopInformationLoop();
}

// PNGs of both framework pages with the station's advert in the banner, day and night.
class FrameworkHomeSnapshotTest : public FrameworkHomeFixture {
protected:
    void shootBothPages(const std::string& screen) {
        showFramework("NUV_HomePageViewController");
        const double scale = testsupport::shotScale();
        for (const std::string pageClass : {"NUV_HomePageViewController", "NUV_BaseHomePageViewController"}) {
            for (const std::string skin : {"DAY", "NIGHT"}) {
                SCOPED_TRACE(pageClass + " " + screen + " " + skin);
                if (skin == "NIGHT") switchSkin(skin);
                // A page made after the init login, which brought the advert, as the home tab's root.
                auto made = std::dynamic_pointer_cast<NUV_BaseHomePageViewController>(
                    platform::ClassRegistry::create(pageClass));
                ASSERT_TRUE(made);
                homeNavigation()->setViewControllers({made}, false);
                platform::RunLoop::main().runUntil([&] { return made->adScrollView()->pendingDownloads() == 0; },
                                                   testsupport::kRealTimeWait);
                platform::RunLoop::main().runOnce();
                auto shot = ui::snapshotImage(*window, scale);
                ASSERT_TRUE(shot);
                testsupport::writeSnapshotPNG(
                    *shot,
                    (pageClass == "NUV_HomePageViewController" ? "configurable-" : "framework-") + screen + "-" + skin);
                const auto background = *NUV_Skin::color("HomeMenu_Color_Background");
                const Rect banner = made->adScrollView()->convertRectToView(made->adScrollView()->bounds(), nullptr);
                ASSERT_GT(banner.size.height, 100);
                // The station's pictures came (the init login gives whole addresses), not only the placeholder.
                ASSERT_FALSE(made->adScrollView()->images().empty());
                for (const auto& picture : made->adScrollView()->images())
                    EXPECT_EQ(picture->size(), platform::Size(480, 960));
                // The advert's picture fills the banner, down to its lower edge: not the page's ground there.
                for (const double y : {banner.midY(), banner.maxY() - 3})
                    EXPECT_FALSE(testsupport::near(testsupport::at(*shot, banner.midX(), y, scale), background, 0.05))
                        << y;
                // The grid lies on the page's ground, under the banner (over it on the framework page).
                const Rect grid =
                    made->shortcutMenuView()->convertRectToView(made->shortcutMenuView()->bounds(), nullptr);
                if (pageClass == "NUV_HomePageViewController")
                    EXPECT_EQ(grid.minY(), banner.maxY());
                else
                    EXPECT_EQ(banner.minY(), grid.maxY());
                EXPECT_TRUE(testsupport::near(testsupport::at(*shot, grid.minX() + 3, grid.minY() + 3, scale),
                                              background, 0.05));
                if (pageClass == "NUV_HomePageViewController") {
                    // The banner starts at the top of the screen: the clear bar shows it.
                    EXPECT_EQ(banner.minY(), 0);
                    EXPECT_FALSE(testsupport::near(testsupport::at(*shot, 3, banner.minY() + 50, scale),
                                                   *NUV_Skin::color("General_View_BG_Color"), 0.05));
                }
            }
            switchSkin("DAY");
        }
    }
};

TEST_F(FrameworkHomeSnapshotTest, BothPagesAt375x667DayAndNight) {
    ui::ScopedScreenProfile profile(ui::ScreenProfiles::iPhone8());
    shootBothPages("375x667");
}

TEST_F(FrameworkHomeSnapshotTest, BothPagesAt375x812DayAndNight) {
    ui::ScopedScreenProfile profile(ui::ScreenProfiles::iPhoneX());
    shootBothPages("375x812");
}

TEST_F(FrameworkHomeSnapshotTest, BothPagesAt414x896DayAndNight) {
    ui::ScopedScreenProfile profile({414, 896, 3});
    shootBothPages("414x896");
}

TEST_F(FrameworkHomeSnapshotTest, BothPagesOnTheirSideDayAndNight) {
    ui::ScopedScreenProfile profile(ui::ScreenProfiles::landscape(ui::ScreenProfiles::iPhone8()));
    shootBothPages("667x375");
}

} // namespace
