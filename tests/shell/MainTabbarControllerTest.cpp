#include "ShellScreens.h"

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarButton.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/testing/ScreenInput.h"
#include "shell/NUV_BaseNavigationController.h"
#include "shell/TabRootStandIns.h"
#include "shell/UQ_MainTabbarController.h"
#include "shell/language/NUV_LanguageManager.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "support/Pixels.h"
#include "support/ScopedClasses.h"
#include "support/SnapshotOutput.h"

#include <gtest/gtest.h>

using namespace shelltest;
using platform::Color;
using platform::Image;
using testsupport::count;
using testsupport::hex;
using testsupport::near;
namespace ui = platform::ui;

namespace {

// A router that takes nothing; the tab roots must point at it.
class Router : public BaseViewControllerDelegate {};

class MainTabbarTest : public ::testing::Test {
protected:
    void SetUp() override {
        useAppResources();
        NUV_ConfigManager::getInstance()->readConfigFileWithType(NUV_ConfigManager::kOnlineType);
        // The stand-ins go again at the end, whatever the test registers under their names.
        for (const char* name : kTabRootStandInNames) classes.keep(name);
        standIns = registerTabRootStandIns();
        clock.setLocal(2026, 3, 2, 10, 30, 0);
    }
    void TearDown() override {
        if (window) window->setHidden(true);
    }
    // Made as the main controller makes it: view first, then the tabs.
    std::shared_ptr<UQ_MainTabbarController> makeTabs() {
        auto tabs = UQ_MainTabbarController::create();
        tabs->view();
        EXPECT_EQ(tabs->homeIndex, -1);
        tabs->setupSubViewControllersWitBaseDelegate(router);
        return tabs;
    }
    std::shared_ptr<ui::ViewController> root(UQ_MainTabbarController& tabs, size_t i) {
        auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(tabs.viewControllers().at(i));
        return navigation ? navigation->viewControllers().front() : nullptr;
    }
    void show(const std::shared_ptr<UQ_MainTabbarController>& tabs) {
        window = ui::Window::create();
        window->setRootViewController(tabs);
        window->makeKeyAndVisible();
        platform::RunLoop::main().runOnce();
    }

    std::vector<std::string> standIns;
    testsupport::ScopedClasses classes;
    platform::TestClock clock;
    std::shared_ptr<Router> router = std::make_shared<Router>();
    std::shared_ptr<ui::Window> window;
};

TEST_F(MainTabbarTest, TabsTitlesIconsAndPositionsComeFromThePanel) {
    auto tabs = makeTabs();
    ASSERT_EQ(tabs->viewControllers().size(), 5u);
    const char* titles[] = {"首页", "行情", "交易", "资讯", "我的"};
    const char* keys[] = {"NUV_HomePage", "NUV_HangQing", "NUV_Trade", "UQ_ZiXun", "NUV_Me"};
    const char* bases[] = {"TavHomePageViewController", "NUV_HangQingViewController", "NUV_TradeViewController",
                           "NUV_NewsViewController", "NUV_MeViewController"};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(keys[i]);
        auto screen = std::dynamic_pointer_cast<BaseScreen>(root(*tabs, i));
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->className(), bases[i]);
        EXPECT_EQ(screen->title(), titles[i]);
        EXPECT_EQ(screen->baseDelegate(), router);
        EXPECT_TRUE(std::dynamic_pointer_cast<NUV_BaseNavigationController>(tabs->viewControllers()[i]));
        EXPECT_EQ(tabs->getFunctionFunKey(int64_t(i)), keys[i]);
        auto item = tabs->tabBar()->items().at(i);
        EXPECT_EQ(item->title(), titles[i]);
        ASSERT_TRUE(item->image());
        ASSERT_TRUE(item->selectedImage());
        EXPECT_NE(item->image(), item->selectedImage());
        EXPECT_EQ(item->image()->renderingMode(), Image::RenderingMode::AlwaysOriginal);
        EXPECT_EQ(item->titlePositionAdjustment().vertical, -4);
    }
    EXPECT_EQ(std::tuple(tabs->homeIndex, tabs->hangQingIndex, tabs->tradeIndex, tabs->newsIndex, tabs->meIndex,
                         tabs->ziXuanIndex),
              std::tuple(0, 1, 2, 3, 4, -1));
    tabs->setSelectedIndex(3);
    EXPECT_EQ(tabs->getFunctionFunKey(-1), "UQ_ZiXun");
    EXPECT_EQ(tabs->getFunctionFunKey(5), std::nullopt);

    EXPECT_TRUE(standIns.empty()) << "every tab has its own root";
    // A second call finds every name registered and registers nothing.
    EXPECT_TRUE(registerTabRootStandIns().empty());
}

