#include "account/PhoneCodeInput.h"
#include "account/TavChangePhoneViewController.h"

#include "foundation/NUV_LocalizedText.h"
#include "platform/core/Bundle.h"
#include "platform/core/Json.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/services/MessagingApp.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"
#include "skin/NUV_Skin.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "station/sites/AccountService.h"
#include "support/Labels.h"
#include "support/RegisterLogin.h"
#include "support/ScreenFixture.h"
#include "support/SourcePaths.h"
#include "web/NUV_TradeEntrace.h"
#include "widgets/NUV_AlertView.h"
#include "widgets/NUV_imgLabelTextField.h"

#include <gtest/gtest.h>

using namespace platform;
namespace drive = platform::ui::drive;

namespace {

// The Me tab as it opens the screen: it hears of the login when it answers the call.
class Owner : public ui::ViewController, public TavChangePhoneViewControllerDelegate {
    APP_OBJECT(Owner, ui::ViewController)

public:
    bool respondsToTavChangePhoneViewControllerComplete() const override { return answers; }
    void tavChangePhoneViewControllerComplete() override { ++completions; }
    bool answers = true;
    int completions = 0;

protected:
    Owner() = default;
};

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

class ChangePhoneTest : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        NUV_SettingManager::shareInstance()->sAppId = "app1";
        startStations({testsupport::serving({204, 201})});
        trade = TradeEntry::create();
        LaunchScope::set<NUV_TradeEntrace>(trade);
        owner = Owner::create();
        show(owner);
        observer = NotificationCenter::defaultCenter().addObserverForName(PhoneCodeInput::kChangeTelNumNotification,
                                                                          [this](const Notification&) { ++posted; });
    }

    std::shared_ptr<TavChangePhoneViewController> push(uint64_t type, bool withDelegate = true) {
        auto screen = std::dynamic_pointer_cast<TavChangePhoneViewController>(
            ClassRegistry::create("TavChangePhoneViewController"));
        EXPECT_TRUE(screen);
        if (!screen) return nullptr;
        screen->controllerType = type;
        if (withDelegate)
            screen->registerDelegate = std::static_pointer_cast<TavChangePhoneViewControllerDelegate>(owner);
        navigation->pushViewController(screen, false);
        RunLoop::main().runOnce();
        return screen;
    }
    static ui::TextField& phone(TavChangePhoneViewController& s) { return *s.phoneRow()->textField; }
    static ui::TextField& code(TavChangePhoneViewController& s) { return *s.codeRow()->textField; }
    static void type(ui::TextField& field, const std::string& text) {
        ASSERT_TRUE(drive::showKeyboard(field));
        ASSERT_TRUE(drive::typeText(text));
    }
    bool shown(const std::string& text) const {
        return testsupport::findLabel(window, text, {testsupport::LabelsSeen::unhiddenLabels}) != nullptr;
    }
    // Number, code from the station, then "登录"; true when the login's reply arrived.
    bool login(TavChangePhoneViewController& screen, const std::string& number) {
        phone(screen).setText("");
        if (!drive::showKeyboard(phone(screen)) || !drive::typeText(number)) return false;
        if (!drive::tap(*screen.getCodeButton()) || !testsupport::waitForAccountReplies()) return false;
        if (!screen.loginButton()->enabled()) return false;
        return drive::tap(*screen.loginButton()) && testsupport::waitForAccountReplies();
    }
    // Answers the alert on the window with the button of the tag.
    void answerAlert(int32_t alertTag, int64_t buttonTag) {
        std::shared_ptr<NUV_AlertView> alert;
        for (const auto& v : window->subviews())
            if (auto a = std::dynamic_pointer_cast<NUV_AlertView>(v)) alert = a;
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->tag(), alertTag);
        auto button = std::dynamic_pointer_cast<ui::Button>(alert->viewWithTag(buttonTag));
        ASSERT_TRUE(button);
        alert->buttonAction(*button);
        settle();
    }
    void settle() {
        clock().advance(1);
        RunLoop::main().runOnce();
    }

    std::shared_ptr<Owner> owner;
    std::shared_ptr<TradeEntry> trade;
    std::shared_ptr<ObserverToken> observer;
    int posted = 0;
};

} // namespace

