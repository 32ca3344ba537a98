#include "account/NUV_RegisterViewController.h"
#include "account/NUV_StatisticsAnalysis.h"
#include "account/UQ_BaiduManager.h"

#include "platform/core/Bundle.h"
#include "platform/core/RunLoop.h"
#include "platform/services/Analytics.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "widgets/NUV_ProgressHUD.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// An opener as the screens that need an account are: it pushes the screen by class name and moves on when told.
class Opener : public ui::ViewController, public NUV_RegisterViewControllerDelegate {
    APP_OBJECT(Opener, ui::ViewController)

public:
    void registerViewControllerComplete() override {
        ++completions;
        topWhenTold = navigationController() ? navigationController()->topViewController().get() : nullptr;
    }
    int completions = 0;
    ui::ViewController* topWhenTold = nullptr;

protected:
    Opener() = default;
};

class RegisterViewControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Bundle::setMainBundlePath(APP_SOURCE_DIR "/resources");
        opener = Opener::create();
        nav = ui::NavigationController::create(opener);
        window = ui::Window::create();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        RunLoop::main().runOnce();
    }
    void TearDown() override { window->setHidden(true); }

    std::shared_ptr<NUV_RegisterViewController> push(bool withDelegate, bool tradeInput) {
        auto made = ClassRegistry::create("NUV_RegisterViewController");
        auto screen = std::dynamic_pointer_cast<NUV_RegisterViewController>(made);
        auto setup = std::dynamic_pointer_cast<RegisterScreenSetup>(made);
        EXPECT_TRUE(screen && setup);
        if (!screen || !setup) return nullptr;
        if (withDelegate)
            setup->registerDelegate = std::static_pointer_cast<NUV_RegisterViewControllerDelegate>(opener);
        setup->bTradeInput = tradeInput;
        screen->setHidesBottomBarWhenPushed(true);
        nav->pushViewController(screen, false);
        RunLoop::main().runOnce();
        return screen;
    }

    std::shared_ptr<Opener> opener;
    std::shared_ptr<ui::NavigationController> nav;
    std::shared_ptr<ui::Window> window;
};

} // namespace

TEST_F(RegisterViewControllerTest, MadeByClassNameItShowsUntilCompletedThenLeavesAndTellsItsOpener) {
    auto screen = push(true, true);
    ASSERT_TRUE(screen);
    EXPECT_EQ(nav->topViewController(), screen);
    EXPECT_TRUE(screen->bTradeInput);
    EXPECT_EQ(screen->title(), std::optional<std::string>("手机号登录"));
    EXPECT_EQ(opener->completions, 0);
    // The empty form page lies over the screen's stopped progress box, which shows nowhere.
    const auto subviews = screen->view()->subviews();
    ASSERT_FALSE(subviews.empty());
    EXPECT_FALSE(std::dynamic_pointer_cast<NUV_ProgressHUD>(subviews.back()));
    EXPECT_EQ(subviews.back()->frame(), screen->view()->bounds());

    screen->completeRegistration();
    EXPECT_EQ(opener->completions, 1);
    // Gone before the opener hears of it, so the opener pushes its next page on top of itself.
    EXPECT_EQ(opener->topWhenTold, opener.get());
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(RegisterViewControllerTest, WithoutADelegateOrOnceTheOpenerIsGoneCompletionOnlyCloses) {
    auto screen = push(false, false);
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->bTradeInput);
    screen->completeRegistration();
    EXPECT_EQ(opener->completions, 0);
    EXPECT_EQ(nav->topViewController(), opener);

    // A screen that is no longer in any stack still finishes without harm.
    auto loose =
        std::dynamic_pointer_cast<NUV_RegisterViewController>(ClassRegistry::create("NUV_RegisterViewController"));
    ASSERT_TRUE(loose);
    loose->registerDelegate = std::static_pointer_cast<NUV_RegisterViewControllerDelegate>(opener);
    loose->completeRegistration();
    EXPECT_EQ(opener->completions, 1);
}

TEST(BaiduManager, RecordsEachEventWithItsLabelUnderTheBaiduService) {
    UQ_BaiduManager::setBaiduEventWithLogString("market003", "个股详情展开");
    UQ_BaiduManager::setBaiduEventWithLogString("market005", "MA均线设置");
    const auto events = Analytics::shared()->events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].service, "Baidu");
    EXPECT_EQ(events[0].kind, Analytics::Kind::Event);
    EXPECT_EQ(events[0].id, "market003");
    EXPECT_EQ(events[0].label, std::optional<std::string>("个股详情展开"));
    EXPECT_EQ(events[1].id, "market005");
    EXPECT_EQ(events[1].label, std::optional<std::string>("MA均线设置"));
}

TEST(StatisticsAnalysis, RecordsEachFormOfEventUnderTheTalkingDataService) {
    NUV_StatisticsAnalysis::event("mode_trade_NUV_Trade");
    NUV_StatisticsAnalysis::trackEvent("_td_account", "310000001");
    NUV_StatisticsAnalysis::trackEvent("eventObtainPhoneNum", "labelObtainPhoneNum",
                                       {{"UserPhoneNum", platform::Value("13800000000")}});
    const auto events = Analytics::shared()->events();
    ASSERT_EQ(events.size(), 3u);
    for (const auto& e : events) EXPECT_EQ(e.service, "TalkingData");
    EXPECT_EQ(std::tuple(events[0].id, events[0].label), std::tuple("mode_trade_NUV_Trade", std::nullopt));
    EXPECT_EQ(std::tuple(events[1].id, events[1].label), std::tuple("_td_account", "310000001"));
    EXPECT_EQ(std::tuple(events[2].id, events[2].label), std::tuple("eventObtainPhoneNum", "labelObtainPhoneNum"));
    EXPECT_EQ(events[2].attributes.at("UserPhoneNum").asString(), "13800000000");
    EXPECT_TRUE(events[1].attributes.empty());
}
