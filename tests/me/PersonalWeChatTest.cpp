// Binding and unbinding the messaging app's account on the personal centre, against the station and the messaging
// app's stand-in: the SMS check of the account's own number, one authorisation, one code exchange, the bind call and
// its answers, a cancel, and the unbinding.
#include "PersonalFixture.h"
#include "account/TavVerifyPhonePopView.h"
#include "foundation/NUV_LocalizedText.h"
#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "platform/core/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "platform/ui/testing/Input.h"
#include "station/sites/AccountService.h"
#include "widgets/NUV_ProgressView.h"
#include "widgets/NUV_imgLabelTextField.h"

#include <gtest/gtest.h>

using namespace metest;
using Centre = TavPersonalCenterViewController;
namespace drive = platform::ui::drive;

namespace {

constexpr const char* kPhone = "13922223333";

class PersonalWeChatTest : public PersonalFixture {
protected:
    void SetUp() override {
        PersonalFixture::SetUp();
        signIn(kPhone);
        centre = openCentre();
        ASSERT_TRUE(centre);
    }
    // The pop-up the WeChat row opens, faded in.
    std::shared_ptr<TavVerifyPhonePopView> openPopUp() {
        tapRow(*centre, Centre::kWeChatRow);
        auto pop = centre->mVerifyPopView;
        EXPECT_TRUE(pop && pop->superview() == window);
        clock().advance(TavVerifyPhonePopView::kFadeDuration);
        platform::RunLoop::main().runOnce();
        return pop;
    }
    void askCode(TavVerifyPhonePopView& pop, const std::string& phone) {
        pop.phoneRow()->textField->setText(phone);
        ASSERT_TRUE(drive::tap(*pop.getCodeButton()));
        settle();
    }
    // The number proved, the pop-up closed and the authorisation asked.
    void verify() {
        auto pop = openPopUp();
        ASSERT_TRUE(pop);
        askCode(*pop, kPhone);
        ASSERT_FALSE(pop->codeRow()->textField->text().empty());
        const size_t asked = messaging->authRequests().size();
        ASSERT_TRUE(drive::tap(*pop->confirmButton()));
        settle();
        ASSERT_EQ(messaging->authRequests().size(), asked + 1);
        EXPECT_EQ(messaging->authRequests().back().scope, Centre::kWeChatAuthScope);
        EXPECT_TRUE(overlay());
        clock().advance(1);
        platform::RunLoop::main().runOnce();
        EXPECT_FALSE(pop->superview());
    }
    // The messaging app's user approves; its answer runs through the manager to the bind and its reply.
    void approve() {
        messaging->approveAuthorization();
        ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return calls("/api/auth/third/bind/*") > binds; },
                                                       testsupport::kRealTimeWait));
        binds = calls("/api/auth/third/bind/*");
        settle();
    }
    std::string lastBound() {
        auto all = at(0).capturedRequests("/api/auth/third/bind/*");
        return all.empty() ? "" : platform::json::parse(all.back().body).value()["acc_id"].asString();
    }
    bool overlay() { return NUV_ProgressView::hudInView(centre->view()) != nullptr; }
    void closeAlert(int32_t expectedTag, const std::string& message) {
        auto alert = alertOnScreen();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->tag(), expectedTag);
        EXPECT_TRUE(shown(message)) << message;
        pressAlertButton(alert, NUV_AlertView::kSingleButtonTag);
        EXPECT_EQ(navigation->topViewController(), centre);
        EXPECT_EQ(NUV_SettingManager::shareInstance()->sIdentifierId(), kPhone);
    }

    std::shared_ptr<Centre> centre;
    size_t binds = 0;
};

} // namespace

