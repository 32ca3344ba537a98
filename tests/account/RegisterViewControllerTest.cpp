#include "account/NUV_RegisterViewController.h"
#include "account/PhoneCodeInput.h"
#include "account/WXApiManager.h"
#include "account/analytics/NUV_StatisticsAnalysis.h"
#include "account/analytics/UQ_BaiduManager.h"

#include "net/NUV_Cookie.h"
#include "platform/core/Bundle.h"
#include "platform/core/Json.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/URLOpener.h"
#include "platform/services/Analytics.h"
#include "platform/services/MessagingApp.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"
#include "search/keyboard/UQ_KeyBoardView.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "station/sites/AccountService.h"
#include "support/Labels.h"
#include "support/RegisterLogin.h"
#include "support/ScopedClasses.h"
#include "support/ScreenFixture.h"
#include "support/SourcePaths.h"
#include "web/NUV_TradeEntrace.h"
#include "widgets/NUV_AlertView.h"
#include "widgets/NUV_imgLabelTextField.h"

#include <gtest/gtest.h>

using namespace platform;
namespace drive = platform::ui::drive;

namespace {

// An opener as the screens that need an account are: it pushes the screen by class name and moves on when told.
class Opener : public ui::ViewController, public NUV_RegisterViewControllerDelegate {
    APP_OBJECT(Opener, ui::ViewController)

public:
    bool respondsToRegisterViewControllerComplete() const override { return answers; }
    void registerViewControllerComplete() override {
        ++completions;
        topWhenTold = navigationController() ? navigationController()->topViewController().get() : nullptr;
    }
    bool answers = true;
    int completions = 0;
    ui::ViewController* topWhenTold = nullptr;

protected:
    Opener() = default;
};

// The trade pages as the login tells them of the new identity.
class TradeEntry : public NUV_TradeEntrace {
    APP_OBJECT(TradeEntry, NUV_TradeEntrace)
public:
    bool tradeLoginStatus() override { return loggedIn; }
    void clearLoginInfo() override { calls.push_back("clearLoginInfo"); }
    void updateRegistTelNumber() override { calls.push_back("updateRegistTelNumber"); }
    bool loggedIn = false;
    std::vector<std::string> calls;

protected:
    TradeEntry() = default;
};

// The personal centre the linked-account paths push, until it is built.
class PersonalCentre : public ui::ViewController {
    APP_OBJECT(PersonalCentre, ui::ViewController)
protected:
    PersonalCentre() = default;
};

class RegisterViewControllerTest : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        NUV_SettingManager::shareInstance()->sAppId = "app1";
        startStations({testsupport::serving({204, 201})});
        trade = TradeEntry::create();
        LaunchScope::set<NUV_TradeEntrace>(trade);
        opener = Opener::create();
        show(opener);
        for (const char* name : {"Notification_Regist_ChangeTelNum", "ZuHeDetailRegistNotification"}) {
            observers.push_back(NotificationCenter::defaultCenter().addObserverForName(
                name, [this, name](const Notification&) { posted.push_back(name); }));
        }
    }

    std::shared_ptr<NUV_RegisterViewController> push(bool withDelegate = true) {
        auto screen =
            std::dynamic_pointer_cast<NUV_RegisterViewController>(ClassRegistry::create("NUV_RegisterViewController"));
        EXPECT_TRUE(screen);
        if (!screen) return nullptr;
        if (withDelegate)
            screen->registerDelegate = std::static_pointer_cast<NUV_RegisterViewControllerDelegate>(opener);
        screen->setHidesBottomBarWhenPushed(true);
        navigation->pushViewController(screen, false);
        RunLoop::main().runOnce();
        return screen;
    }
    static ui::TextField& phone(NUV_RegisterViewController& s) { return *s.phoneRow()->textField; }
    static ui::TextField& code(NUV_RegisterViewController& s) { return *s.codeRow()->textField; }
    static void type(ui::TextField& field, const std::string& text) {
        ASSERT_TRUE(drive::showKeyboard(field));
        ASSERT_TRUE(drive::typeText(text));
    }
    // Whether a label in the window shows the text (toasts, alerts).
    bool shown(const std::string& text) const {
        return testsupport::findLabel(window, text, {testsupport::LabelsSeen::unhiddenLabels}) != nullptr;
    }
    std::shared_ptr<NUV_AlertView> alert() const {
        for (const auto& v : window->subviews())
            if (auto a = std::dynamic_pointer_cast<NUV_AlertView>(v)) return a;
        return nullptr;
    }
    void tapAlert(int64_t buttonTag) {
        auto a = alert();
        ASSERT_TRUE(a);
        auto button = std::dynamic_pointer_cast<ui::Button>(a->viewWithTag(buttonTag));
        ASSERT_TRUE(button) << buttonTag;
        a->buttonAction(*button);
        clock().advance(1);
        RunLoop::main().runOnce();
    }
    size_t codeRequests() { return at(0).capturedRequests("/api/auth/regist/app1/").size(); }

    std::shared_ptr<Opener> opener;
    std::shared_ptr<TradeEntry> trade;
    std::vector<std::shared_ptr<ObserverToken>> observers;
    std::vector<std::string> posted;
    testsupport::ScopedClasses classes;
};

} // namespace

