#include "MainViewControllerFixture.h"
#include "shell/TavBaseViewController.h"

#include "foundation/NUV_PublicMethod.h"
#include "messages/NUV_UnreadCountQueryRes.h"
#include "net/NUV_Cookie.h"
#include "net/NUV_ServerManager.h"
#include "net/ReceiverData.h"
#include "platform/core/Files.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/URLOpener.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/TabBar.h"
#include "shell/AppDelegate.h"
#include "startup/MainInitExchange.h"
#include "watchlist/store/NUV_ZiXuanDataStroe.h"
#include "web/NUV_TradeEntrace.h"
#include "widgets/NUV_AlertView.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using maintest::MainViewControllerTest;
using platform::Value;
namespace ui = platform::ui;

namespace {

// The main controller's network start-up, the cover of the hand-over and the unread counts.
class MainViewControllerStartupTest : public MainViewControllerTest {
protected:
    void SetUp() override {
        MainViewControllerTest::SetUp();
        platform::ProcessExit::setHandler([this](int code) { exitCodes.push_back(code); });
        platform::URLOpener::clearCalls();
    }
    void TearDown() override {
        MainViewControllerTest::TearDown();
        platform::ProcessExit::setHandler(nullptr);
    }
    // The start-up profile's two stations in place of the fixture's one.
    void useScenario(const std::string& name) {
        group->stop();
        NUV_ServerManager::serverManager()->cleanServerList();
        startScenario(name);
    }
    // Moves the test clock on in steps, so the time-outs of requests nobody answers end them too.
    void runOutTheClock(int steps = 12) {
        auto manager = NUV_ConnectionManager::connection();
        for (int i = 0; i < steps; ++i) {
            platform::RunLoop::main().runUntil([&] { return manager->connectionArray().empty(); }, 0.2);
            clock().advance(2);
        }
        advanceAndWaitForReplies();
    }
    // The alerts on the window and on the main controller's view.
    std::vector<std::shared_ptr<NUV_AlertView>> alerts() const {
        std::vector<std::shared_ptr<NUV_AlertView>> found;
        for (const ui::View* parent : {static_cast<ui::View*>(window.get()), main->view().get()})
            for (const auto& view : parent->subviews())
                if (auto alert = std::dynamic_pointer_cast<NUV_AlertView>(view)) found.push_back(alert);
        return found;
    }
    // No launch screen: the application delegate hands over straight to the real main controller.
    std::shared_ptr<AppDelegate> appDelegate() {
        classes.add(AppDelegate::kInitViewControllerClass, {});
        auto app = AppDelegate::create();
        ui::Application::shared()->setDelegate(app);
        return app;
    }
    // The hand-over, through the main controller's first appearance.
    void handOver(AppDelegate& app) {
        app.initViewControllerComplete();
        main = std::dynamic_pointer_cast<NUV_MainViewController>(app.mainViewControllerScreen());
        if (!main) return;
        window = app.window();
        platform::RunLoop::main().runOnce();
        tabs = main->mainTabBarController();
    }
    // The file as the answers handed over so far leave it (it is written on its own queue).
    static std::optional<std::string> kept() {
        UQ_KeepInitResData::waitUntilWritten();
        return platform::files::readText(NUV_PublicMethod::getDocumentPathWithFileName("app-init-config.json"));
    }

    std::vector<int> exitCodes;
};

} // namespace

TEST_F(MainViewControllerStartupTest, OfflineItTriesEveryTwoSecondsAndLogsInOnceTheNetworkReturns) {
    platform::Reachability::setStatusForTesting(platform::NotReachable);
    load();
    appear();
    ASSERT_TRUE(main->initExchange);
    auto timer = main->initExchange->NoNetworkTimer();
    ASSERT_TRUE(timer->isValid());
    EXPECT_EQ(timer->interval(), 2.0);
    clock().advance(6);
    EXPECT_TRUE(timer->isValid());
    EXPECT_EQ(initLogins(), 0u);

    platform::Reachability::setStatusForTesting(platform::ReachableViaWiFi);
    clock().advance(2);
    EXPECT_FALSE(timer->isValid());
    settleInitExchange();
    EXPECT_EQ(initLogins(), 1u);
    // One attempt, and no retry after it.
    clock().advance(10);
    settleInitExchange();
    EXPECT_EQ(initLogins(), 1u);
    EXPECT_TRUE(alerts().empty());
}

