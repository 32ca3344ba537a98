// Remote notifications and custom push messages as the real application delegate routes them to the real main
// controller: opened when the user tapped one, only the Me tab's dot while the app is in use.

#include "MainViewControllerFixture.h"

#include "account/RegisterScreenSetup.h"
#include "foundation/NSDate+NUV_Manage.h"
#include "messages/NUV_ProtobufPushManager.h"
#include "messages/NUV_PushService.h"
#include "messages/NUV_WarnPushManager.h"
#include "messages/NUV_WebSocketPushManager.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/services/SystemPush.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarButton.h"
#include "platform/ui/TabBarItem.h"
#include "shell/AppDelegate.h"
#include "shell/PushMessageScreen.h"
#include "shell/ShellNames.h"
#include "shell/StockChartScreen.h"
#include "shell/UQ_MainReciveDataVC.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinSupport.h"
#include "station/sites/PushService.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"
#include "web/NUV_TradeEntrace.h"
#include "web/UQ_NetWebViewController.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using platform::ui::Application;
using Screen = shelltest::Screen;

class FakeChart : public Screen, public StockChartScreen {
    APP_OBJECT(FakeChart, Screen, "NUV_FSKLineVerViewController")
public:
    std::vector<std::pair<std::string, int64_t>> codes;
    void setReqStockData(const Value&) override {}
    void setCode(const std::string& code, int64_t marketId) override { codes.emplace_back(code, marketId); }

protected:
    FakeChart() = default;
};

class FakeMessage : public Screen, public PushMessageScreen {
    APP_OBJECT(FakeMessage, Screen, "UQ_MeMessageDetailViewController")
public:
    std::string titleText, contentText, timeText;
    void setTitleText(const std::string& t) override { titleText = t; }
    void setContentText(const std::string& c) override { contentText = c; }
    void setTimeText(const std::string& t) override { timeText = t; }
    void setSourceContent() override {}

protected:
    FakeMessage() = default;
};

class FakeRegister : public Screen, public RegisterScreenSetup {
    APP_OBJECT(FakeRegister, Screen, "NUV_RegisterViewController")

protected:
    FakeRegister() = default;
};

// The hidden trade pages stay unloaded: the routing does not need them.
class QuietTradeEntrace : public NUV_TradeEntrace {
    APP_OBJECT(QuietTradeEntrace, NUV_TradeEntrace)
public:
    void loadTradeEntr() override {}
    void loadRZRQTradeEntr() override {}

protected:
    QuietTradeEntrace() = default;
};

// The system launches the app; the delegate under test takes over after the launch, so its own start-up steps stay
// out of the way.
class LaunchOnly : public platform::ui::ApplicationDelegate {};

Value payload(const std::string& type, const std::string& url = "https://127.0.0.1/activity/1.html") {
    return Value::dictionary(
        {{"aps", Value::dictionary(
                     {{"alert", Value::dictionary({{"title", "公告"}, {"body", "停牌提示"}})}, {"badge", int64_t(1)}})},
         {"extras",
          Value::dictionary(
              {{"type", type}, {"stockcode", "600000"}, {"marketid", "2"}, {"time", "1772416800"}, {"url", url}})}});
}

// A price alert as the push station sends it: its fields at the top level, no "extras".
Value priceAlert() {
    return Value::dictionary(
        {{"aps", Value::dictionary({{"alert", Value::dictionary({{"title", "价格预警"}, {"body", "招商银行(600036)"}})},
                                    {"badge", int64_t(1)}})},
         {"newsType", "1"},
         {"stockCode", "600036"},
         {"marketId", "1"},
         {"stockName", "招商银行"},
         {"newsId", "7"},
         {"_j_msgid", int64_t(7)}});
}