TEST_F(RegisterViewControllerTest, TypingKeepsTheLimitsWhicheverKeyboardTypes) {
    auto screen = push();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), std::optional<std::string>("手机号登录"));
    // The field delegate: a 12th digit or a 7th code digit is refused; a paste below the limit is taken whole.
    type(phone(*screen), "139123456789");
    EXPECT_EQ(phone(*screen).text(), "13912345678");
    type(code(*screen), "1234567");
    EXPECT_EQ(code(*screen).text(), "123456");
    EXPECT_TRUE(screen->registerButton()->enabled());
    phone(*screen).setText("1391234");
    EXPECT_TRUE(screen->textFieldShouldChangeCharactersInRange(phone(*screen), {7, 0}, "123456"));
    EXPECT_FALSE(screen->textFieldShouldChangeCharactersInRange(code(*screen), {6, 0}, "1"));
    EXPECT_TRUE(screen->textFieldShouldChangeCharactersInRange(code(*screen), {5, 1}, ""));

    // The newer keyboard cuts both fields after a change.
    phone(*screen).setText("1391234567890");
    code(*screen).setText("12345678");
    auto keyboard = UQ_KeyBoardView::create(Rect{0, 0, 375, 216}, UQ_KeyBoardView::kTypeNumber,
                                            UQ_KeyBoardView::kStyleNumber, screen, screen->phoneRow()->textField);
    screen->keyBoardView(*keyboard, "0");
    EXPECT_EQ(phone(*screen).text(), "13912345678");
    EXPECT_EQ(code(*screen).text(), "123456");

    // The older keyboard: "." ignored, keys appended up to the limit, deletion from the end.
    code(*screen).setText("12345");
    screen->changeKeyBoardViewWith(std::string("."), true, screen->codeRow()->textField);
    EXPECT_EQ(code(*screen).text(), "12345");
    screen->changeKeyBoardViewWith(std::string("6"), true, screen->codeRow()->textField);
    screen->changeKeyBoardViewWith(std::string("7"), true, screen->codeRow()->textField);
    EXPECT_EQ(code(*screen).text(), "123456");
    screen->changeKeyBoardViewWith(std::nullopt, false, screen->codeRow()->textField);
    EXPECT_EQ(code(*screen).text(), "12345");
    screen->changeKeyBoardViewWith(std::string("9"), true, screen->phoneRow()->textField);
    EXPECT_EQ(phone(*screen).text(), "13912345678");

    struct Case {
        const char* phone;
        const char* code;
        bool enabled;
    };
    for (const Case& c : {Case{"13912345678", "1234", true}, Case{"13912345678", "123456", true},
                          Case{"13912345678", "123", false}, Case{"13912345678", "1234567", false},
                          Case{"1391234567", "1234", false}, Case{"1391234567890", "1234", false}}) {
        SCOPED_TRACE(std::string(c.phone) + " " + c.code);
        phone(*screen).setText(c.phone);
        code(*screen).setText(c.code);
        screen->keyBoardInputButtonChange();
        EXPECT_EQ(screen->registerButton()->enabled(), c.enabled);
    }
}