TEST_F(MainViewControllerStartupTest, AFailedInitLoginShowsNothingAndKeepsTheKeptConfiguration) {
    struct Case {
        const char* profile;
        bool stationsDead;
        bool keptRenewed;
    };
    const Case cases[] = {{"default", false, true},
                          {"default", true, false},
                          {"bad-init-500", false, false},
                          {"bad-init-empty", false, false},
                          {"bad-init-not-json", false, false},
                          {"slow", false, false}};
    // A plain home tab: the home page's own requests would be in flight against the slow station too.
    classes.add("TavHomePageViewController",
                [] { return std::static_pointer_cast<platform::Object>(TavBaseViewController::create()); });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.profile) + (c.stationsDead ? ", stations dead" : ""));
        useScenario(c.profile);
        if (c.stationsDead)
            for (size_t i = 0; i < group->size(); ++i) at(i).stop();
        const auto before = kept();
        ASSERT_TRUE(before);
        load();
        noPopUps(); // an earlier case's answer cached notices: only the exchange's own alerts count here
        appear();
        runOutTheClock();
        // Answered, failed or timed out: nothing is left in flight.
        EXPECT_TRUE(NUV_ConnectionManager::connection()->connectionArray().empty());
        if (!c.stationsDead) {
            EXPECT_GT(initLogins(), 0u);
        }
        EXPECT_EQ(kept() != before, c.keptRenewed);
        EXPECT_TRUE(alerts().empty());
        EXPECT_FALSE(NUV_SupportFunManager::shareInstance()->bAlertViewShow);
        // No retry.
        const size_t sent = c.stationsDead ? 0 : initLogins();
        runOutTheClock(3);
        if (!c.stationsDead) {
            EXPECT_EQ(initLogins(), sent);
        }
        main->initExchange->startNoNetworkTimer(false);
        window->setHidden(true);
    }
}

TEST_F(MainViewControllerStartupTest, AnUpgradeIsOfferedOnlyWhileNoOtherAlertIsUpAndAcceptingItEndsTheProcess) {
    struct Case {
        const char* profile;
        bool otherAlertUp;
        int64_t tag; // 0: no upgrade alert
        int64_t button;
    };
    const Case cases[] = {
        {"app-upgrade-optional", false, NUV_MainViewController::kOptionalUpgradeAlertTag,
         NUV_AlertView::kRightButtonTag},
        {"app-upgrade-forced", false, NUV_MainViewController::kForcedUpgradeAlertTag, NUV_AlertView::kSingleButtonTag},
        {"app-upgrade-optional", true, 0, 0},
        {"app-upgrade-forced", true, 0, 0},
        {"default", false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.profile) + (c.otherAlertUp ? ", another alert up" : ""));
        useScenario(c.profile);
        exitCodes.clear();
        platform::URLOpener::clearCalls();
        auto flags = NUV_SupportFunManager::shareInstance();
        flags->bAlertViewShow = c.otherAlertUp;
        show();
        const auto shown = alerts();
        if (c.tag == 0) {
            EXPECT_TRUE(shown.empty());
            EXPECT_EQ(flags->bAlertViewShow, c.otherAlertUp);
        } else {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0]->tag(), c.tag);
            auto button = std::dynamic_pointer_cast<ui::Button>(shown[0]->viewWithTag(c.button));
            ASSERT_TRUE(button);
            shown[0]->buttonAction(*button);
            const auto calls = platform::URLOpener::calls();
            ASSERT_FALSE(calls.empty());
            EXPECT_EQ(calls.back().url, "https://apps.example.invalid/app/1.0.10");
            EXPECT_TRUE(exitCodes.empty());
            clock().advance(MainInitExchange::kUpgradePauseSeconds);
            EXPECT_EQ(exitCodes, std::vector<int>{0});
        }
        for (const auto& alert : shown) alert->removeFromSuperview();
        flags->bAlertViewShow = false;
        window->setHidden(true);
    }
}

TEST_F(MainViewControllerStartupTest, TheHandOversCoverSwallowsTouchesUntilShortlyAfterTheFirstAppearance) {
    auto app = appDelegate();
    handOver(*app);
    ASSERT_TRUE(main);
    ASSERT_TRUE(main->bFirstAppear);

    auto cover = app->coverView();
    ASSERT_TRUE(cover);
    const platform::Point onTheBar{window->bounds().size.width / 2, window->bounds().size.height - 10};
    EXPECT_EQ(window->hitTest(onTheBar, nullptr), cover);
    clock().advance(NUV_MainViewController::kCoverRemovalDelay - 0.01);
    EXPECT_EQ(window->hitTest(onTheBar, nullptr), cover);
    clock().advance(0.01);
    EXPECT_FALSE(app->coverView());
    EXPECT_FALSE(cover->superview());
    auto hit = window->hitTest(onTheBar, nullptr);
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit->isDescendantOfView(tabs->tabBar().get()));
    settleInitExchange();
}