class PushRoutingTest : public maintest::MainViewControllerTest {
protected:
    void SetUp() override {
        MainViewControllerTest::SetUp();
        classes.add(UQ_MainReciveDataVC::kChartClass, [] { return FakeChart::create(); });
        classes.add(UQ_MainReciveDataVC::kMessageDetailClass, [] { return FakeMessage::create(); });
        classes.add(UQ_MainReciveDataVC::kRegisterClass, [] { return FakeRegister::create(); });
        platform::UserDefaults::standard().set(NUV_MainViewController::kUpgradeShownKey, Value(true));
        platform::LaunchScope::set<NUV_TradeEntrace>(QuietTradeEntrace::create());
        noPopUps();
        application = Application::shared();
        ASSERT_TRUE(application->launch(std::make_shared<LaunchOnly>()));
        app = AppDelegate::create();
        application->setDelegate(app);
        posts = platform::NotificationCenter::defaultCenter().addObserverForName(
            NUV_MainViewController::kReceivePushMessage, [this](const platform::Notification&) { ++posted; });
    }
    void TearDown() override {
        if (application) application->setDelegate(nullptr);
        MainViewControllerTest::TearDown();
    }
    // The launch screen hands over: the main controller becomes the window's root and appears.
    void handOver() {
        app->initViewControllerComplete();
        main = std::dynamic_pointer_cast<NUV_MainViewController>(app->mainViewControllerScreen());
        ASSERT_TRUE(main);
        window = app->window();
        platform::RunLoop::main().runOnce();
        tabs = main->mainTabBarController();
        settleInitExchange();
    }
    bool meDot() const {
        return tabs->viewControllers()[size_t(tabs->meIndex)]->tabBarItem()->badgeValue().has_value();
    }
    std::shared_ptr<platform::ui::ViewController> top() const {
        return main->selectedNavigation()->topViewController();
    }
    size_t depth() const { return main->selectedNavigation()->viewControllers().size(); }

    std::shared_ptr<Application> application;
    std::shared_ptr<AppDelegate> app;
    std::shared_ptr<platform::ObserverToken> posts;
    int posted = 0;
};

TEST_F(PushRoutingTest, ANotificationMarksTheMeTabWhileInUseAndOpensItsTargetWhenTapped) {
    enum class State { Active, Inactive, Background };
    enum class Opens { Nothing, Chart, Register, Web, Message };
    struct Case {
        const char* name;
        Value payload;
        State state;
        bool everActive;
        Opens opens;
        bool dot; // the Me tab's dot afterwards (set before each case)
    };
    const Case cases[] = {
        {"in use", payload("1"), State::Active, true, Opens::Nothing, true},
        {"stock", payload("1"), State::Inactive, true, Opens::Chart, false},
        {"login without a user", payload("3"), State::Background, true, Opens::Register, false},
        {"web page", payload("8"), State::Background, true, Opens::Web, false},
        {"web page of another scheme", payload("8", "ftp://127.0.0.1/a.html"), State::Background, true, Opens::Nothing,
         false},
        {"message", payload("2"), State::Inactive, true, Opens::Message, false},
        {"another type", payload("5"), State::Background, true, Opens::Nothing, false},
        {"price alert", priceAlert(), State::Background, true, Opens::Chart, false},
        {"price alert in use", priceAlert(), State::Active, true, Opens::Nothing, true},
        {"woken before ever active", payload("1"), State::Background, false, Opens::Nothing, true},
    };
    NUV_SettingManager::shareInstance()->setSIdentifierId("");
    handOver();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app->bIsBecomeActive = c.everActive;
        main->setRedDotWithTabBarIndex(tabs->meIndex, true);
        NUV_SettingManager::shareInstance()->receivedMsgCount = 0;
        application->setApplicationIconBadgeNumber(3);
        posted = 0;
        if (c.state != State::Active) application->resignActive();
        if (c.state == State::Background) application->enterBackground();
        const size_t before = depth();

        app->nuv_webSocketDidReceivePushMessage(NUV_PushNotice(c.payload));

        EXPECT_EQ(meDot(), c.dot);
        const bool inUse = c.state == State::Active;
        EXPECT_EQ(NUV_SettingManager::shareInstance()->receivedMsgCount, inUse ? 1 : 0);
        EXPECT_EQ(application->applicationIconBadgeNumber(), inUse ? 0 : 3);
        EXPECT_EQ(posted, inUse ? 1 : 0);
        EXPECT_EQ(depth(), before + (c.opens == Opens::Nothing ? 0 : 1));
        switch (c.opens) {
        case Opens::Chart: {
            auto chart = std::dynamic_pointer_cast<FakeChart>(top());
            ASSERT_TRUE(chart);
            const bool alert = c.payload["extras"].isNull();
            EXPECT_EQ(chart->codes,
                      (std::vector<std::pair<std::string, int64_t>>{{alert ? "600036" : "600000", alert ? 1 : 2}}));
            break;
        }
        case Opens::Register: EXPECT_TRUE(std::dynamic_pointer_cast<FakeRegister>(top())); break;
        case Opens::Web: {
            auto web = std::dynamic_pointer_cast<UQ_NetWebViewController>(top());
            ASSERT_TRUE(web);
            EXPECT_EQ(web->urlPath, "https://127.0.0.1/activity/1.html");
            break;
        }
        case Opens::Message: {
            auto message = std::dynamic_pointer_cast<FakeMessage>(top());
            ASSERT_TRUE(message);
            EXPECT_EQ(std::tuple(message->titleText, message->contentText, message->timeText),
                      std::tuple("公告", "停牌提示", NUV_Manage::nuv_timeStempSwitchTime(1772416800)));
            break;
        }
        case Opens::Nothing: break;
        }
        main->selectedNavigation()->popToRootViewControllerAnimated(false);
        if (c.state == State::Background) application->enterForeground();
        application->becomeActive();
    }
}

