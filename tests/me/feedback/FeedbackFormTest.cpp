/*
 * Tests the form with a single text, a character counter and a send button in the navigation bar.
 * Opening it puts the focus in the text view, so tests type straight away; edits move the counter
 * and the hint, and a send ends in an alert or, after some failures, in none. Other tests cover
 * the keyboard manager, which is off while the form shows, and the layout on several screen sizes.
 * The screen size and the manager are global, so their state reaches beyond one form.
 */
#include "me/feedback/TavFeedbackViewController.h"

#include "foundation/NUV_LocalizedText.h"
#include "net/NUV_ConnectionManager.h"
#include "platform/core/Device.h"
#include "platform/core/Json.h"
#include "platform/core/Text.h"
#include "platform/graphics/AttributedString.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextView.h"
#include "platform/ui/testing/Input.h"
#include "platform/ui/testing/ScreenInput.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "widgets/DesignScale.h"
#include "widgets/HOLV_AlertView.h"
#include "widgets/NUV_AlertView.h"

#include "FeedbackFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace ui = platform::ui;
namespace drive = platform::ui::drive;
using Form = TavFeedbackViewController;
using feedbacktest::repeated;

class FeedbackFormTest : public feedbacktest::FeedbackFixture {
protected:
    std::shared_ptr<Form> open() { return FeedbackFixture::open<Form>(); }
    static std::string counter(const Form& form) { return form.textLengthLabel->attributedText().string(); }
    // The counter's text in red.
    static std::string redPart(const Form& form) {
        // Walks the styled text unit by unit and collects the red ones, so the result shows
        // exactly how far the colour reaches, blanks included.
        auto styled = form.textLengthLabel->attributedText();
        std::string red;
        for (size_t i = 0; i < styled.length(); ++i)
            if (styled.attributesAt(i).foregroundColor == platform::Color::redColor())
                red += platform::text::substring(styled.string(), i, 1);
        return red;
    }
    static void tapSend(Form& form) {
        auto item = form.navigationItem()->rightBarButtonItem();
        // A failed assertion here only leaves this helper; the calling test carries on with
        // nothing sent.
        ASSERT_TRUE(item);
        item->sendAction();
    }
};

TEST_F(FeedbackFormTest, OpensWithTheKeyboardUpTheHintAndAFullCounter) {
    auto form = open();
    EXPECT_EQ(form->title(), "意见反馈");
    EXPECT_TRUE(form->inputTextView_->isFirstResponder());
    EXPECT_FALSE(form->placeholderLabel_->hidden());
    // The opening text has one blank after the number, while the texts after an edit, in the cases
    // below, have two.
    EXPECT_EQ(counter(*form), "您还可以输入 300 个字");
    EXPECT_EQ(redPart(*form), "300");
    EXPECT_EQ(form->navigationItem()->rightBarButtonItem()->title(), "发送");
}