TEST(PhoneCodeInput, CarrierPatternsMatchWholeNumbersOnly) {
    for (const char* good : {"13912345678", "13012345678", "13312345678", "19912345678", "14512345678"})
        EXPECT_TRUE(PhoneCodeInput::isValiMobile(good)) << good;
    for (const char* bad : {"12912345678", "1391234567", "139123456789", "14612345678", "1391234567a"})
        EXPECT_FALSE(PhoneCodeInput::isValiMobile(bad)) << bad;
}

TEST_F(RegisterViewControllerTest, GetCodeChecksTheNumberSendsTheRequestAndCountsDownOnTheClock) {
    auto screen = push();
    ASSERT_TRUE(screen);
    auto& getCode = *screen->getCodeButton();
    ASSERT_TRUE(drive::tap(getCode));
    EXPECT_TRUE(shown("请输入手机号"));
    type(phone(*screen), "1391234567");
    ASSERT_TRUE(drive::tap(getCode));
    EXPECT_TRUE(shown("手机号码格式不正确"));
    EXPECT_FALSE(screen->countdown()->running());

    // A number outside the carriers' ranges asks first; "取消" sends nothing, "确定" sends.
    phone(*screen).setText("12912345678");
    ASSERT_TRUE(drive::tap(getCode));
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->tag(), NUV_RegisterViewController::kPhoneWarningAlertTag);
    tapAlert(NUV_AlertView::kLeftButtonTag);
    ASSERT_TRUE(testsupport::waitForAccountReplies());
    EXPECT_EQ(codeRequests(), 0u);
    ASSERT_TRUE(drive::tap(getCode));
    tapAlert(NUV_AlertView::kRightButtonTag);
    ASSERT_TRUE(testsupport::waitForAccountReplies());
    EXPECT_EQ(codeRequests(), 1u);

    at(0).clearCaptured();
    phone(*screen).setText("13912345678");
    code(*screen).setText("");
    screen->countdown()->reset();
    ASSERT_TRUE(drive::tap(getCode));
    EXPECT_EQ(getCode.currentTitle(), std::optional<std::string>("60秒后重发"));
    EXPECT_FALSE(getCode.enabled());
    ASSERT_TRUE(testsupport::waitForAccountReplies());
    const auto sent = at(0).capturedRequests("/api/auth/regist/app1/");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].secure);
    auto body = json::parse(sent[0].body).value();
    EXPECT_EQ(body["phone_num"], Value("13912345678"));
    EXPECT_EQ(body["device_id"], Value(NUV_SettingManager::shareInstance()->sUDID()));
    EXPECT_EQ(body["cpid"], Value(NUV_SettingManager::shareInstance()->sCPID));
    // The code the station handed back fills the field and enables login.
    EXPECT_EQ(code(*screen).text().size(), 6u);
    EXPECT_TRUE(screen->registerButton()->enabled());

    clock().advance(1);
    EXPECT_EQ(getCode.currentTitle(), std::optional<std::string>("59秒后重发"));
    clock().advance(59);
    EXPECT_EQ(getCode.currentTitle(), std::optional<std::string>("获取验证码"));
    EXPECT_TRUE(getCode.enabled());
    EXPECT_FALSE(screen->countdown()->running());
}