TEST_F(PushRoutingTest, ThePlainFormRoutesOnlyInTheBackgroundAndClearsTheIconBadge) {
    handOver();
    NUV_PushService::addFNetworkDidReceiveMessageNotification(app);
    app->bIsBecomeActive = true;
    application->setApplicationIconBadgeNumber(4);
    const size_t before = depth();
    app->applicationDidReceiveRemoteNotification(*application, payload("1"));
    EXPECT_EQ(application->applicationIconBadgeNumber(), 0);
    EXPECT_EQ(depth(), before);
    EXPECT_EQ(posted, 0) << "no routing while active";

    application->enterBackground();
    application->setApplicationIconBadgeNumber(4);
    app->applicationDidReceiveRemoteNotification(*application, payload("1"));
    EXPECT_EQ(application->applicationIconBadgeNumber(), 0);
    EXPECT_TRUE(std::dynamic_pointer_cast<FakeChart>(top()));
}

TEST_F(PushRoutingTest, ANotificationThatLaunchedTheAppOpensAtTheThirdRetryAfterAHandOverSevenSecondsLater) {
    NUV_SettingManager::shareInstance()->setSIdentifierId("13800000001");
    NUV_ProtobufPushManager::saveUnReadMessage(Value("m1"));
    app->handleRemoteNotificationInBackgroundModeWithOptions(
        {{platform::ui::kApplicationLaunchOptionsRemoteNotificationKey, payload("1")}});
    clock().advance(7);
    handOver();
    main->setRedDotWithTabBarIndex(tabs->meIndex, true);
    const size_t before = depth();
    EXPECT_EQ(NUV_ProtobufPushManager::getUnReadMessageNum(), 1);
    ASSERT_TRUE(advanceAndWaitForReplies(1.5));
    EXPECT_EQ(depth(), before) << "not before the third retry";
    ASSERT_TRUE(advanceAndWaitForReplies(1));
    EXPECT_TRUE(std::dynamic_pointer_cast<FakeChart>(top()));
    EXPECT_FALSE(meDot()) << "25 came first";
    EXPECT_EQ(platform::UserDefaults::standard().object("protobufPush_13800000001"), Value(platform::ValueArray{}));

    // A price alert that launched the app opens its stock too.
    main->selectedNavigation()->popToRootViewControllerAnimated(false);
    app->showReceivePushMessage(priceAlert());
    auto chart = std::dynamic_pointer_cast<FakeChart>(top());
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->codes, (std::vector<std::pair<std::string, int64_t>>{{"600036", 1}}));
}