TEST_F(MainTabbarTest, AnEntryWithoutAScreenGetsNoTabAndTheLaterPositionsCountTheTabsMade) {
    classes.add("NUV_TradeViewController", {});
    auto tabs = makeTabs();
    ASSERT_EQ(tabs->viewControllers().size(), 4u);
    EXPECT_EQ(std::tuple(tabs->homeIndex, tabs->hangQingIndex, tabs->tradeIndex, tabs->newsIndex, tabs->meIndex),
              std::tuple(0, 1, -1, 2, 3));
    EXPECT_EQ(tabs->getFunctionFunKey(2), "UQ_ZiXun");
    EXPECT_EQ(tabs->tabBar()->items()[2]->title(), "资讯");
    EXPECT_EQ(tabs->resetTitle(), 0);
    EXPECT_EQ(tabs->tabBar()->items()[3]->title(), "我的");
}

TEST_F(MainTabbarTest, KeysSetTheirKindsPositionByPrefix) {
    auto tabs = makeTabs();
    tabs->uq_setTabBarIndex(7, "NUV_HangQingPlus");
    tabs->uq_setTabBarIndex(8, "UQ_ZiXuanList");
    tabs->uq_setTabBarIndex(9, "UQ_Unknown");
    EXPECT_EQ(tabs->hangQingIndex, 7);
    EXPECT_EQ(tabs->ziXuanIndex, 8);
    EXPECT_EQ(std::tuple(tabs->homeIndex, tabs->tradeIndex, tabs->newsIndex, tabs->meIndex), std::tuple(0, 2, 3, 4));
}

TEST_F(MainTabbarTest, TheStartTabFollowsTheTimeOfDayOnlyWhenTheSettingsAskForIt) {
    struct Case {
        const char* setting;
        int hour, minute, second;
        int64_t position;
    };
    const Case cases[] = {
        {"1", 9, 10, 0, 0}, {"1", 9, 10, 1, 1}, {"1", 12, 0, 0, 1},  {"1", 15, 4, 59, 1},
        {"1", 15, 5, 0, 0}, {"1", 20, 0, 0, 0}, {"0", 10, 30, 0, 0}, {"", 10, 30, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.setting << "\" " << c.hour << ':' << c.minute << ':' << c.second);
        clock.setLocal(2026, 3, 2, c.hour, c.minute, c.second);
        NUV_SettingManager::shareInstance()->currentTabbarSelected = c.setting;
        auto tabs = makeTabs();
        tabs->setSelectedIndex(4);
        tabs->setCurrentSelected();
        EXPECT_EQ(tabs->selectedIndex(), c.position);
    }
}

TEST_F(MainTabbarTest, TestEnvironmentsLabelTheBar) {
    const std::pair<const char*, const char*> cases[] = {
        {"0", nullptr}, {"1", "澄岳证券-SIT环境"}, {"2", "澄岳证券-UAT环境"}};
    for (const auto& [env, text] : cases) {
        SCOPED_TRACE(env);
        platform::UserDefaults::standard().set("AppENVStatus", platform::Value(env));
        auto tabs = makeTabs();
        auto label =
            std::dynamic_pointer_cast<ui::Label>(tabs->tabBar()->viewWithTag(UQ_MainTabbarController::kEnvLabelTag));
        if (!text) {
            EXPECT_FALSE(label);
            continue;
        }
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), text);
        EXPECT_EQ(label->frame(), platform::Rect(0, 4, 375, 40));
        EXPECT_EQ(label->textAlignment(), platform::TextAlignment::Center);
    }
}