TEST_F(RegisterViewControllerTest, AScreenThatLeftItsStackStopsCounting) {
    auto screen = push();
    type(phone(*screen), "13912345678");
    ASSERT_TRUE(drive::tap(*screen->getCodeButton()));
    ASSERT_TRUE(testsupport::waitForAccountReplies());
    ASSERT_TRUE(screen->countdown()->running());
    navigation->popViewControllerAnimated(false);
    RunLoop::main().runOnce();
    EXPECT_FALSE(screen->countdown()->running());
}

TEST_F(RegisterViewControllerTest, ACodeReplyWithoutTheCodeOrWithAnErrorTellsTheUser) {
    station::installAccountService(at(0), at(0).options().seed, {.codeInReply = false});
    auto screen = push();
    ASSERT_TRUE(screen);
    type(phone(*screen), "13912345678");
    ASSERT_TRUE(drive::tap(*screen->getCodeButton()));
    ASSERT_TRUE(testsupport::waitForAccountReplies());
    EXPECT_TRUE(shown("验证码已发送，请注意查收"));
    EXPECT_EQ(code(*screen).text(), "");
    EXPECT_TRUE(screen->countdown()->running());

    // A transport failure resets the countdown and says what failed.
    at(0).setFault("/api/auth/regist/*", station::Fault{});
    screen->countdown()->reset();
    ASSERT_TRUE(drive::tap(*screen->getCodeButton()));
    ASSERT_TRUE(testsupport::waitForAccountReplies());
    EXPECT_FALSE(screen->countdown()->running());
    EXPECT_EQ(screen->getCodeButton()->currentTitle(), std::optional<std::string>("获取验证码"));
}

TEST_F(RegisterViewControllerTest, ALoginStoresTheIdentityClosesTheScreenThenTellsTheOpener) {
    trade->loggedIn = true;
    auto screen = push();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(testsupport::loginOnRegisterScreen(*screen, "13912345678"));
    auto settings = NUV_SettingManager::shareInstance();
    EXPECT_EQ(settings->sIdentifierId(), "13912345678");
    EXPECT_EQ(settings->sMobileId, "13912345678");
    EXPECT_EQ(settings->sIdentifierPass().size(), 16u);
    EXPECT_FALSE(settings->sUserId.empty());
    EXPECT_EQ(settings->nUserId, text::integerValue(settings->sUserId));
    EXPECT_EQ(trade->calls, (std::vector<std::string>{"updateRegistTelNumber", "clearLoginInfo"}));
    // Gone before the opener hears of it, so the opener pushes its next page on top of itself.
    EXPECT_EQ(opener->completions, 1);
    EXPECT_EQ(opener->topWhenTold, opener.get());
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_EQ(posted, (std::vector<std::string>{"Notification_Regist_ChangeTelNum", "ZuHeDetailRegistNotification"}));
    EXPECT_FALSE(screen->countdown()->running());
    bool tracked = false;
    for (const auto& e : Analytics::shared()->events()) {
        if (e.id == "eventObtainPhoneNum") {
            tracked = true;
            EXPECT_EQ(e.label, std::optional<std::string>("labelObtainPhoneNum"));
            EXPECT_EQ(e.attributes.at("UserPhoneNum").asString(), "13912345678");
        }
    }
    EXPECT_TRUE(tracked);
}

TEST_F(RegisterViewControllerTest, WithoutTheDelegateMethodOrAnyDelegateTheLoginOnlyCloses) {
    opener->answers = false;
    auto screen = push();
    ASSERT_TRUE(testsupport::loginOnRegisterScreen(*screen));
    EXPECT_EQ(opener->completions, 0);
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(navigation->topViewController(), opener);

    auto loose = push(false);
    ASSERT_TRUE(testsupport::loginOnRegisterScreen(*loose));
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(navigation->topViewController(), opener);
}