TEST_F(ChangePhoneTest, EachTypeHasItsTitleNumberAndWeChatBand) {
    NUV_SettingManager::shareInstance()->setSIdentifierId("13900000001");
    struct Case {
        uint64_t type;
        std::optional<std::string> title;
        const char* number;
        bool wechat;
    };
    for (const Case& c : {Case{0, "修改手机号", "13900000001", false}, Case{1, "手机注册登录", "13900000001", true},
                          Case{2, "验证手机号", "", false}, Case{7, std::nullopt, "13900000001", false}}) {
        SCOPED_TRACE(c.type);
        auto screen = push(c.type);
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->title(), c.title);
        EXPECT_EQ(phone(*screen).text(), c.number);
        EXPECT_EQ(code(*screen).text(), "");
        EXPECT_FALSE(screen->loginButton()->enabled());
        EXPECT_EQ(bool(screen->wechatView()), c.wechat);
        EXPECT_TRUE(shown("《澄岳用户服务协议》"));
        navigation->popToViewController(owner.get(), false);
    }

    // The WeChat button of type 1 asks nothing of the messaging app and stays.
    auto screen = push(1);
    auto wechat = std::dynamic_pointer_cast<ui::Button>(
        screen->wechatView()->viewWithTag(TavChangePhoneViewController::kWeChatTag));
    ASSERT_TRUE(wechat);
    ASSERT_TRUE(drive::tap(*wechat));
    EXPECT_TRUE(MessagingApp::shared()->authRequests().empty());
    EXPECT_EQ(navigation->topViewController(), screen);
}

// The WeChat band never lies over the login button or the agreement line: at the bottom of an upright screen, in
// one row right of the agreement on a screen held on its side; always above the bars' height from the bottom.
TEST_F(ChangePhoneTest, TheWeChatBandKeepsClearOfTheFormOnEveryScreen) {
    struct Case {
        ui::ScreenProfile profile;
        double bars;
        bool oneRow;
    };
    for (const Case& c : {Case{{375, 667, 2}, 64, false}, Case{{320, 568, 2}, 64, false},
                          Case{{414, 896, 3}, 88, false}, Case{{667, 375, 2}, 64, true}}) {
        SCOPED_TRACE(std::to_string(int(c.profile.width)) + "x" + std::to_string(int(c.profile.height)));
        ui::ScopedScreenProfile scoped(c.profile);
        auto screen = push(1);
        ASSERT_TRUE(screen && screen->wechatView());
        const Rect band = screen->wechatView()->frame();
        const Rect login = screen->loginButton()->frame();
        EXPECT_GE(band.minY(), login.maxY());
        EXPECT_EQ(band.size.height, c.oneRow ? 40 : 130);
        if (c.oneRow) {
            // The agreement line runs 265 points from the button's left edge.
            EXPECT_GE(band.minX(), login.minX() + 265);
            EXPECT_LE(band.maxX(), c.profile.width);
            EXPECT_LE(band.maxY(), c.profile.height - c.bars);
        } else {
            EXPECT_GE(band.minY(), login.maxY() + 20 + 15) << "the agreement line sits 15 below the button, 20 high";
            EXPECT_DOUBLE_EQ(band.maxY(), c.profile.height - c.bars);
        }
        auto wechat = screen->wechatView()->viewWithTag(TavChangePhoneViewController::kWeChatTag);
        ASSERT_TRUE(wechat);
        if (c.oneRow) {
            auto label = std::dynamic_pointer_cast<ui::Label>(screen->wechatView()->subviews().front());
            ASSERT_TRUE(label);
            EXPECT_EQ(label->text(), "使用微信登录");
            EXPECT_FALSE(label->frame().intersects(wechat->frame()));
        }
        navigation->popToViewController(owner.get(), false);
    }
}

