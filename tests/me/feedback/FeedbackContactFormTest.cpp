/*
 * Exercises the contact form, which takes a text, a phone number and a QQ number, much as a user
 * would: focus a field, type, press confirm. A test opens the form on the fixture's navigation
 * controller, waits until the calls have ended, then compares toasts, the alert and the requests
 * captured by the station with what was typed. The keyboard setting, the skin type and the
 * keyboard manager are shared beyond a single form, so tests set them before opening one. Tests
 * that open several forms go back to the root in between.
 */
#include "me/feedback/UQ_FeedbackViewController.h"

#include "foundation/NUV_LocalizedText.h"
#include "me/MeBackTransition.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/testing/Input.h"
#include "search/keyboard/UQ_KeyBoardView.h"
#include "skin/NUV_Skin.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "widgets/NUV_AlertView.h"
#include "widgets/NUV_imgLabelTextField.h"

#include "FeedbackFixture.h"

#include <gtest/gtest.h>

namespace {

namespace ui = platform::ui;
namespace drive = platform::ui::drive;
using Form = UQ_FeedbackViewController;

class FeedbackContactFormTest : public feedbacktest::FeedbackFixture {
protected:
    std::shared_ptr<Form> open() { return FeedbackFixture::open<Form>(); }
    static ui::TextField& phone(Form& form) { return *form.imgLabelTextPhone_->textField; }
    static ui::TextField& qq(Form& form) { return *form.imgLabelTextQQ_->textField; }
    // Types into the field on the system keyboard.
    static void type(ui::TextField& field, const std::string& text) {
        // typeText takes no target, so the field has to get the focus first; otherwise the text
        // could land in whichever field was edited before.
        drive::showKeyboard(field);
        drive::typeText(text);
    }
    void write(Form& form, const std::string& text) {
        drive::showKeyboard(*form.inputTextView_);
        drive::typeText(text);
    }
    // Fires the control event instead of calling a handler, so the button's wiring is tested too.
    // A request may still be under way on return: wait with settled() before judging one that is
    // expected.
    void confirm(Form& form) { form.submitButton_->sendActionsForControlEvents(ui::ControlEventTouchUpInside); }
};

TEST_F(FeedbackContactFormTest, SendingNeedsATextAndAnElevenDigitPhone) {
    struct Case {
        const char* what;
        const char* text;
        const char* phone;
        const char* qq;
        const char* toast; // nothing: sent
    };
    // One digit separates the second case from the third: 1391234567 has ten and is stopped with a
    // toast, 13912345678 has eleven and goes out. The QQ number is no condition for sending.
    const Case cases[] = {
        {"empty text", "", "13912345678", "", "请输入反馈意见"},
        {"ten digits", "慢", "1391234567", "", "请输入手机号码"},
        {"eleven digits, no QQ", "慢", "13912345678", "", nullptr},
        {"eleven digits and a QQ", "卡", "13912345678", "1234567890", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Captured requests add up over the loop. Without clearing them, the last case would count
        // two and fail the check for exactly one.
        at(0).clearCaptured();
        auto form = open();
        write(*form, c.text);
        type(phone(*form), c.phone);
        type(qq(*form), c.qq);
        confirm(*form);
        ASSERT_TRUE(settled());
        if (c.toast) {
            EXPECT_EQ(toasts(c.toast), 1u);
            EXPECT_EQ(sent(), 0u);
        } else {
            ASSERT_EQ(sent(), 1u);
            const auto body = lastBody();
            EXPECT_EQ(body["feedback"], platform::Value(c.text));
            EXPECT_EQ(body["phone_number"], platform::Value(c.phone));
            EXPECT_EQ(body["QQ_number"], platform::Value(c.qq));
            // Dismisses the alert of a successful send, so that it is not still up when the next
            // case begins.
            if (auto alert = alertOnScreen()) pressAlertButton(alert, NUV_AlertView::kSingleButtonTag);
        }
        settle();
        navigation->popToRootViewControllerAnimated(false);
        settle();
    }
}

TEST_F(FeedbackContactFormTest, TheFieldsKeepToTheirLengthsOnBothKeyboards) {
    auto form = open();
    // Twelve digits are typed and eleven stay: the final 9 is dropped and the earlier digits are
    // untouched.
    type(phone(*form), "139123456789");
    EXPECT_EQ(phone(*form).text(), "13912345678");
    type(qq(*form), "12345678901");
    EXPECT_EQ(qq(*form).text(), "1234567890");
    // A selection is replaced whatever the length; a paste below the limit goes in whole.
    EXPECT_TRUE(form->textFieldShouldChangeCharactersInRange(phone(*form), {0, 2}, "99"));
    phone(*form).setText("139");
    // The range {3, 0} is an empty selection after "139". The twelve characters would bring the
    // field to fifteen, and the answer is still yes because it holds only three when asked.
    EXPECT_TRUE(form->textFieldShouldChangeCharactersInRange(phone(*form), {3, 0}, "123456789012"));
    navigation->popToRootViewControllerAnimated(false);

    // Has to be set before the next form is opened, whose fields are then expected to carry a
    // UQ_KeyBoardView as their input view.
    NUV_SupportFunManager::shareInstance()->bSupportNewKeyboard = true;
    form = open();
    auto keyboard = std::dynamic_pointer_cast<UQ_KeyBoardView>(phone(*form).inputView());
    ASSERT_TRUE(keyboard);
    drive::showKeyboard(phone(*form));
    settle();
    // Presses the real keys, found by their titles, instead of typing through the system keyboard.
    // The twelfth press, the second 9, must leave the text as it was.
    for (char digit : std::string("139123456789")) {
        auto key = buttonTitled(*keyboard, std::string(1, digit));
        ASSERT_TRUE(key) << digit;
        key->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    }
    EXPECT_EQ(phone(*form).text(), "13912345678");
    // The QQ field has no cap on this keyboard.
    auto qqKeyboard = std::dynamic_pointer_cast<UQ_KeyBoardView>(qq(*form).inputView());
    ASSERT_TRUE(qqKeyboard);
    drive::showKeyboard(qq(*form));
    settle();
    // The same eleven digits that the system keyboard cut to ten above; here the last 1 stays as
    // well.
    for (char digit : std::string("12345678901")) {
        auto key = buttonTitled(*qqKeyboard, std::string(1, digit));
        ASSERT_TRUE(key) << digit;
        key->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    }
    EXPECT_EQ(qq(*form).text(), "12345678901");
}

TEST_F(FeedbackContactFormTest, ASuccessClearsOnlyTheTextAndTheFormStays) {
    auto form = open();
    write(*form, "行情慢");
    EXPECT_TRUE(form->placeholderLabel_->hidden());
    type(phone(*form), "13912345678");
    type(qq(*form), "10001");
    confirm(*form);
    ASSERT_TRUE(settled());
    auto alert = alertOnScreen();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->tag(), Form::kSuccessAlertTag);
    EXPECT_NE(alertText().find(NUV_LocalizedText("Me_TuCaoSuccess_msg")), std::string::npos);
    EXPECT_EQ(form->inputTextView_->text(), "");
    EXPECT_FALSE(form->placeholderLabel_->hidden());
    EXPECT_EQ(form->placeholderLabel_->text(), "请输入您的反馈意见");
    EXPECT_EQ(phone(*form).text(), "13912345678");
    EXPECT_EQ(qq(*form).text(), "10001");
    pressAlertButton(alert, NUV_AlertView::kSingleButtonTag);
    settle();
    // Closing the alert must not pop the form, unlike in TavFeedbackViewController, where the same
    // press leads back to the root.
    EXPECT_EQ(navigation->topViewController(), form);

    // Sending again needs a new text.
    at(0).clearCaptured();
    // Phone and QQ number are still filled in, so the cleared text is the only thing that can stop
    // this send. The toast is expected at once, without waiting on the clock.
    confirm(*form);
    EXPECT_EQ(toasts("请输入反馈意见"), 1u);
    EXPECT_EQ(sent(), 0u);
}

TEST_F(FeedbackContactFormTest, ARefusalOrAFailureKeepsEverything) {
    struct Case {
        const char* what;
        std::optional<station::Fault> fault;
        const char* text;
        bool errorAlert;
    };
    // An HTTP error, a dropped connection and a stall are expected to raise no alert. A body that
    // cannot be read does raise one, and so do the blanks, which run without a fault and get past
    // the check that stops an empty text with a toast.
    const std::vector<Case> cases = {
        {"blanks", std::nullopt, "  ", true},
        {"HTTP 500", station::Fault::statusCode(500), "慢", false},
        {"dropped connection", station::Fault::dropConnection(), "慢", false},
        {"stall past the time-out", station::Fault::stall(), "慢", false},
        {"malformed body", station::Fault::malformedBody(), "慢", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fault stays set until it is cleared, so each case first removes the one left by the
        // case before.
        at(0).clearFaults();
        if (c.fault) at(0).setFault("/api/system/feedback/*", *c.fault);
        auto form = open();
        write(*form, c.text);
        type(phone(*form), "13912345678");
        confirm(*form);
        ASSERT_TRUE(settled());
        auto alert = alertOnScreen();
        EXPECT_EQ(bool(alert), c.errorAlert);
        if (alert) {
            EXPECT_EQ(alert->tag(), Form::kErrorAlertTag);
            // Only the blanks have a known message to look for; for the malformed body the tag
            // alone is checked.
            if (!c.fault) {
                EXPECT_NE(alertText().find("反馈内容不能为空"), std::string::npos);
            }
            pressAlertButton(alert, NUV_AlertView::kSingleButtonTag);
        }
        settle();
        EXPECT_EQ(navigation->topViewController(), form);
        EXPECT_EQ(form->inputTextView_->text(), c.text);
        EXPECT_EQ(phone(*form).text(), "13912345678");
        navigation->popToRootViewControllerAnimated(false);
        settle();
    }
}

TEST_F(FeedbackContactFormTest, RowIconsFollowTheNumberedSkinType) {
    struct Case {
        int64_t type;
        const char* phone;
        const char* qq;
    };
    // Types 3 and 0 share the white icons, type 1 has the black ones, and type 2 has no icon at
    // all.
    for (const Case& c : {Case{3, "Me_UserFeedback_phone_White", "Me_UserFeedback_QQ_White"},
                          Case{1, "Me_UserFeedback_phone_Black", "Me_UserFeedback_QQ_Black"},
                          Case{0, "Me_UserFeedback_phone_White", "Me_UserFeedback_QQ_White"}, Case{2, "", ""}}) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(Form::phoneIconName(c.type), c.phone);
        EXPECT_EQ(Form::qqIconName(c.type), c.qq);
        // Comes before open() because the icons are read from the freshly opened form, with no
        // skin change sent to one already showing.
        NUV_Skin::setSkinType(c.type);
        auto form = open();
        // Looks at the first character of the name: a zero there means that the name is empty and
        // the row must have no image.
        const bool icons = *c.phone != 0;
        EXPECT_EQ(bool(form->imgLabelTextPhone_->image()), icons);
        EXPECT_EQ(bool(form->imgLabelTextQQ_->image()), icons);
        if (icons) {
            EXPECT_EQ(platform::Image::named(c.phone), form->imgLabelTextPhone_->image());
        }
        navigation->popToRootViewControllerAnimated(false);
    }
    // The skin type is static and outlives the form. The loop ends on type 2, which would
    // otherwise carry over to later tests.
    NUV_Skin::setSkinType(0);
}

TEST_F(FeedbackContactFormTest, WithEitherNumberFieldTypingTheConfirmButtonStaysAboveTheKeyboard) {
    // The app turns the keyboard manager on at its start.
    auto manager = ui::KeyboardManager::shared();
    const bool wasOn = manager->enable();
    manager->setEnable(true);
    for (const bool newKeyboard : {false, true}) {
        SCOPED_TRACE(newKeyboard ? "digit keyboard" : "system keyboard");
        NUV_SupportFunManager::shareInstance()->bSupportNewKeyboard = newKeyboard;
        auto form = open();
        // The second field takes the focus while the keyboard is still up from the first, so
        // moving between the fields is covered as well.
        for (ui::TextField* field : {&phone(*form), &qq(*form)}) {
            drive::showKeyboard(*field);
            settle();
            // Converting to a null view gives window coordinates, which can be compared with the
            // keyboard's frame; the plain frames are relative to their parent views.
            const platform::Rect button =
                form->submitButton_->convertRectToView(form->submitButton_->bounds(), nullptr);
            const platform::Rect typed = field->convertRectToView(field->bounds(), nullptr);
            EXPECT_LE(button.maxY(), ui::Keyboard::shared().frame().minY());
            // The field itself stays below the bar.
            EXPECT_GE(typed.minY(), 64);
        }
        drive::hideKeyboard();
        navigation->popToRootViewControllerAnimated(false);
        settle();
    }
    // Another screen's fields keep the usual distance.
    EXPECT_EQ(manager->keyboardDistanceFromTextField(), ui::KeyboardManager::kDefaultDistanceFromTextField);
    manager->setEnable(wasOn);
}

TEST_F(FeedbackContactFormTest, TheKeyboardToolbarShowsOnlyWhileTheFormIsVisible) {
    auto manager = ui::KeyboardManager::shared();
    // Starts from off, so that finding the toolbar on afterwards can only come from opening the
    // form.
    manager->setEnableAutoToolbar(false);
    auto form = open();
    EXPECT_TRUE(manager->enableAutoToolbar());
    navigation->popToRootViewControllerAnimated(false);
    settle();
    EXPECT_FALSE(manager->enableAutoToolbar());
}

TEST_F(FeedbackContactFormTest, BackLeavesThroughTheSidewaysTransition) {
    auto form = open();
    form->navItemClickBack(nullptr);
    EXPECT_EQ(navigation->topViewController(), root);
    // The pop itself is not animated. The movement comes from the animation added to the
    // navigation view's layer under kMeBackTransitionKey, and for that reason the new top
    // controller can be checked without settling.
    EXPECT_FALSE(navigation->lastTransitionAnimated());
    EXPECT_TRUE(navigation->view()->layer()->animationForKey(kMeBackTransitionKey));
}

} // namespace