TEST_F(MainTabbarTest, ASkinSwitchRestylesTheBarAndTheRaisedMiddleItem) {
    NUV_SupportFunManager::shareInstance()->bNeedTabBarCenterCustom = true;
    NUV_Skin::setSkinType(0);
    auto tabs = makeTabs();
    auto bar = tabs->tabBar();
    // The raised item: a line, the round back sticking out above the bar, its cover, all below the item buttons.
    auto round = bar->subviews()[2];
    EXPECT_EQ(round->frame(), platform::Rect(375.0 / 2 - 25, -8, 50, 35));
    EXPECT_EQ(round->layer()->cornerRadius(), 25);
    EXPECT_EQ(bar->subviews()[1]->frame(), platform::Rect(0, 0, 375, 1));
    EXPECT_EQ(bar->subviews()[3]->frame(), platform::Rect(375.0 / 2 - 25, 1, 50, 30));
    EXPECT_TRUE(std::dynamic_pointer_cast<ui::TabBarButton>(bar->subviews()[4]));
    ASSERT_TRUE(bar->shadowImage());
    EXPECT_EQ(bar->shadowImage()->size(), platform::Size(0, 0));

    struct Step {
        int64_t skinType;
        const char* shadow; // nullptr: the one before stays
    };
    const Step steps[] = {{0, "tabbarLine"}, {1, "tabbarLine_BlackSkin"}, {2, nullptr}, {0, "tabbarLine"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.skinType);
        auto before = bar->shadowImage();
        NUV_Skin::setSkinType(step.skinType);
        tabs->switchSkin();
        EXPECT_EQ(bar->shadowImage(), step.shadow ? Image::named(step.shadow) : before);
        if (step.skinType == 2) continue;
        const Color background = *NUV_Skin::color("TabBar_Color_Background");
        EXPECT_EQ(round->backgroundColor(), background);
        EXPECT_EQ(round->layer()->borderColor(), *NUV_Skin::color("TabBar_Color_BarLine"));
        EXPECT_EQ(bar->subviews()[3]->backgroundColor(), background);
        EXPECT_EQ(ui::TabBar::appearance().tintColor, NUV_Skin::color("TabBar_Color_SelectText"));
        for (const auto& item : bar->items()) EXPECT_EQ(item->imageInsets(), (platform::EdgeInsets{-2, 0, 2, 0}));
        auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(tabs->viewControllers()[1]);
        EXPECT_TRUE(navigation->navigationBar()->backgroundImageForBarMetrics(ui::BarMetrics::Default));
    }
}

TEST_F(MainTabbarTest, SnapshotOfTheSITLabelDayAndNight) {
    platform::ScopedTextMeasurer pango{platform::TextMeasurer::makePango()};
    // The settings store loads first: its first load writes the environment it reads.
    NUV_SettingManager::shareInstance();
    platform::UserDefaults::standard().set("AppENVStatus", platform::Value("1"));
    for (const auto& [style, skinType] : {std::pair{"DAY", 0}, std::pair{"NIGHT", 1}}) {
        SCOPED_TRACE(style);
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(skinType);
        auto tabs = makeTabs();
        tabs->switchSkin();
        show(tabs);
        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, style));
        // The light grey text across the middle of the bar, over the items.
        const double barTop = ui::Screen::main().bounds().size.height - ui::TabBar::barHeight();
        EXPECT_TRUE(tabs->tabBar()->viewWithTag(UQ_MainTabbarController::kEnvLabelTag));
        EXPECT_GT(count(*shot, {60, barTop + 4, 255, 40}, Color::lightGrayColor(), 0.02), 100);
        window->setHidden(true);
    }
}

TEST_F(MainTabbarTest, ItemGeometryFollowsTheScreenWidth) {
    struct Case {
        platform::ScreenProfile profile;
        double titleShift;
        double imageSide;
        double middleLeft; // the raised back's left edge: W/2 - a/2 - 5
    };
    const Case cases[] = {
        {ui::ScreenProfiles::iPhone5(), -4, 20, 160 - 20 - 5},
        {ui::ScreenProfiles::iPhone8(), -4, 20, 187.5 - 20 - 5},
        {ui::ScreenProfiles::iPhonePlus(), -2, 22, 207 - 22 - 5},
    };
    NUV_SupportFunManager::shareInstance()->bNeedTabBarCenterCustom = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile.width);
        ui::ScopedScreenProfile screen(c.profile);
        auto tabs = makeTabs();
        EXPECT_EQ(tabs->tabBar()->items()[0]->titlePositionAdjustment().vertical, c.titleShift);
        EXPECT_EQ(tabs->uq_getItemImgSize(), platform::Size(c.imageSide, c.imageSide));
        EXPECT_EQ(tabs->tabBar()->subviews()[2]->frame().minX(), c.middleLeft);
    }
}

TEST_F(MainTabbarTest, TraditionalChineseTitlesTheTabsInItsOwnNames) {
    NUV_LanguageManager::setUserlanguage("zh-Hant");
    auto tabs = makeTabs();
    EXPECT_EQ(tabs->tabBar()->items()[0]->title(), "首頁");
    EXPECT_EQ(tabs->tabBar()->items()[3]->title(), "資訊");
    NUV_LanguageManager::setUserlanguage("zh-Hans");
    EXPECT_EQ(tabs->resetTitle(), 0);
    EXPECT_EQ(tabs->tabBar()->items()[0]->title(), "首页");
    EXPECT_EQ(tabs->tabBar()->items()[3]->title(), "资讯");
}