TEST_F(ChangePhoneTest, TheButtonsFollowTheLengthsOfNumberAndCode) {
    auto screen = push(2);
    auto& getCode = *screen->getCodeButton();
    auto& loginButton = *screen->loginButton();
    const auto mark = NUV_Skin::color("Register_Color_MarkImg");
    const auto ready = NUV_Skin::color("Register_Color_YZMBorder");
    EXPECT_EQ(getCode.titleColorForState(ui::ControlStateNormal), mark);
    EXPECT_EQ(loginButton.backgroundColor(), NUV_Skin::color("Register_BackColor_registerButtNol"));
    struct Case {
        const char* phone;
        const char* code;
        bool numberReady;
        bool loginEnabled;
    };
    for (const Case& c : {Case{"1391234567", "1234", false, false}, Case{"13912345678", "", true, false},
                          Case{"13912345678", "123", true, false}, Case{"13912345678", "1234", true, true},
                          Case{"13912345678", "123456", true, true}}) {
        SCOPED_TRACE(std::string(c.phone) + " " + c.code);
        phone(*screen).setText("");
        code(*screen).setText("");
        type(phone(*screen), c.phone);
        if (*c.code) type(code(*screen), c.code);
        EXPECT_EQ(getCode.titleColorForState(ui::ControlStateNormal), c.numberReady ? ready : mark);
        EXPECT_EQ(std::optional<Color>(getCode.layer()->borderColor()), c.numberReady ? ready : mark);
        EXPECT_EQ(loginButton.enabled(), c.loginEnabled);
        EXPECT_EQ(
            loginButton.backgroundColor(),
            NUV_Skin::color(c.loginEnabled ? "Register_BackColor_registerButt" : "Register_BackColor_registerButtNol"));
    }
    // Typed or by either keyboard, the fields keep their limits.
    type(phone(*screen), "9");
    type(code(*screen), "78");
    EXPECT_EQ(phone(*screen).text(), "13912345678");
    EXPECT_EQ(code(*screen).text(), "123456");
    screen->changeKeyBoardViewWith(std::nullopt, false, screen->codeRow()->textField);
    screen->changeKeyBoardViewWith(std::string("."), true, screen->codeRow()->textField);
    EXPECT_EQ(code(*screen).text(), "12345");
    EXPECT_TRUE(loginButton.enabled());
}

TEST_F(ChangePhoneTest, GetCodeChecksTheNumberThenCountsDownOnTheClockAndFillsTheCode) {
    auto screen = push(2);
    auto& getCode = *screen->getCodeButton();
    ASSERT_TRUE(drive::tap(getCode));
    EXPECT_TRUE(shown("请输入手机号"));
    type(phone(*screen), "1391234567");
    ASSERT_TRUE(drive::tap(getCode));
    EXPECT_TRUE(shown("手机号码格式不正确"));
    EXPECT_FALSE(screen->countdown()->running());
    // Outside the carriers' ranges it asks first.
    phone(*screen).setText("12912345678");
    ASSERT_TRUE(drive::tap(getCode));
    EXPECT_TRUE(shown(NUV_LocalizedText("Init_Phone_error_Tip")));
    answerAlert(TavChangePhoneViewController::kPhoneWarningAlertTag, NUV_AlertView::kLeftButtonTag);
    ASSERT_TRUE(testsupport::waitForAccountReplies());
    EXPECT_FALSE(screen->countdown()->running());
    EXPECT_TRUE(at(0).capturedRequests("/api/auth/regist/app1/").empty());
    ASSERT_TRUE(drive::tap(getCode));
    answerAlert(TavChangePhoneViewController::kPhoneWarningAlertTag, NUV_AlertView::kRightButtonTag);
    ASSERT_TRUE(testsupport::waitForAccountReplies());
    EXPECT_EQ(at(0).capturedRequests("/api/auth/regist/app1/").size(), 1u);
    screen->countdown()->reset();
    at(0).clearCaptured();

    phone(*screen).setText("13912345678");
    ASSERT_TRUE(drive::tap(getCode));
    EXPECT_EQ(getCode.currentTitle(), std::optional<std::string>("60秒后重发"));
    EXPECT_FALSE(getCode.enabled());
    EXPECT_EQ(getCode.backgroundColor(), NUV_Skin::color("Register_FontColor_YSZCButt_SelectBackgroud"));
    ASSERT_TRUE(testsupport::waitForAccountReplies());
    const auto sent = at(0).capturedRequests("/api/auth/regist/app1/");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(json::parse(sent[0].body).value()["phone_num"], Value("13912345678"));
    EXPECT_EQ(code(*screen).text().size(), 6u);
    EXPECT_TRUE(screen->loginButton()->enabled());

    clock().advance(1);
    EXPECT_EQ(getCode.currentTitle(), std::optional<std::string>("59秒后重发"));
    clock().advance(59);
    EXPECT_EQ(getCode.currentTitle(), std::optional<std::string>("获取验证码"));
    EXPECT_TRUE(getCode.enabled());
    EXPECT_FALSE(screen->countdown()->running());
}