TEST_F(RegisterViewControllerTest, AWrongCodeIsRefusedTheCountdownResetAndTheCodeEmptied) {
    auto screen = push();
    type(phone(*screen), "13912345678");
    ASSERT_TRUE(drive::tap(*screen->getCodeButton()));
    ASSERT_TRUE(testsupport::waitForAccountReplies());
    const std::string right = code(*screen).text();
    code(*screen).setText(right == "111111" ? "222222" : "111111");
    ASSERT_TRUE(drive::tap(*screen->registerButton()));
    EXPECT_FALSE(screen->registerButton()->enabled());
    ASSERT_TRUE(testsupport::waitForAccountReplies());
    EXPECT_TRUE(shown("验证码错误，请重新获取"));
    EXPECT_EQ(code(*screen).text(), "");
    EXPECT_FALSE(screen->countdown()->running());
    EXPECT_EQ(NUV_SettingManager::shareInstance()->sIdentifierId(), "");
    EXPECT_EQ(navigation->topViewController(), screen);
    EXPECT_EQ(opener->completions, 0);
}

TEST_F(RegisterViewControllerTest, ALoginWithoutAUserIdCookieLeavesTheUserIdEmptyAndCompletes) {
    at(0).route("POST", "/api/auth/login/{appId}", [](const station::HttpRequest&) {
        return station::HttpResponse::json(Value::dictionary({{"errCode", "0"}, {"errMsg", "ok"}}))
            .header("sign_token", "0123456789abcdef")
            .header("Set-Cookie", "xuser_id=5; Path=/");
    });
    auto screen = push();
    ASSERT_TRUE(testsupport::loginOnRegisterScreen(*screen));
    EXPECT_EQ(NUV_SettingManager::shareInstance()->sUserId, "");
    EXPECT_EQ(NUV_SettingManager::shareInstance()->nUserId, 0);
    EXPECT_EQ(opener->completions, 1);
}

TEST_F(RegisterViewControllerTest, WeChatLogsInABoundAccountAndSendsAnUnboundOneToVerifyItsPhone) {
    classes.add("TavPersonalCenterViewController", [] { return PersonalCentre::create(); });
    auto messaging = MessagingApp::shared();
    messaging->registerApp(NUV_SettingManager::shareInstance()->sWXAppID);
    uint64_t serial = 0;
    auto screen = push();
    ASSERT_TRUE(screen->wechatView());
    auto wechat = std::dynamic_pointer_cast<ui::Button>(screen->wechatView()->viewWithTag(1003));
    ASSERT_TRUE(wechat);

    // A cancelled authorisation changes nothing.
    ASSERT_TRUE(drive::tap(*wechat));
    ASSERT_EQ(messaging->authRequests().size(), 1u);
    EXPECT_EQ(messaging->authRequests()[0].scope, NUV_RegisterViewController::kWeChatAuthScope);
    WXApiManager::sharedManager()->onResp(MessagingAppResponse{MessagingAppResponse::Kind::Auth,
                                                               MessagingAppResponse::kUserCancel, "", std::nullopt,
                                                               messaging->authRequests()[0].state});
    ASSERT_TRUE(testsupport::waitForAccountReplies());
    EXPECT_EQ(navigation->topViewController(), screen);

    // The first issued code's account is bound: it logs in and the personal centre opens.
    auto approve = [&] {
        ASSERT_TRUE(drive::tap(*wechat));
        const auto& request = messaging->authRequests().back();
        WXApiManager::sharedManager()->onResp(MessagingAppResponse{
            MessagingAppResponse::Kind::Auth, 0, "", MessagingApp::issuedAuthCode(serial++), request.state});
        RunLoop::main().runUntil([&] { return navigation->topViewController() != screen; }, testsupport::kRealTimeWait);
        ASSERT_TRUE(testsupport::waitForAccountReplies());
    };
    approve();
    EXPECT_TRUE(std::dynamic_pointer_cast<PersonalCentre>(navigation->topViewController()));
    EXPECT_EQ(NUV_SettingManager::shareInstance()->sIdentifierId(), station::kWeChatBoundPhone);
    EXPECT_EQ(trade->calls, std::vector<std::string>{"updateRegistTelNumber"});
    EXPECT_EQ(opener->completions, 0);
    navigation->popToViewController(screen.get(), false);

    // The next one is not: the verify-phone screen opens; its login binds and opens the personal centre above it.
    approve();
    auto verify = std::dynamic_pointer_cast<NUV_RegisterViewController>(navigation->topViewController());
    ASSERT_TRUE(verify);
    ASSERT_NE(verify, screen);
    EXPECT_EQ(verify->title(), std::optional<std::string>("验证手机号"));
    EXPECT_FALSE(verify->wechatView());
    ASSERT_TRUE(testsupport::loginOnRegisterScreen(*verify, "13712345678"));
    RunLoop::main().runUntil([&] { return navigation->topViewController() != verify; }, testsupport::kRealTimeWait);
    EXPECT_TRUE(std::dynamic_pointer_cast<PersonalCentre>(navigation->topViewController()));
    const auto binds = at(0).capturedRequests("/api/auth/third/bind/app1/");
    ASSERT_EQ(binds.size(), 1u);
    auto body = json::parse(binds[0].body).value();
    EXPECT_EQ(body["acc_id"], Value(verify->thirdAccountID));
    EXPECT_EQ(body["ftype"], Value("1"));
    EXPECT_EQ(body["phone_num"], Value("13712345678"));
    EXPECT_EQ(body["device_id"], Value(""));
    auto stack = navigation->viewControllers();
    EXPECT_NE(std::find(stack.begin(), stack.end(), verify), stack.end());
    EXPECT_EQ(opener->completions, 0);
}

