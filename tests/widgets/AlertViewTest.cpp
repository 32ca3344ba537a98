/*
 * Covers the alert view: the layouts of its factories, the routing of button taps to the delegate,
 * password entry, animations, keyboard handling and the shared flag that says an alert is up.
 * Layout tests read frames straight after construction, while behaviour tests call present(), tap
 * a button found by its tag and advance the test clock past the fade. The screen size and the
 * keyboard flag are global and are read while an alert is being built, so tests set them before
 * calling a factory. Button tags are the link between a factory's layout and the delegate call
 * that follows.
 */
#include "widgets/NUV_AlertView.h"

#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/Device.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "widgets/UIButton+NUV_Category.h"

#include <gtest/gtest.h>

#include "support/SourcePaths.h"
#include <memory>

using platform::Rect;
namespace ui = platform::ui;

namespace {

// Logs the delegate calls in order as short strings. The responds flags play the part of optional
// methods: the alert asks them first and skips the call when the answer is false.
struct Recorder : NUV_AlertViewDelegate {
    std::vector<std::string> calls;
    std::vector<std::string> okTexts;
    bool respondsOK = true, respondsClicked = true, respondsCancel = true;
    bool respondsToAlertViewCancel() const override { return respondsCancel; }
    void alertViewCancelWithAlertView(NUV_AlertView&) override { calls.push_back("cancel"); }
    bool respondsToAlertViewOK() const override { return respondsOK; }
    // The texts are overwritten by each call, so okTexts belongs to the latest "ok".
    void alertViewOK(const std::vector<std::string>& texts, NUV_AlertView&) override {
        calls.push_back("ok");
        okTexts = texts;
    }
    bool respondsToClickedButtonAtIndex() const override { return respondsClicked; }
    void NUV_AlertViewClickedButtonAtIndex(NUV_AlertView&, int64_t index) override {
        calls.push_back("index " + std::to_string(index));
    }
};

class AlertViewTest : public testing::Test {
protected:
    // The resource path is set before the skin support is initialised, and both before any alert
    // is built.
    void SetUp() override {
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        clock.setLocal(2026, 3, 2, 10, 30, 0);
        window = ui::Window::create();
        window->makeKeyAndVisible();
    }
    void TearDown() override { window->setHidden(true); }

    // Looks only inside the panel. Tag 90002 is the single button, 90003 and 90004 are the left
    // and right of a pair, and 90005 to 90007 are the rows of the three-button form. Null means
    // that the layout has no button with that tag.
    std::shared_ptr<ui::Button> button(NUV_AlertView& alert, int64_t tag) {
        return std::dynamic_pointer_cast<ui::Button>(alert.displayView()->viewWithTag(tag));
    }
    // Sends the event straight to the button without hit testing, so it works for an alert that
    // was never put in a window.
    void tap(const std::shared_ptr<ui::Button>& b) { b->sendActionsForControlEvents(ui::ControlEventTouchUpInside); }
    // Shown and in the window, as a creator does.
    void present(const std::shared_ptr<NUV_AlertView>& alert) {
        // Raising the flag is the presenter's part. It is set here so that tests can watch the
        // alert lower it.
        NUV_SupportFunManager::shareInstance()->bAlertViewShow = true;
        alert->alertViewShow();
        window->addSubview(alert);
    }

    platform::TestClock clock;
    std::shared_ptr<ui::Window> window;
};

// Returns direct children only, in subview order, so an index such as labels[1] depends on the
// order in which the alert adds its views. Deeper views, like the fields inside the password rows,
// are not found.
template <class T>
std::vector<std::shared_ptr<T>> subviewsOf(const ui::View& view) {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& v : view.subviews())
        if (auto t = std::dynamic_pointer_cast<T>(v)) out.push_back(t);
    return out;
}

} // namespace

TEST_F(AlertViewTest, MessageAlertGeometry) {
    auto alert = NUV_AlertView::initLabelAlertViewWithTitle("Title", "One line", std::nullopt,
                                                            platform::TextAlignment::Center, "Cancel", "OK");
    // A new alert lies just below the window, at y = 667, until alertViewShow moves it to 0.
    EXPECT_EQ(alert->frame(), Rect(0, 667, 375, 667));
    EXPECT_EQ(alert->displayView()->frame(), Rect(30, 264, 315, 125));
    auto labels = subviewsOf<ui::Label>(*alert->displayView());
    ASSERT_EQ(labels.size(), 2u);
    // labels[0] is the title and labels[1] the body. The body is inset 15 points on both sides of
    // the 315-point panel, which leaves 285.
    EXPECT_EQ(labels[1]->frame(), Rect(15, 39, 285, 30));
    // The pair is centred with a gap of 10: 42.5 + 110 + 10 + 110 + 42.5 = 315.
    EXPECT_EQ(button(*alert, 90003)->frame(), Rect(42.5, 85, 110, 25));
    EXPECT_EQ(button(*alert, 90004)->frame(), Rect(162.5, 85, 110, 25));
}