TEST_F(PersonalWeChatTest, TheCodeIsAskedOnlyForTheAccountsOwnNumber) {
    const size_t codes = calls("/api/auth/regist/*"); // the sign-in's
    auto pop = openPopUp();
    ASSERT_TRUE(pop);
    askCode(*pop, "13900009999");
    EXPECT_EQ(calls("/api/auth/regist/*"), codes);
    EXPECT_TRUE(shown(NUV_LocalizedText("ME_VerifyOwnPhone")));
    pop->codeRow()->textField->setText("123456");
    ASSERT_TRUE(drive::tap(*pop->confirmButton()));
    settle();
    EXPECT_EQ(calls("/api/auth/login/*"), 1u); // the sign-in only
    letToastsGo();

    // The own number: the station's code fills the pop-up.
    askCode(*pop, kPhone);
    EXPECT_EQ(calls("/api/auth/regist/*"), codes + 1);
    EXPECT_EQ(pop->codeRow()->textField->text().size(), 6u);

    // A wrong code keeps the pop-up with the error text; nothing is authorised.
    pop->codeRow()->textField->setText("000000");
    ASSERT_TRUE(drive::tap(*pop->confirmButton()));
    settle();
    EXPECT_TRUE(shown(NUV_LocalizedText("Init_Tips_RegError")));
    EXPECT_EQ(pop->superview(), window);
    EXPECT_TRUE(messaging->authRequests().empty());
}

TEST_F(PersonalWeChatTest, TheCodeRepliesWithoutTheCodeAndWithAnError) {
    auto pop = openPopUp();
    ASSERT_TRUE(pop);
    struct Case {
        const char* name;
        std::string body;
        std::string toast;
    };
    for (const auto& c : {Case{"no code", R"({"errCode":"0","errMsg":"ok"})", NUV_LocalizedText("Init_Tips_YZMSend")},
                          Case{"refused", R"({"errCode":"-5","errMsg":"发送太频繁"})", "发送太频繁"}}) {
        SCOPED_TRACE(c.name);
        at(0).setFault("/api/auth/regist/*", station::Fault::statusCode(200, c.body).only(1));
        pop->setGetYZMButtonEnable();
        askCode(*pop, kPhone);
        EXPECT_TRUE(shown(c.toast));
        EXPECT_TRUE(pop->codeRow()->textField->text().empty());
        letToastsGo();
    }
    // A dropped connection: the transport's error text.
    at(0).setFault("/api/auth/regist/*", station::Fault::dropConnection().only(1));
    pop->setGetYZMButtonEnable();
    askCode(*pop, kPhone);
    EXPECT_TRUE(waitOnClock([&] { return NUV_ConnectionManager::connection()->connectionArray().empty(); }));
    platform::RunLoop::main().runOnce();
    EXPECT_FALSE(shown(NUV_LocalizedText("Init_Tips_YZMSend")));
}

TEST_F(PersonalWeChatTest, OneAuthorisationOneExchangeAndTheBindAnswersGiveTheirAlerts) {
    // The messaging app's first account of a launch is bound to another number already.
    verify();
    approve();
    EXPECT_EQ(calls("/sns/oauth2/access_token"), 1u);
    EXPECT_FALSE(overlay());
    closeAlert(Centre::kWeChatIsBoundAlertTag, "绑定失败，该微信已绑定其他手机号。请更换微信再试！");
    EXPECT_FALSE(NUV_SettingManager::shareInstance()->wechatID);

    // The second account binds: exactly the union id that the bind carried is stored.
    verify();
    approve();
    EXPECT_EQ(calls("/sns/oauth2/access_token"), 2u);
    const std::string bound = lastBound();
    ASSERT_FALSE(bound.empty());
    EXPECT_EQ(bound, WXApiManager::sharedManager()->wechatUnionID);
    EXPECT_EQ(NUV_SettingManager::shareInstance()->wechatID, bound);
    EXPECT_EQ(platform::UserDefaults::standard().string("wechatID"), bound);
    EXPECT_TRUE(shown("微信绑定成功！"));
    EXPECT_EQ(detail(*centre, Centre::kWeChatRow), "已绑定");
    letToastsGo();

    // A third account for the same number: the number is bound to another account.
    NUV_SettingManager::shareInstance()->wechatID.reset();
    verify();
    approve();
    closeAlert(Centre::kPhoneIsBoundAlertTag, "绑定失败，手机号已绑定其他微信账号。请更换手机号再试！");

    // Any other answer shows the station's message.
    at(0).setFault("/api/auth/third/bind/*",
                   station::Fault::statusCode(200, R"({"errCode":"-7","errMsg":"绑定服务维护中"})").only(1));
    verify();
    approve();
    closeAlert(Centre::kBindFailedAlertTag, "绑定服务维护中");
    EXPECT_FALSE(NUV_SettingManager::shareInstance()->wechatID);
}