TEST_F(PushRoutingTest, ACustomPriceAlertOpensItsStockWhenTappedAndMarksTheMeTabInUse) {
    NUV_SettingManager::shareInstance()->setSIdentifierId("13800000001");
    handOver();
    app->bIsBecomeActive = true;
    const Value alert = Value::dictionary({{"newsType", "1"}, {"stockCode", "600036"}, {"marketId", "1"}});
    main->setRedDotWithTabBarIndex(tabs->meIndex, false);
    const size_t before = depth();
    app->receivePushMessage(Value::dictionary());
    EXPECT_FALSE(meDot());
    app->receivePushMessage(alert);
    EXPECT_TRUE(meDot());
    EXPECT_EQ(depth(), before);

    application->enterBackground();
    app->receivePushMessage(alert);
    auto chart = std::dynamic_pointer_cast<FakeChart>(top());
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->codes, (std::vector<std::pair<std::string, int64_t>>{{"600036", 1}}));

    EXPECT_FALSE(NUV_WarnPushManager::isShowBadge());
    platform::Notification custom;
    custom.userInfo = Value::dictionary({{"extras", Value::dictionary({{"type", "1"}})}});
    app->networkDidReceiveMessage(custom);
    EXPECT_TRUE(NUV_WarnPushManager::isShowBadge());
}

// The station pushes; the phone's notification service hands each payload to the app or shows it for the user to
// open; the application delegate routes it.
class PushThroughStationTest : public PushRoutingTest {
protected:
    void SetUp() override {
        PushRoutingTest::SetUp();
        service = station::pushServiceOf(at(0));
        platform::SystemPush::shared()->setDeliveryAddress(at(0).webSocketURL("/system-push/"));
    }
    // The main controller is up, the app has been active, and the system's service is connected for its token.
    void connect() {
        handOver();
        application->resignActive();
        application->becomeActive();
        ASSERT_TRUE(app->bIsBecomeActive);
        application->deliverDeviceToken({0x0a, 0xb1, 0x7f});
        ASSERT_TRUE(platform::RunLoop::main().runUntil(
            [&] { return platform::SystemPush::shared()->isConnected() && service->systemPushDevices() == 1; },
            testsupport::kRealTimeWait));
    }
    // The station pushes a notification of the kind; answers its payload once the app or the system has it.
    Value push(const char* kind) {
        auto system = platform::SystemPush::shared();
        const size_t handed = system->fetchResults().size(), shown = system->shownNotifications().size();
        station::PushService::Push p;
        p.kind = kind;
        service->push(p);
        EXPECT_TRUE(platform::RunLoop::main().runUntil(
            [&] { return system->fetchResults().size() > handed || system->shownNotifications().size() > shown; },
            testsupport::kRealTimeWait));
        if (system->shownNotifications().size() > shown) return system->shownNotifications().back();
        return Value();
    }
    std::shared_ptr<station::PushService> service;
};