TEST_F(RegisterViewControllerTest, ARefusedBindSaysWhyAndLogsOut) {
    auto screen = push();
    screen->backType = NUV_RegisterViewController::kVerifyPhoneType;
    screen->thirdAccountID = "uSomeone";
    // The number is bound to another linked account already.
    at(0).route("POST", "/api/auth/third/bind/{appId}", [](const station::HttpRequest&) {
        return station::HttpResponse::json(Value::dictionary({{"errCode", "-100004"}, {"errMsg", "x"}}));
    });
    ASSERT_TRUE(testsupport::loginOnRegisterScreen(*screen));
    ASSERT_TRUE(testsupport::waitForAccountReplies());
    EXPECT_TRUE(shown("绑定失败，手机号已绑定其他微信账号。请更换手机号再试！"));
    EXPECT_EQ(NUV_SettingManager::shareInstance()->sIdentifierId(), "");
    EXPECT_EQ(navigation->topViewController(), screen);
}

TEST_F(RegisterViewControllerTest, BackOverTheLaunchControllerAsksBeforeEndingTheAppElsewhereItCloses) {
    auto screen = push();
    screen->navItemClickBack(nullptr);
    RunLoop::main().runOnce();
    EXPECT_FALSE(alert());
    EXPECT_EQ(navigation->topViewController(), opener);

    std::vector<int> exits;
    ProcessExit::setHandler([&](int code) { exits.push_back(code); });
    auto launch = ClassRegistry::create("NUV_InitViewController");
    ASSERT_TRUE(std::dynamic_pointer_cast<ui::ViewController>(launch));
    navigation->setViewControllers({std::dynamic_pointer_cast<ui::ViewController>(launch)}, false);
    RunLoop::main().runOnce();
    auto over = push();
    over->navItemClickBack(nullptr);
    RunLoop::main().runOnce();
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->tag(), NUV_RegisterViewController::kExitAlertTag);
    EXPECT_TRUE(shown("确定要退出应用吗？"));
    tapAlert(NUV_AlertView::kRightButtonTag);
    ProcessExit::setHandler(nullptr);
    EXPECT_EQ(exits, std::vector<int>{0});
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