TEST_F(MainTabbarTest, TheBarHidesUnderAPushOnlyWhileTheControllerIsOnTop) {
    auto tabs = makeTabs();
    EXPECT_FALSE(tabs->hidesBottomBarWhenPushed());
    auto navigation = ui::NavigationController::create(tabs);
    EXPECT_TRUE(tabs->hidesBottomBarWhenPushed());
    navigation->pushViewController(Screen::create(), false);
    EXPECT_FALSE(tabs->hidesBottomBarWhenPushed());
}

TEST_F(MainTabbarTest, SnapshotOfEachTabDayAndNight) {
    platform::ScopedTextMeasurer pango{platform::TextMeasurer::makePango()};
    struct Style {
        const char* name;
        int64_t skinType;
    };
    for (const Style style : {Style{"DAY", 0}, Style{"NIGHT", 1}}) {
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style.name);
        NUV_Skin::setSkinType(style.skinType);
        auto tabs = makeTabs();
        tabs->switchSkin();
        show(tabs);
        const double barTop = ui::Screen::main().bounds().size.height - ui::TabBar::barHeight();
        const Color selected = hex(0x2B6DE5), normal = hex(0x80868F);
        for (int64_t i = 0; i < 5; ++i) {
            SCOPED_TRACE(std::string(style.name) + " tab " + std::to_string(i));
            ASSERT_TRUE(ui::drive::tapTab(*tabs, i));
            platform::RunLoop::main().runOnce();
            EXPECT_EQ(tabs->selectedIndex(), i);
            auto shot = ui::snapshotImage(*window, 2);
            ASSERT_TRUE(shot);
            SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, std::string(style.name) + "-" + std::to_string(i)));
            // The bar in the skin's colour; the selected icon blue, the others grey.
            EXPECT_TRUE(near(testsupport::at(*shot, 2, barTop + 46), *NUV_Skin::color("TabBar_Color_Background")));
            for (int64_t j = 0; j < 5; ++j) {
                const platform::Rect icon(75.0 * j + 20, barTop + 2, 35, 30);
                EXPECT_GT(count(*shot, icon, j == i ? selected : normal, 0.08), 40) << "icon " << j;
            }
            // The home page's search field on its bar; the quotes and trade tabs show their segments there, the news
            // tab its own bar; the Me tab's screen hides its bar.
            if (i == 3) {
                EXPECT_GT(count(*shot, {120, 22, 135, 20},
                                *UQ_SkinCollector::currentColor("NavigationBar_Color_HQBackground"), 0.05),
                          20);
            } else if (i == 1 || i == 2) {
                EXPECT_GT(count(*shot, {120, 20, 135, 44}, *UQ_SkinCollector::currentColor("NavTitleSeg_Color_SelBack"),
                                0.05),
                          20);
            } else if (i == 0) {
                EXPECT_GT(count(*shot, {60, 20, 250, 44}, *NUV_Skin::color("HomeNav_TextColor_Downed"), 0.1), 20);
            }
        }
        window->setHidden(true);
    }
}

TEST_F(MainTabbarTest, SnapshotOfTheRaisedMiddleItemDayAndNight) {
    platform::ScopedTextMeasurer pango{platform::TextMeasurer::makePango()};
    NUV_SupportFunManager::shareInstance()->bNeedTabBarCenterCustom = true;
    for (const auto& [style, skinType] : {std::pair{"DAY", 0}, std::pair{"NIGHT", 1}}) {
        SCOPED_TRACE(style);
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(skinType);
        auto tabs = makeTabs();
        tabs->switchSkin();
        show(tabs);
        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, style));
        const double barTop = ui::Screen::main().bounds().size.height - ui::TabBar::barHeight();
        // The round back stands above the bar in the bar's colour, its edge in the line colour; the middle icon
        // stays visible over it.
        const Color background = *NUV_Skin::color("TabBar_Color_Background");
        EXPECT_TRUE(near(testsupport::at(*shot, 187, barTop - 4), background));
        EXPECT_FALSE(near(testsupport::at(*shot, 150, barTop - 4), background));
        EXPECT_GT(count(*shot, {160, barTop - 9, 55, 6}, *NUV_Skin::color("TabBar_Color_BarLine"), 0.05), 10);
        EXPECT_GT(count(*shot, {170, barTop + 2, 35, 30}, hex(0x80868F), 0.08), 40);
        window->setHidden(true);
    }
}

} // namespace