TEST_F(AlertViewTest, MarginsAndTitlelessTopByScreenWidth) {
    struct Case {
        double width;
        double margin;
        double top;
    };
    // The margins agree with 8 percent of the width cut to whole points: 25.6 gives 25, 30 stays
    // and 33.12 gives 33.
    for (const Case& c : {Case{320, 25, 42}, Case{375, 30, 42}, Case{414, 33, 46}}) {
        platform::Device::setScreen({c.width, 736, 2});
        auto alert =
            NUV_AlertView::initLabelAlertViewWithTitle("", "x", std::nullopt, platform::TextAlignment::Left, "", "OK");
        EXPECT_EQ(alert->displayView()->frame().origin.x, c.margin) << c.width;
        // With an empty title no title label is built, so the body is the first label.
        EXPECT_EQ(subviewsOf<ui::Label>(*alert->displayView())[0]->frame().origin.y, c.top) << c.width;
    }
}

TEST_F(AlertViewTest, LongMessageScrollsAtTheMaximumWhichTheKeyboardLowers) {
    const std::string longText(4000, 'w');
    for (bool keyboard : {false, true}) {
        // Set before the factory runs, because the maximum height is worked out while the alert is
        // built.
        NUV_SupportFunManager::shareInstance()->bKeyboardShow = keyboard;
        auto alert = NUV_AlertView::initLabelAlertViewWithTitle("T", longText, std::nullopt,
                                                                platform::TextAlignment::Left, "", "OK");
        auto views = subviewsOf<ui::TextView>(*alert->displayView());
        ASSERT_EQ(views.size(), 1u);
        // 667 - 20 - 44 - 0 - 39 - 10 - 25, less 220 with the keyboard up.
        EXPECT_EQ(views[0]->frame(), Rect(15, 39, 285, keyboard ? 309 : 529));
        // The height is capped but the text is not cut; the rest is reached by scrolling.
        EXPECT_EQ(views[0]->text(), longText);
    }
    // A long attributed text is measured but not shown: the scrolling view takes the plain text.
    auto alert = NUV_AlertView::initLabelAlertViewWithTitle("T", "plain", platform::AttributedString(longText),
                                                            platform::TextAlignment::Left, "", "OK");
    EXPECT_EQ(subviewsOf<ui::TextView>(*alert->displayView()).at(0)->text(), "plain");
    // A short text gets the minimum box.
    auto shortOne =
        NUV_AlertView::initLabelAlertViewWithTitle("T", "x", std::nullopt, platform::TextAlignment::Left, "", "OK");
    // Index 1 is the body label, because a short text is shown in a label and not in a text view.
    EXPECT_EQ(subviewsOf<ui::Label>(*shortOne->displayView()).at(1)->frame().size.height, 30);
}

TEST_F(AlertViewTest, ThreeButtonFactoryGeometryAndTheKeyboardRule) {
    auto delegate = std::make_shared<Recorder>();
    auto alert = NUV_AlertView::createAlertViewWithTitle("Title", "Cancel", "First", "Second", 5, delegate);
    auto panel = alert->displayView();
    EXPECT_EQ(panel->frame(), Rect(30, 253.5, 315, 180));
    EXPECT_EQ(subviewsOf<ui::Label>(*panel)[0]->frame(), Rect(0, 5, 315, 40));
    // The 180 points are filled from the top: the title ends at 45, a point for the line, then
    // three 44-point buttons one point apart at 46, 91 and 136, the last ending at 180.
    EXPECT_EQ(button(*alert, 90005)->frame(), Rect(0, 46, 315, 44));
    EXPECT_EQ(button(*alert, 90006)->frame(), Rect(0, 91, 315, 44));
    EXPECT_EQ(button(*alert, 90007)->frame(), Rect(0, 136, 315, 44));
    auto lines = subviewsOf<ui::ImageView>(*panel);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]->frame(), Rect(0, 45, 315, 1));
    // The inner lines are inset by 15 and sit 44 points apart, while the buttons step by 45, so
    // this one covers the first button's last point, 89 to 90.
    EXPECT_EQ(lines[1]->frame(), Rect(15, 89, 285, 1));
    EXPECT_EQ(lines[2]->frame(), Rect(15, 133, 285, 1));
    EXPECT_EQ(alert->tag(), 5);

    NUV_SupportFunManager::shareInstance()->bKeyboardShow = true;
    auto raised = NUV_AlertView::createAlertViewWithTitle("Title", "Cancel", "First", "Second", 5, delegate);
    // With the keyboard up the panel is set from the bottom: 667 - 20 = 647, less 220 for the
    // keyboard and 180 for the panel, gives y = 247.
    EXPECT_EQ(raised->displayView()->frame().origin.y, 647 - 220 - 180);
}