namespace {

// Notes each trade page's load with whether the main controller had appeared by then.
class AppearanceNotingTradeEntrace : public NUV_TradeEntrace {
    APP_OBJECT(AppearanceNotingTradeEntrace, NUV_TradeEntrace)
public:
    std::function<bool()> appeared;
    std::vector<std::pair<std::string, bool>> loads;
    void loadTradeEntr() override { loads.emplace_back("trade", appeared()); }
    void loadRZRQTradeEntr() override { loads.emplace_back("rzrq", appeared()); }

protected:
    AppearanceNotingTradeEntrace() = default;
};

} // namespace

// The hidden trade pages start their web engine only once the first screen is up, and once per launch.
TEST_F(MainViewControllerStartupTest, TheTradePagesLoadAfterTheFirstAppearanceOnce) {
    auto trade = AppearanceNotingTradeEntrace::create();
    trade->appeared = [this] { return main && main->bFirstAppear; };
    platform::LaunchScope::set<NUV_TradeEntrace>(trade);
    auto app = appDelegate();
    handOver(*app);
    ASSERT_TRUE(main);
    platform::RunLoop::main().runUntil([&] { return !trade->loads.empty(); }, 1);
    const std::vector<std::pair<std::string, bool>> both{{"trade", true}, {"rzrq", true}};
    EXPECT_EQ(trade->loads, both);

    main->viewWillDisappear(false);
    main->viewDidDisappear(false);
    main->viewWillAppear(false);
    main->viewDidAppear(false);
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(trade->loads, both);
    settleInitExchange();
}

TEST_F(MainViewControllerStartupTest, TheFirstAppearanceAndTheDelegatesUpdateSynchroniseTheWatchList) {
    // A signed-in user with a cloud list on the station.
    NUV_SupportFunManager::shareInstance()->bSupportZXStockAutoSync = true;
    NUV_SettingManager::shareInstance()->setSIdentifierId("13912345678");
    NUV_Cookie::getInstace()->saveCookieArray("user_id=42; Path=/");
    NUV_ZiXuanDataStroe::reSetZiXuanWithMarketIdCodeString("2:600000,1:000002");
    // The watch-list calls the station received, by action.
    const auto favorCalls = [this] {
        const std::string prefix = "/api/system/favor/";
        std::vector<std::string> calls;
        for (const auto& r : at(0).capturedRequests(prefix + "*"))
            calls.push_back(r.path.substr(prefix.size(), r.path.find('/', prefix.size()) - prefix.size()));
        return calls;
    };
    const std::string add = "add", select = "select";

    auto app = appDelegate();
    app->updateZiXuanGu(); // no main controller yet
    ASSERT_TRUE(advanceAndWaitForReplies());
    EXPECT_TRUE(favorCalls().empty());

    handOver(*app);
    ASSERT_TRUE(main);
    settleInitExchange();
    EXPECT_EQ(favorCalls(), (std::vector<std::string>{add, select}));
    // The cloud's order: the station puts each added stock in front.
    EXPECT_EQ(NUV_ZiXuanDataStroe::getZiXuanMarketIdCodeString(false), "1:000002,2:600000");

    app->updateZiXuanGu();
    ASSERT_TRUE(advanceAndWaitForReplies());
    EXPECT_EQ(favorCalls(), (std::vector<std::string>{add, select, add, select}));
    clock().advance(NUV_MainViewController::kCoverRemovalDelay);
}

TEST_F(MainViewControllerStartupTest, TheMessageCentresUnreadCountsSetAndClearTheMeDot) {
    show();
    auto top = pushReceiver(size_t(tabs->selectedIndex()));
    struct Case {
        const char* body;
        int64_t sum;
        bool dot;
    };
    const Case cases[] = {{R"({"news":{"tzdb":"0","tzgb":"0","zxdb":"1","zxgb":"2"}})", 3, true},
                          {R"({"news":{"tzdb":"0","tzgb":"0","zxdb":"0","zxgb":"0"}})", 0, false},
                          {R"({"news":{"tzdb":"4"}})", 4, true},
                          {R"({"news":{}})", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        auto counts = NUV_UnreadCountQueryRes::create();
        const std::string body = c.body;
        counts->unpackBodyWithNSData(platform::Data(body.begin(), body.end()), 0);
        auto reply = ReceiverData::create();
        reply->mainFun = 3;
        reply->slaveFun = 6204;
        reply->data = counts;
        main->URLDataReceiverDidFinish(reply);
        EXPECT_EQ(NUV_SettingManager::shareInstance()->nUnreadPushNewsCount, c.sum);
        EXPECT_EQ(tabs->viewControllers()[size_t(tabs->meIndex)]->tabBarItem()->badgeValue().has_value(), c.dot);
        ASSERT_FALSE(top->got.empty());
        EXPECT_EQ(top->got.back().second, c.dot ? 23 : 25);
    }
}
