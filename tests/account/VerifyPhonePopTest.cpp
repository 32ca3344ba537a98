// The verify-phone pop-up as its owner drives it: the owner's blocks hear number and code, the pop-up checks
// silently, counts down on the clock and closes on a tap outside its panel.
#include "account/PhoneCodeInput.h"
#include "account/TavVerifyPhonePopView.h"

#include "foundation/NUV_LocalizedText.h"
#include "platform/core/Bundle.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "support/Pixels.h"
#include "support/ScreenFixture.h"
#include "support/SnapshotOutput.h"
#include "support/SourcePaths.h"
#include "widgets/NUV_imgLabelTextField.h"

#include <gtest/gtest.h>

using namespace platform;
namespace drive = platform::ui::drive;

namespace {

// The pop-up is given no window when it is created. The application's delegate offers the
// fixture's window, and the tests expect the pop-up to land there.
struct AppDelegate : ui::ApplicationDelegate {
    std::shared_ptr<ui::Window> appWindow;
    std::shared_ptr<ui::Window> window() const override { return appWindow; }
};

class VerifyPhonePopTest : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        show(ui::ViewController::create());
        app = std::make_shared<AppDelegate>();
        // The window comes from show() in the fixture base, so it has to exist before it can be
        // handed to the delegate.
        app->appWindow = window;
        ui::Application::shared()->setDelegate(app);
    }
    // A pop-up shown as its owner shows it, its blocks recording what they hear.
    std::shared_ptr<TavVerifyPhonePopView> open() {
        auto pop = TavVerifyPhonePopView::create();
        // Both blocks write into the fixture through this, so a pop-up must not outlive the test
        // that opened it.
        pop->sendGetSMSCodeReq = [this](const std::string& phone) { codeRequests.push_back(phone); };
        pop->confirmButtonOnClick = [this](const std::string& phone, const std::string& code) {
            // Number and code are joined by a slash, so one string proves both arguments and their
            // order, as in 13912345678/4567.
            confirmations.push_back(phone + "/" + code);
        };
        pop->show();
        // Runs the fade to its end, so tests start with a fully opaque pop-up rather than one in
        // mid-animation.
        clock().advance(TavVerifyPhonePopView::kFadeDuration);
        RunLoop::main().runOnce();
        return pop;
    }
    // The reference points into the pop-up's own row and is good only while that pop-up lives.
    static ui::TextField& phone(TavVerifyPhonePopView& p) { return *p.phoneRow()->textField; }
    static ui::TextField& code(TavVerifyPhonePopView& p) { return *p.codeRow()->textField; }

    std::shared_ptr<AppDelegate> app;
    std::vector<std::string> codeRequests, confirmations;
};

} // namespace