TEST_F(AlertViewTest, TextViewFactoryGeometryAndHeightCap) {
    auto alert = NUV_AlertView::createAlertViewWithTextView(0, "Body", "Title", std::nullopt, std::nullopt, 1, nullptr);
    auto views = subviewsOf<ui::TextView>(*alert->displayView());
    ASSERT_EQ(views.size(), 1u);
    // The text view is centred in the panel: (315 - 280) / 2 = 17.5.
    EXPECT_EQ(views[0]->frame().origin, platform::Point(17.5, 63));
    EXPECT_EQ(views[0]->frame().size.width, 280);
    auto single = button(*alert, 90002);
    ASSERT_TRUE(single);
    // Without button titles there is one centred button, (315 - 150) / 2 = 82.5, and it gets the
    // default title.
    EXPECT_EQ(single->frame().origin.x, 82.5);
    EXPECT_EQ(single->frame().size.width, 150);
    EXPECT_EQ(single->titleForState(ui::ControlStateNormal), "确定");

    auto tall = NUV_AlertView::createAlertViewWithTextView(0, std::string(20000, 'x'), std::nullopt, std::nullopt,
                                                           std::nullopt, 1, nullptr);
    // The text view stops growing at six tenths of the screen height, 400.2 points here.
    EXPECT_DOUBLE_EQ(subviewsOf<ui::TextView>(*tall->displayView())[0]->frame().size.height, 0.6 * 667);
}

TEST_F(AlertViewTest, TextViewOnATurnedScreenIsTallEnoughForEveryLineInItsScaledFont) {
    // The notice's form: the font and the width scale with the screen's width, so the turned screen's lines are
    // taller than the phone's own measure says.
    platform::Device::setScreen({667, 375, 2});
    auto alert = NUV_AlertView::createAlertViewWithTextViewWithTextViewBottomLine(
        0, "系统公告\n今日行情服务正常交易提示\n请注意交易时间", true, "公告信息", std::nullopt, "知道了", 238,
        nullptr);
    auto view = subviewsOf<ui::TextView>(*alert->displayView()).at(0);
    // Compares the frame with what the view itself needs at its width and in its own font, so the
    // test holds whatever the scale factor is.
    EXPECT_GE(view->frame().size.height, view->sizeThatFits({view->frame().size.width, 0}).height);
    // The screen is global, so the upright size is put back for whatever runs next.
    platform::Device::setScreen({375, 667, 2});
}

TEST_F(AlertViewTest, TitleIsAWholeLineTallAndEndsWhereTheLineUnderItBegins) {
    auto alert = NUV_AlertView::initTableAndTextFieldAlertViewWithTitle("账户确认", {"资金账号 10086"},
                                                                        {"交易密码", "请输入6位数字"}, "取消", "确定");
    // Searched by text because this layout has other labels too, and their order is not what is
    // being tested.
    std::shared_ptr<ui::Label> title;
    for (const auto& label : subviewsOf<ui::Label>(*alert->displayView()))
        if (label->text() == "账户确认") title = label;
    ASSERT_TRUE(title);
    // A frame shorter than the font's line height would clip the title.
    EXPECT_GE(title->frame().size.height, title->font().lineHeight());
    // The title block ends at 24 + 15 with the line under it, as before.
    EXPECT_EQ(title->frame().maxY(), 39);
}