TEST_F(ChangePhoneTest, ALoginStoresTheNumberTellsTheDelegateAndCloses) {
    trade->loggedIn = true;
    auto screen = push(0);
    ASSERT_TRUE(login(*screen, "13712345678"));
    settle();
    auto settings = NUV_SettingManager::shareInstance();
    EXPECT_EQ(settings->sIdentifierId(), "13712345678");
    EXPECT_EQ(settings->sIdentifierPass().size(), 16u);
    EXPECT_EQ(trade->calls, (std::vector<std::string>{"updateRegistTelNumber", "clearLoginInfo"}));
    EXPECT_EQ(owner->completions, 1);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(navigation->topViewController(), owner);
    EXPECT_FALSE(screen->countdown()->running());

    // A delegate without the call, or none: no notification, the screen still closes.
    owner->answers = false;
    for (bool withDelegate : {true, false}) {
        auto again = push(0, withDelegate);
        ASSERT_TRUE(login(*again, "13812345678"));
        settle();
        EXPECT_EQ(navigation->topViewController(), owner);
    }
    EXPECT_EQ(owner->completions, 1);
    EXPECT_EQ(posted, 1);
}

TEST_F(ChangePhoneTest, AWrongCodeOrAFailedCodeRequestResetsTheCountdown) {
    auto screen = push(2);
    type(phone(*screen), "13912345678");
    ASSERT_TRUE(drive::tap(*screen->getCodeButton()));
    ASSERT_TRUE(testsupport::waitForAccountReplies());
    code(*screen).setText(code(*screen).text() == "111111" ? "222222" : "111111");
    screen->keyBoardInputButtonChange();
    ASSERT_TRUE(drive::tap(*screen->loginButton()));
    EXPECT_FALSE(screen->loginButton()->enabled());
    ASSERT_TRUE(testsupport::waitForAccountReplies());
    EXPECT_TRUE(shown("验证码错误，请重新获取"));
    EXPECT_EQ(code(*screen).text(), "");
    EXPECT_FALSE(screen->countdown()->running());
    EXPECT_EQ(screen->getCodeButton()->currentTitle(), std::optional<std::string>("获取验证码"));
    EXPECT_EQ(NUV_SettingManager::shareInstance()->sIdentifierId(), "");
    EXPECT_EQ(navigation->topViewController(), screen);
    EXPECT_EQ(owner->completions, 0);

    // Without the code in the reply the user is told it was sent.
    station::installAccountService(at(0), at(0).options().seed, {.codeInReply = false});
    ASSERT_TRUE(drive::tap(*screen->getCodeButton()));
    ASSERT_TRUE(testsupport::waitForAccountReplies());
    EXPECT_TRUE(shown("验证码已发送，请注意查收"));
    EXPECT_TRUE(screen->countdown()->running());

    // A dropped connection resets at once.
    at(0).setFault("/api/auth/regist/*", station::Fault{});
    screen->countdown()->reset();
    ASSERT_TRUE(drive::tap(*screen->getCodeButton()));
    ASSERT_TRUE(testsupport::waitForAccountReplies());
    EXPECT_FALSE(screen->countdown()->running());
    EXPECT_TRUE(screen->getCodeButton()->enabled());
}

TEST_F(ChangePhoneTest, AScreenThatLeftStopsCounting) {
    auto screen = push(2);
    type(phone(*screen), "13912345678");
    ASSERT_TRUE(drive::tap(*screen->getCodeButton()));
    ASSERT_TRUE(testsupport::waitForAccountReplies());
    ASSERT_TRUE(screen->countdown()->running());
    navigation->popViewControllerAnimated(false);
    RunLoop::main().runOnce();
    EXPECT_FALSE(screen->countdown()->running());
}