TEST_F(FeedbackFormTest, TypingKeepsToThreeHundredUnitsAndTheCounterFollows) {
    struct Case {
        const char* what;
        std::function<void(Form&)> act;
        size_t length;
        const char* counter;
        const char* red;
        bool hint;
        bool keyboard;
    };
    // The red part is three units long from the start of the number: "298" fills it, while "0" and
    // "2" take the two blanks behind them along. The paste shows the cut: 290 + 50 would be 340,
    // and 300 remain. The return key adds no line break but puts the keyboard away, leaving the
    // two letters of "ab".
    const std::vector<Case> cases = {
        {"typed to the limit", [](Form&) { drive::typeText(repeated("a", 300)); }, 300, "您还可以输入 0  个字", "0  ",
         false, true},
        {"one more at the limit", [](Form&) { drive::typeText(repeated("a", 301)); }, 300, "您还可以输入 0  个字",
         "0  ", false, true},
        {"deleting at the limit",
         [](Form&) {
             drive::typeText(repeated("a", 300));
             drive::deleteBackward(2);
         },
         298, "您还可以输入 2  个字", "2  ", false, true},
        {"a paste of 50 into 290",
         [](Form& form) {
             drive::typeText(repeated("b", 290));
             form.inputTextView_->insertText(repeated("c", 50));
         },
         300, "您还可以输入 0  个字", "0  ", false, true},
        {"the return key", [](Form&) { drive::typeText("ab\n"); }, 2, "您还可以输入 298  个字", "298", false, false},
        {"everything deleted",
         [](Form&) {
             drive::typeText("abc");
             drive::deleteBackward(3);
         },
         0, "您还可以输入 300  个字", "300", true, true},
        {"blanks", [](Form&) { drive::typeText("   "); }, 3, "您还可以输入 297  个字", "297", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto form = open();
        c.act(*form);
        // Measured by platform::text::length, not in bytes, which is the same measure the limit
        // uses; an emoji counts as two.
        EXPECT_EQ(platform::text::length(form->inputTextView_->text()), c.length);
        EXPECT_EQ(form->inputTextView_->text().find('\n'), std::string::npos);
        EXPECT_EQ(counter(*form), c.counter);
        EXPECT_EQ(redPart(*form), c.red);
        EXPECT_EQ(!form->placeholderLabel_->hidden(), c.hint);
        // The hint is not just hidden: its text is emptied while something is typed and filled in
        // again once the field is empty.
        EXPECT_EQ(form->placeholderLabel_->text().empty(), !c.hint);
        EXPECT_EQ(form->inputTextView_->isFirstResponder(), c.keyboard);
        navigation->popToRootViewControllerAnimated(false);
    }
}

TEST_F(FeedbackFormTest, ACharacterThatWouldBeSplitIsLeftOutWhole) {
    auto form = open();
    drive::typeText(repeated("a", 299));
    // The emoji needs two units and only one is left (299 + 2 = 301), so it is refused whole and
    // the counter still offers 1.
    drive::typeText("😀");
    EXPECT_EQ(form->inputTextView_->text(), repeated("a", 299));
    EXPECT_EQ(counter(*form), "您还可以输入 1  个字");
    // A pasted emoji ending exactly at the limit stays.
    form->inputTextView_->setText(repeated("a", 290));
    // 290 + 8 makes 298, the first emoji fills units 299 and 300, and the second has no room left.
    form->inputTextView_->insertText(repeated("b", 8) + "😀😀");
    EXPECT_EQ(form->inputTextView_->text(), repeated("a", 290) + repeated("b", 8) + "😀");
    EXPECT_TRUE(platform::text::isValidUtf8(form->inputTextView_->text()));
    // With a limit of 3 the cut would fall inside the emoji, at units 3 and 4, so it moves back to
    // 2; with 4 the text fits.
    EXPECT_EQ(Form::cutToLimit("ab😀", 3), "ab");
    EXPECT_EQ(Form::cutToLimit("ab😀", 4), "ab😀");
}

TEST_F(FeedbackFormTest, AnEmptySendSendsNothingAndKeepsTheKeyboard) {
    auto form = open();
    tapSend(*form);
    EXPECT_FALSE(settled() && sent() > 0);
    EXPECT_EQ(sent(), 0u);
    // A refused send leaves the user typing, whereas a real one puts the keyboard away at the tap.
    EXPECT_TRUE(form->inputTextView_->isFirstResponder());
}

TEST_F(FeedbackFormTest, TheStationsThanksCloseTheForm) {
    auto form = open();
    drive::typeText("行情刷新慢");
    tapSend(*form);
    // Checked before waiting, so the keyboard has to go with the tap and not with the answer.
    EXPECT_FALSE(form->inputTextView_->isFirstResponder());
    ASSERT_TRUE(settled());
    auto body = platform::json::parse(at(0).capturedRequests(kAddPath).back().body);
    ASSERT_TRUE(body.ok());
    EXPECT_EQ(body.value()["feedback"], platform::Value("行情刷新慢"));
    EXPECT_EQ(body.value()["phone_number"], platform::Value(""));
    EXPECT_EQ(body.value()["QQ_number"], platform::Value(""));
    auto alert = alertOnScreen();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->tag(), Form::kAnsweredAlertTag);
    EXPECT_NE(alertText().find(NUV_LocalizedText("Me_TuCaoSuccess_msg")), std::string::npos);
    EXPECT_NE(alertText().find("提示"), std::string::npos);
    // The answer alone does not close the form; it leaves only once the button of the alert is
    // pressed.
    EXPECT_EQ(navigation->topViewController(), form);
    pressAlertButton(alert, NUV_AlertView::kSingleButtonTag);
    settle();
    EXPECT_EQ(navigation->topViewController(), root);
}