TEST_F(AlertViewTest, MarkupBodyIsShownAsAttributedTextAndAnOpeningTagAloneIsNot) {
    auto markup = NUV_AlertView::createAlertViewWithTextView(0, "<b>Bold</b> notice", "T", std::nullopt, std::nullopt,
                                                             1, nullptr);
    auto view = subviewsOf<ui::TextView>(*markup->displayView())[0];
    // The tags are gone from the text, which shows that the body was parsed.
    EXPECT_EQ(view->text(), "Bold notice");
    // Without a closing tag the body counts as plain text and is shown letter for letter.
    auto plain = NUV_AlertView::createAlertViewWithTextView(0, "<b>Bold", "T", std::nullopt, std::nullopt, 1, nullptr);
    EXPECT_EQ(subviewsOf<ui::TextView>(*plain->displayView())[0]->text(), "<b>Bold");
}

TEST_F(AlertViewTest, DispatchByTag) {
    struct Case {
        int64_t tag;
        std::vector<std::string> calls;
    };
    // One row per tag. The two forms of cancel, 90002 and 90003, and the three-button form's 90007
    // all report "cancel", while 90005 and 90006 report their position from 0. The last tag is
    // unknown: nothing is reported, yet the alert still closes.
    for (const Case& c :
         {Case{90002, {"cancel"}}, Case{90003, {"cancel"}}, Case{90004, {"ok"}}, Case{90005, {"index 0"}},
          Case{90006, {"index 1"}}, Case{90007, {"cancel"}}, Case{90020, {}}}) {
        auto delegate = std::make_shared<Recorder>();
        auto alert =
            NUV_AlertView::initLabelAlertViewWithTitle("T", "x", std::nullopt, platform::TextAlignment::Left, "", "");
        alert->setNuvAlertDelegate(delegate);
        // The button is made by hand and aimed at the alert, so each tag is tried on the same
        // simple layout. It is tapped through this pointer and not looked up by tag, so no other
        // button can answer in its place.
        auto b = NUV_Category::nuv_createButton(Rect{0, 0, 10, 10}, c.tag, alert);
        alert->displayView()->addSubview(b);
        present(alert);
        tap(b);
        EXPECT_EQ(delegate->calls, c.calls) << c.tag;
        // Fading out, it no longer holds the place of the one alert shown: an answer arriving now may show its own.
        EXPECT_TRUE(alert->superview()) << c.tag;
        // The flag drops on the tap itself, before the 0.3 s fade has removed the view.
        EXPECT_FALSE(NUV_SupportFunManager::shareInstance()->bAlertViewShow) << c.tag;
        clock.advance(0.3);
        EXPECT_FALSE(alert->superview()) << c.tag;
        // Checked again because leaving the window also touches the flag, and it has to stay down.
        EXPECT_FALSE(NUV_SupportFunManager::shareInstance()->bAlertViewShow);
    }
}

TEST_F(AlertViewTest, DelegateThatDoesNotRespondIsNotCalledButTheAlertGoes) {
    auto delegate = std::make_shared<Recorder>();
    delegate->respondsCancel = delegate->respondsOK = false;
    // With the first and second titles empty only the cancelling button is left, and it carries
    // tag 90002.
    auto alert = NUV_AlertView::createAlertViewWithTitle("T", "C", "", "", 1, delegate);
    window->addSubview(alert);
    tap(button(*alert, 90002));
    clock.advance(0.3);
    // A refused call must not keep the alert on screen: the fade runs and the view is removed all
    // the same.
    EXPECT_TRUE(delegate->calls.empty());
    EXPECT_FALSE(alert->superview());
}

TEST_F(AlertViewTest, CollapsedThreeButtonRowReportsFirstAsIndexZeroAndCancelAsCancel) {
    auto delegate = std::make_shared<Recorder>();
    auto alert = NUV_AlertView::createAlertViewWithTitle("T", "Cancel", "First", "", 1, delegate);
    // An empty second title turns the three rows into two buttons side by side. They keep the tags
    // of the three-button form, so the delegate still gets an index for the first and not an "ok".
    auto first = button(*alert, 90005), cancel = button(*alert, 90007);
    ASSERT_TRUE(first && cancel);
    EXPECT_LT(first->frame().origin.x, cancel->frame().origin.x);
    EXPECT_EQ(first->titleForState(ui::ControlStateNormal), "First");
    tap(first);
    // A second alert is built because the first tap already started dismissing the other one.
    // Neither is in the window, and the delegate is called all the same.
    auto again = NUV_AlertView::createAlertViewWithTitle("T", "Cancel", "First", "", 1, delegate);
    tap(button(*again, 90007));
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"index 0", "cancel"}));
    // Only a title: the one "nuv_OK" button, a cancel.
    auto lone = NUV_AlertView::createAlertViewWithTitle("T", std::nullopt, std::nullopt, std::nullopt, 1, delegate);
    EXPECT_EQ(button(*lone, 90002)->titleForState(ui::ControlStateNormal), "确定");
}