TEST_F(VerifyPhonePopTest, ButtonsCheckSilentlyThenHandTheirTextsToTheOwner) {
    auto pop = open();
    ASSERT_EQ(pop->superview(), window);
    EXPECT_DOUBLE_EQ(pop->alpha(), 1);
    EXPECT_DOUBLE_EQ(pop->dimBackground()->alpha(), 0.5);
    // Ten digits: neither button does anything, and nothing is said.
    phone(*pop).setText("1391234567");
    // Four characters are a valid code, so in the next taps the short number alone is what holds
    // both buttons back.
    code(*pop).setText("1234");
    // The tap itself must succeed. The silence checked below then comes from the pop-up's own
    // check and not from a touch that missed.
    ASSERT_TRUE(drive::tap(*pop->getCodeButton()));
    ASSERT_TRUE(drive::tap(*pop->confirmButton()));
    EXPECT_TRUE(codeRequests.empty());
    EXPECT_TRUE(confirmations.empty());
    EXPECT_TRUE(ui::SystemAlertView::visibleAlerts().empty());
    // The countdown belongs to a request that went out, so a rejected number must not start it.
    EXPECT_FALSE(pop->countdown()->running());

    // Outside the carriers' ranges: the system alert, and no request.
    phone(*pop).setText("12912345678");
    // This number has the full eleven digits, so it passes the length check that was silent above
    // and fails on its prefix, which is reported.
    ASSERT_TRUE(drive::tap(*pop->getCodeButton()));
    auto alerts = ui::SystemAlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    auto alert = std::dynamic_pointer_cast<ui::AlertView>(alerts[0]);
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), std::optional<std::string>("提示"));
    EXPECT_EQ(alert->message(), std::optional<std::string>(NUV_LocalizedText("Init_Phone_error_Tip")));
    EXPECT_EQ(alert->buttonTitleAtIndex(0), std::optional<std::string>("取消"));
    EXPECT_EQ(alert->buttonTitleAtIndex(1), std::optional<std::string>("确认"));
    alert->clickButtonAtIndex(1);
    clock().advance(1);
    // Confirming the alert only closes it. The rejected number is not sent after all.
    EXPECT_TRUE(codeRequests.empty());

    // A good number: the owner's block hears it and the countdown runs on the clock.
    phone(*pop).setText("13912345678");
    ASSERT_TRUE(drive::tap(*pop->getCodeButton()));
    EXPECT_EQ(codeRequests, std::vector<std::string>{"13912345678"});
    // The count starts at 60 as soon as the request is handed over, and the button stays disabled
    // so that it cannot be asked for again meanwhile.
    EXPECT_EQ(pop->getCodeButton()->currentTitle(), std::optional<std::string>("60秒后重发"));
    EXPECT_FALSE(pop->getCodeButton()->enabled());
    clock().advance(1);
    // The title follows the test clock: one second further turns 60 into 59.
    EXPECT_EQ(pop->getCodeButton()->currentTitle(), std::optional<std::string>("59秒后重发"));

    // The code a test back end returns fills the field without confirming; confirm wants 4 to 6 characters.
    pop->autoSetVerifyCodeForSIT("123");
    EXPECT_EQ(code(*pop).text(), "123");
    // The button is enabled although three characters are too few. The length is judged on the
    // tap, which then does nothing.
    EXPECT_TRUE(pop->confirmButton()->enabled());
    ASSERT_TRUE(drive::tap(*pop->confirmButton()));
    EXPECT_TRUE(confirmations.empty());
    // Replaces the text instead of adding to it: the confirmed code is 4567, not 1234567.
    pop->autoSetVerifyCodeForSIT("4567");
    EXPECT_TRUE(confirmations.empty());
    ASSERT_TRUE(drive::tap(*pop->confirmButton()));
    // One entry after two taps on confirm with a good number: the tap with 123 left nothing
    // behind.
    EXPECT_EQ(confirmations, std::vector<std::string>{"13912345678/4567"});
    pop->dismiss();
}

TEST_F(VerifyPhonePopTest, TypingKeepsTheLimitsAndTheNumberStartsFromTheSettings) {
    auto settings = NUV_SettingManager::shareInstance();
    // With no identifier set in this test yet, the old user name fills the number field.
    settings->sOldUserName = "13800000002";
    auto pop = open();
    EXPECT_EQ(phone(*pop).text(), "13800000002");
    // Eleven digits give the get-code button its ready colour. One digit fewer, further down,
    // changes it to the other one.
    EXPECT_EQ(pop->getCodeButton()->titleColorForState(ui::ControlStateNormal),
              NUV_Skin::color("Register_Color_YZMBorder"));
    pop->dismiss();
    // The old user name is still set here, so the second pop-up shows that the identifier goes
    // first when both are present.
    settings->setSIdentifierId("13900000001");
    pop = open();
    EXPECT_EQ(phone(*pop).text(), "13900000001");

    ASSERT_TRUE(drive::showKeyboard(phone(*pop)));
    ASSERT_TRUE(drive::typeText("9"));
    // The field already holds eleven digits, so the typed 9 is refused and does not push out an
    // earlier digit.
    EXPECT_EQ(phone(*pop).text(), "13900000001");
    ASSERT_TRUE(drive::showKeyboard(code(*pop)));
    ASSERT_TRUE(drive::typeText("1234567"));
    // Seven digits typed, six kept: the last one is dropped.
    EXPECT_EQ(code(*pop).text(), "123456");
    // No text together with false means delete: the last digit goes and 13900000001 becomes
    // 1390000000.
    pop->changeKeyBoardViewWith(std::nullopt, false, pop->phoneRow()->textField);
    EXPECT_EQ(phone(*pop).text(), "1390000000");
    EXPECT_EQ(pop->getCodeButton()->titleColorForState(ui::ControlStateNormal),
              NUV_Skin::color("Register_Color_MarkImg"));
    pop->changeKeyBoardViewWith(std::string("."), true, pop->phoneRow()->textField);
    pop->changeKeyBoardViewWith(std::string("8"), true, pop->phoneRow()->textField);
    pop->changeKeyBoardViewWith(std::string("9"), true, pop->phoneRow()->textField);
    // From ten digits, the point is ignored, the 8 makes eleven, and the 9 finds the field full.
    EXPECT_EQ(phone(*pop).text(), "13900000008");
    pop->dismiss();
}