TEST_F(PushThroughStationTest, EachKindMarksTheMeTabInUseAndOpensItsScreenFromTheBackground) {
    enum class Opens { Nothing, Chart, Register, Web, Message };
    struct Case {
        const char* kind;
        Opens opens;
    };
    const Case cases[] = {{"stock", Opens::Chart},
                          {"announcement", Opens::Message},
                          {"web", Opens::Web},
                          {"login", Opens::Register},
                          {"alert", Opens::Chart}};
    NUV_SettingManager::shareInstance()->setSIdentifierId("");
    connect();
    auto system = platform::SystemPush::shared();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        main->setRedDotWithTabBarIndex(tabs->meIndex, false);
        NUV_SettingManager::shareInstance()->receivedMsgCount = 0;
        application->setApplicationIconBadgeNumber(3);
        posted = 0;
        const size_t before = depth();
        push(c.kind);
        EXPECT_TRUE(meDot());
        EXPECT_EQ(NUV_SettingManager::shareInstance()->receivedMsgCount, 1);
        EXPECT_EQ(application->applicationIconBadgeNumber(), 0);
        EXPECT_EQ(posted, 1);
        EXPECT_EQ(depth(), before) << "nothing opens while the app is in use";

        application->enterBackground();
        const Value shown = push(c.kind);
        ASSERT_TRUE(shown.isDictionary()) << "the system shows it";
        EXPECT_EQ(depth(), before);
        ASSERT_TRUE(system->openNotification(system->shownNotifications().size() - 1));
        EXPECT_EQ(application->applicationState(), platform::ui::ApplicationState::Active);
        EXPECT_FALSE(meDot()) << "cleared as the notification opens";
        EXPECT_EQ(depth(), before + (c.opens == Opens::Nothing ? 0 : 1));
        const Value& extras = shown["extras"];
        switch (c.opens) {
        case Opens::Chart: {
            auto chart = std::dynamic_pointer_cast<FakeChart>(top());
            ASSERT_TRUE(chart);
            // A price alert carries its stock at the top level.
            const bool alert = shown["extras"].isNull();
            const std::string code = alert ? shown["stockCode"].asString() : extras["stockcode"].asString();
            const std::string market = alert ? shown["marketId"].asString() : extras["marketid"].asString();
            EXPECT_FALSE(code.empty());
            EXPECT_EQ(chart->codes,
                      (std::vector<std::pair<std::string, int64_t>>{{code, platform::text::integerValue(market)}}));
            break;
        }
        case Opens::Message: {
            auto message = std::dynamic_pointer_cast<FakeMessage>(top());
            ASSERT_TRUE(message);
            EXPECT_FALSE(message->titleText.empty());
            EXPECT_EQ(std::tuple(message->titleText, message->contentText),
                      std::tuple(shown["aps"]["alert"]["title"].asString(), shown["aps"]["alert"]["body"].asString()));
            EXPECT_EQ(message->timeText,
                      NUV_Manage::nuv_timeStempSwitchTime(platform::text::integerValue(extras["time"].asString())));
            break;
        }
        case Opens::Web: {
            auto web = std::dynamic_pointer_cast<UQ_NetWebViewController>(top());
            ASSERT_TRUE(web);
            EXPECT_EQ(web->urlPath, extras["url"].asString());
            EXPECT_EQ(web->urlPath.rfind("http://127.0.0.1:", 0), 0u) << "one of the station's pages";
            break;
        }
        case Opens::Register: EXPECT_TRUE(std::dynamic_pointer_cast<FakeRegister>(top())); break;
        case Opens::Nothing: break;
        }
        main->selectedNavigation()->popToRootViewControllerAnimated(false);
    }
    EXPECT_EQ(system->fetchResults(), std::vector<platform::ui::BackgroundFetchResult>(
                                          2 * std::size(cases), platform::ui::BackgroundFetchResult::NewData));
}

TEST_F(PushThroughStationTest, SnapshotOfTheTabBarWithTheMeTabsDotAfterAPush) {
    platform::ScopedTextMeasurer pango{platform::TextMeasurer::makePango()};
    connect();
    main->setRedDotWithTabBarIndex(tabs->meIndex, false);
    push("alert");
    ASSERT_TRUE(meDot());
    const struct {
        const char* name;
        int64_t skinType;
    } styles[] = {{"DAY", 0}, {"NIGHT", 1}};
    for (const auto& style : styles) {
        SCOPED_TRACE(style.name);
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style.name);
        NUV_Skin::setSkinType(style.skinType);
        // As the settings screen switches the skin.
        tabs->switchSkin();
        platform::NotificationCenter::defaultCenter().post(shell_names::kSettingSkin);
        clock().advance(1);
        platform::RunLoop::main().runOnce();
        auto shot = platform::ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, std::string("push-dot-") + style.name));
        auto item = tabs->viewControllers()[size_t(tabs->meIndex)]->tabBarItem();
        auto button = tabs->tabBar()->buttonForItem(*item);
        ASSERT_TRUE(button);
        const auto dot = button->convertRectToView(button->badgeFrame(), window.get());
        ASSERT_FALSE(dot.isEmpty());
        EXPECT_TRUE(
            testsupport::near(testsupport::at(*shot, dot.midX(), dot.midY()), testsupport::hex(0xFF3B30), 0.03));
    }
}

} // namespace