TEST_F(AlertViewTest, FactoryKeepsItsLastDelegateUntilTheNextCall) {
    auto delegate = std::make_shared<Recorder>();
    std::weak_ptr<Recorder> weak = delegate;
    // The returned alert is dropped at once, so after the reset below only the factory's own
    // reference can keep the recorder alive. A delegate passed here therefore lives until another
    // call replaces it, even if its alert is long gone.
    NUV_AlertView::createAlertViewWithTitle("T", "C", "", "", 1, delegate);
    delegate.reset();
    EXPECT_FALSE(weak.expired());
    // The next call stores the new recorder and lets go of the first one. This second recorder is
    // now the one being held.
    NUV_AlertView::createAlertViewWithTitle("T", "C", "", "", 1, std::make_shared<Recorder>());
    EXPECT_TRUE(weak.expired());
}

TEST_F(AlertViewTest, PasswordRows) {
    auto delegate = std::make_shared<Recorder>();
    auto alert = NUV_AlertView::initTableAndTextFieldAlertViewWithTitle(
        "T", {"Account 1"}, {"Trade", "6 digits", "Funds", "6 digits", "odd"}, "Cancel", "OK");
    alert->setNuvAlertDelegate(delegate);
    present(alert);
    // The strings are taken in pairs, so five of them make two rows, tagged 90011 and 90012, and
    // "odd" has no partner.
    ASSERT_TRUE(alert->displayView()->viewWithTag(90012));
    EXPECT_FALSE(alert->displayView()->viewWithTag(90013)) << "the odd last element builds no row";
    // Every row's field has the same tag, 90001, so the row has to be found first by 90011 + i and
    // the field searched for inside it.
    auto field = [&](int i) {
        return std::dynamic_pointer_cast<ui::TextField>(
            alert->displayView()->viewWithTag(90011 + i)->viewWithTag(90001));
    };
    EXPECT_TRUE(field(0)->secureTextEntry());
    // Only the first row is filled, so the message below has to name the second row, "Funds".
    field(0)->setText("123456");
    tap(button(*alert, 90004));
    // An empty field: the system alert with the texts, no call, the alert and the flag stay.
    auto shown = ui::SystemAlertView::visibleAlerts();
    ASSERT_EQ(shown.size(), 1u);
    auto message = std::dynamic_pointer_cast<ui::AlertView>(shown[0]);
    EXPECT_EQ(message->title(), "温馨提示");
    EXPECT_EQ(message->message(), "请输入Funds密码");
    EXPECT_TRUE(delegate->calls.empty());
    // A full second is well past the fade, so an alert that had begun to close would be gone by
    // now.
    clock.advance(1);
    EXPECT_TRUE(alert->superview());
    EXPECT_TRUE(NUV_SupportFunManager::shareInstance()->bAlertViewShow);
    // The system alert is closed first, so that the second confirmation starts from a clear
    // screen.
    message->dismissWithClickedButtonIndex(0, false);

    field(1)->setText("654321");
    tap(button(*alert, 90004));
    EXPECT_EQ(delegate->calls, std::vector<std::string>{"ok"});
    // The texts arrive in row order, one for each field.
    EXPECT_EQ(delegate->okTexts, (std::vector<std::string>{"123456", "654321"}));
    clock.advance(0.3);
    EXPECT_FALSE(alert->superview());
    EXPECT_FALSE(NUV_SupportFunManager::shareInstance()->bAlertViewShow);
}

TEST_F(AlertViewTest, ShowAndDismissAnimations) {
    for (bool ascend : {false, true}) {
        auto alert =
            NUV_AlertView::initLabelAlertViewWithTitle("T", "x", std::nullopt, platform::TextAlignment::Left, "", "OK");
        alert->bAscend = ascend;
        // Taken before the alert is shown, to prove below that the rise is only an animation and
        // ends at the place chosen during layout.
        const Rect place = alert->displayView()->frame();
        present(alert);
        EXPECT_EQ(alert->frame().origin.y, 0);
        // The rising form fades over 0.5 s and the plain one over 0.3 s. Only the rising form also
        // moves the panel.
        EXPECT_EQ(alert->layer()->animationForKey("opacity")->duration, ascend ? 0.5 : 0.3);
        EXPECT_EQ(alert->displayView()->layer()->animationForKey("position") != nullptr, ascend);
        EXPECT_EQ(alert->displayView()->frame(), place);
        clock.advance(1);
        // An alert given only an OK title has one button, and it carries tag 90002.
        tap(button(*alert, 90002));
        // Alpha and frame take their final values at once; the view stays attached until the
        // animation's time is over.
        EXPECT_EQ(alert->alpha(), 0);
        if (ascend) {
            EXPECT_EQ(alert->displayView()->frame().origin.y, 667);
        }
        // Stops 0.1 s before the end in both forms. The 0.11 s that follows passes it: 0.51
        // against 0.5, and 0.31 against 0.3.
        clock.advance(ascend ? 0.4 : 0.2);
        EXPECT_TRUE(alert->superview());
        clock.advance(0.11);
        EXPECT_FALSE(alert->superview());
    }
}