TEST_F(VerifyPhonePopTest, ATapOnTheBackgroundClosesItAfterItsFadeAndStopsTheCountdown) {
    // A weak pointer does not keep the pop-up alive, so it can tell at the end whether anything
    // else still does.
    std::weak_ptr<TavVerifyPhonePopView> gone;
    {
        auto pop = open();
        gone = pop;
        phone(*pop).setText("13912345678");
        ASSERT_TRUE(drive::tap(*pop->getCodeButton()));
        ASSERT_TRUE(pop->countdown()->running());
        // A corner of the dimmed background, away from the panel.
        drive::tapAt(window, Point{10, 10});
        // The countdown stops with the tap and not with the end of the fade, while the view is
        // still in the window.
        EXPECT_FALSE(pop->countdown()->running());
        EXPECT_EQ(pop->superview(), window);
        clock().advance(TavVerifyPhonePopView::kFadeDuration);
        RunLoop::main().runOnce();
        // Once the fade has run, the pop-up has taken itself out of the window.
        EXPECT_FALSE(pop->superview());
    }
    // The local pointer ended with the block above. A block or timer that still held the pop-up
    // would show here.
    EXPECT_TRUE(gone.expired());
}

TEST_F(VerifyPhonePopTest, SnapshotDayAndNight) {
    ScopedTextMeasurer pango(TextMeasurer::makePango());
    // A complete number from the settings puts the get-code button in its ready state, which the
    // border check below depends on.
    NUV_SettingManager::shareInstance()->setSIdentifierId("13912345678");
    for (const std::string style : {"DAY", "NIGHT"}) {
        SCOPED_TRACE(style);
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        // Both skin systems are switched before the pop-up is made, so that it is built in the
        // colours it is compared with.
        NUV_Skin::setSkinType(style == "DAY" ? 0 : 1);
        auto pop = open();
        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, "verify-pop-" + style));
        const Rect panel = pop->panel()->convertRectToView(pop->panel()->bounds(), nullptr);
        // Four points inside the panel's corner lies on its plain background, clear of the rows
        // and buttons.
        EXPECT_TRUE(testsupport::near(testsupport::at(*shot, panel.origin.x + 4, panel.origin.y + 4),
                                      *NUV_Skin::color("General_View_BG_Color"), 0.03));
        // The ready number's blue border at the get-code button's left edge.
        const auto& button = *pop->getCodeButton();
        const Rect r = button.convertRectToView(button.bounds(), nullptr);
        // At scale 2 a quarter point is half a pixel, so the sample falls on the thin border at
        // the left edge. It is taken at half height, away from the corners, and with a tolerance
        // ten times that of the panel.
        EXPECT_TRUE(testsupport::near(testsupport::at(*shot, r.origin.x + 0.25, r.origin.y + r.size.height / 2),
                                      *NUV_Skin::color("Register_Color_YZMBorder"), 0.3));
        pop->dismiss();
        // Lets the closing fade run out, so the first style's pop-up does not lie over the next
        // picture.
        clock().advance(TavVerifyPhonePopView::kFadeDuration);
    }
}