TEST_F(PersonalWeChatTest, ACancelledAuthorisationTakesTheOverlayAwayWithAToast) {
    verify();
    messaging->cancelAuthorization();
    platform::RunLoop::main().runOnce();
    EXPECT_FALSE(overlay());
    EXPECT_TRUE(shown(NUV_LocalizedText("ME_WeChatAuthFailed")));
    EXPECT_EQ(calls("/sns/oauth2/access_token"), 0u);
    EXPECT_EQ(calls("/api/auth/third/bind/*"), 0u);
}

TEST_F(PersonalWeChatTest, UnbindingAfterTheConfirmationRemovesTheBindingAndAnErrorLeavesIt) {
    verify();
    approve();
    closeAlert(Centre::kWeChatIsBoundAlertTag, "绑定失败，该微信已绑定其他手机号。请更换微信再试！");
    verify();
    approve();
    const std::string bound = lastBound();
    ASSERT_EQ(NUV_SettingManager::shareInstance()->wechatID, bound);
    letToastsGo();

    // Cancelled: nothing.
    tapRow(*centre, Centre::kWeChatRow);
    auto alert = alertOnScreen();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->tag(), Centre::kUnbindAlertTag);
    pressAlertButton(alert, NUV_AlertView::kLeftButtonTag);
    EXPECT_EQ(calls("/api/auth/third/unbind/*"), 0u);

    // Refused: the message, the binding stays.
    at(0).setFault("/api/auth/third/unbind/*",
                   station::Fault::statusCode(200, R"({"errCode":"-9","errMsg":"解绑失败"})").only(1));
    tapRow(*centre, Centre::kWeChatRow);
    pressAlertButton(alertOnScreen(), NUV_AlertView::kRightButtonTag);
    settle();
    EXPECT_TRUE(shown("解绑失败"));
    EXPECT_EQ(NUV_SettingManager::shareInstance()->wechatID, bound);
    letToastsGo();

    tapRow(*centre, Centre::kWeChatRow);
    pressAlertButton(alertOnScreen(), NUV_AlertView::kRightButtonTag);
    settle();
    auto unbinds = at(0).capturedRequests("/api/auth/third/unbind/*");
    ASSERT_EQ(unbinds.size(), 2u);
    auto body = platform::json::parse(unbinds.back().body).value();
    EXPECT_EQ(body["acc_id"].asString(), bound);
    EXPECT_EQ(body["phone_num"].asString(), kPhone);
    EXPECT_FALSE(NUV_SettingManager::shareInstance()->wechatID);
    EXPECT_FALSE(platform::UserDefaults::standard().object("wechatID"));
    auto cell = row(*centre, Centre::kWeChatRow);
    EXPECT_EQ(cell->detailTextLabel()->text(), "未绑定");
    EXPECT_EQ(cell->detailTextLabel()->textColor(), NUV_HexToUIColor::nuv_colorWithHexString("F34A55"));
}

// A present but empty binding counts as bound: the row asks to unbind.
TEST_F(PersonalWeChatTest, AnEmptyBindingCountsAsBound) {
    NUV_SettingManager::shareInstance()->wechatID = std::string();
    tapRow(*centre, Centre::kWeChatRow);
    auto alert = alertOnScreen();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->tag(), Centre::kUnbindAlertTag);
    EXPECT_FALSE(centre->mVerifyPopView);
    pressAlertButton(alert, NUV_AlertView::kLeftButtonTag);
}