TEST_F(AlertViewTest, KeyboardLiftsThePanelAndItsObserversEndWithTheAlert) {
    auto alert =
        NUV_AlertView::initLabelAlertViewWithTitle("T", "x", std::nullopt, platform::TextAlignment::Left, "", "OK");
    present(alert);
    // Read from the panel so that the expected places don't depend on the text's measured height.
    const double height = alert->displayView()->frame().size.height;
    const Rect keyboard{0, 667 - 216, 375, 216};
    // Posts the same user info for showing and hiding, with the frame in its string form as the
    // platform's keyboard notifications carry it.
    auto post = [&](const char* name) {
        platform::NotificationCenter::defaultCenter().post(
            name, nullptr,
            platform::Value::dictionary({{ui::kKeyboardFrameEndUserInfoKey, platform::toString(keyboard)},
                                         {ui::kKeyboardAnimationDurationUserInfoKey, 0.25}}));
    };
    post(ui::kKeyboardWillShowNotification);
    // The panel comes to rest on the keyboard's top edge at 667 - 216 = 451, and it moves in the
    // time named by the notification.
    EXPECT_EQ(alert->displayView()->frame().origin.y, 667 - height - 216);
    EXPECT_EQ(alert->displayView()->layer()->animationForKey("position")->duration, 0.25);
    post(ui::kKeyboardWillHideNotification);
    // Hiding puts the panel in the middle of the 667-point screen.
    EXPECT_EQ(alert->displayView()->frame().origin.y, (667 - height) / 2);
    alert->closeButtonClick();
    clock.advance(0.3);
    EXPECT_FALSE(alert->superview());
    // The test still owns the alert, so the object is alive here. The unchanged frame shows that
    // observing ends when the alert leaves the window and not only when it is destroyed.
    post(ui::kKeyboardWillShowNotification);
    EXPECT_EQ(alert->displayView()->frame().origin.y, (667 - height) / 2);
}

TEST_F(AlertViewTest, RemovingTheAlertAnyWayClearsTheFlag) {
    auto alert =
        NUV_AlertView::initLabelAlertViewWithTitle("T", "x", std::nullopt, platform::TextAlignment::Left, "", "OK");
    present(alert);
    // Takes the alert out directly, with no button and no fade. The flag has to drop here too, or
    // later alerts would be taken as blocked by one that is gone.
    alert->removeFromSuperview();
    EXPECT_FALSE(NUV_SupportFunManager::shareInstance()->bAlertViewShow);
}

TEST_F(AlertViewTest, ButtonBackColourByIndex) {
    auto alert =
        NUV_AlertView::initLabelAlertViewWithTitle("T", "x", std::nullopt, platform::TextAlignment::Left, "A", "B");
    // Index 2 reaches the button tagged 90004, the right one of the pair. An index without a
    // button, like 4 below, is ignored.
    alert->setButtonBackColor("FF0000", 2);
    alert->setButtonBackColor("00FF00", 4); // no such button
    EXPECT_EQ(button(*alert, 90004)->backgroundColor(), platform::Color::rgba(1, 0, 0));
}

// Tags are cut out with nothing put in their place, so text on both sides of a <br> runs together.
// A "<" that is never closed stays, and entities are not decoded.
TEST(AlertViewText, RemoveHTML) {
    EXPECT_EQ(NUV_AlertView::removeHTML("a<b>c</b>"), "ac");
    EXPECT_EQ(NUV_AlertView::removeHTML("1<br>2<br>3"), "123");
    EXPECT_EQ(NUV_AlertView::removeHTML("x < y"), "x < y");
    EXPECT_EQ(NUV_AlertView::removeHTML("&amp;<i>"), "&amp;");
}