TEST_F(FeedbackFormTest, BlanksAreRefusedWithTheErrorAlertAndTheFormStays) {
    auto form = open();
    drive::typeText("   ");
    tapSend(*form);
    ASSERT_TRUE(settled());
    auto body = platform::json::parse(at(0).capturedRequests(kAddPath).back().body);
    ASSERT_TRUE(body.ok());
    // The form neither trims the blanks nor stops them itself: only an empty text is held back
    // before the call, and the refusal arrives afterwards as the error alert.
    EXPECT_EQ(body.value()["feedback"], platform::Value("   ")) << "sent unchanged";
    auto alert = alertOnScreen();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->tag(), Form::kErrorAlertTag);
    EXPECT_NE(alertText().find("反馈内容不能为空"), std::string::npos);
    EXPECT_NE(alertText().find(NUV_LocalizedText("nuv_ErrorAlertTitle")), std::string::npos);
    pressAlertButton(alert, NUV_AlertView::kSingleButtonTag);
    settle();
    EXPECT_EQ(navigation->topViewController(), form);
    EXPECT_EQ(form->inputTextView_->text(), "   ");
}

TEST_F(FeedbackFormTest, AFailedCallKeepsTheFormAndItsText) {
    struct Case {
        const char* what;
        station::Fault fault;
        bool errorAlert;
    };
    // Only the malformed body is expected to raise an alert here; the other three failures end
    // without one, and the text is kept in all four.
    const std::vector<Case> cases = {
        {"HTTP 500", station::Fault::statusCode(500), false},
        {"dropped connection", station::Fault::dropConnection(), false},
        {"stall past the time-out", station::Fault::stall(), false},
        {"malformed body", station::Fault::malformedBody(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        at(0).clearFaults();
        at(0).setFault("/api/system/feedback/*", c.fault);
        auto form = open();
        drive::typeText("慢");
        tapSend(*form);
        ASSERT_TRUE(settled());
        // At least one, because the number of attempts made after a failure is not part of what is
        // tested.
        EXPECT_GE(sent(), 1u);
        auto alert = alertOnScreen();
        EXPECT_EQ(bool(alert), c.errorAlert);
        if (alert) {
            EXPECT_EQ(alert->tag(), Form::kErrorAlertTag);
            pressAlertButton(alert, NUV_AlertView::kSingleButtonTag);
        }
        settle();
        EXPECT_EQ(navigation->topViewController(), form);
        EXPECT_EQ(form->inputTextView_->text(), "慢");
        navigation->popToRootViewControllerAnimated(false);
        // Without this the check for a request could be met by one left over from the case before.
        at(0).clearCaptured();
    }
}

} // namespace

namespace {

TEST_F(FeedbackFormTest, TheKeyboardManagerRestsWhileTheFormShows) {
    auto manager = platform::ui::KeyboardManager::shared();
    // Switched on first, so that finding it off can only be the form's doing and finding it on
    // again after the pop shows that the form restored it.
    manager->setEnable(true);
    auto form = open();
    EXPECT_FALSE(manager->enable());
    navigation->popToRootViewControllerAnimated(false);
    settle();
    EXPECT_TRUE(manager->enable());
}

} // namespace

TEST_F(FeedbackFormTest, TheCounterShowsAboveTheKeyboardOnEveryUprightScreen) {
    struct Case {
        platform::ScreenProfile screen;
        bool areaShrinks;
    };
    const auto before = platform::Device::screen();
    // Width, height and scale of each screen. Only the 568-point one is too short for the full
    // text area, so there it must give up height; the taller two keep it.
    for (const Case& c : {Case{{320, 568, 2}, true}, Case{{375, 667, 2}, false}, Case{{414, 896, 3}, false}}) {
        SCOPED_TRACE(c.screen.width);
        platform::Device::setScreen(c.screen);
        // Shown anew for each size, because the controller from SetUp was put up under the earlier
        // screen.
        show<NUV_BaseNavigationController>(ui::ViewController::create());
        auto form = open();
        ASSERT_TRUE(form->inputTextView_->isFirstResponder());
        const platform::Rect shown = form->textLengthLabel->convertRectToView(form->textLengthLabel->bounds(), nullptr);
        // The label is measured in window coordinates, and the keyboard's top edge is the screen
        // height less the keyboard height.
        EXPECT_LE(shown.maxY(), c.screen.height - ui::Keyboard::systemKeyboardHeight());
        // The counter stays right under the text area, which gives up only the room the counter needs.
        EXPECT_DOUBLE_EQ(form->textLengthLabel->frame().minY(), form->inputTextView_->frame().maxY());
        EXPECT_EQ(form->inputTextView_->frame().size.height < design_scale::scaled(260), c.areaShrinks);
        window->setHidden(true);
    }
    // The screen profile is global to the process, so later tests would otherwise run on the
    // 414-point screen.
    platform::Device::setScreen(before);
}
