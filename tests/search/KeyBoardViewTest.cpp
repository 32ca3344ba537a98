/*
 * Drives the search keyboard with simulated taps and checks the text of the bound field, the
 * reports the delegate gets and the page on top. A test binds a keyboard to the fixture's field,
 * then names keys, which are looked up on whichever page is visible at that moment, so a sequence
 * has to switch pages before it can use their keys. Binding comes first, because the lookups go
 * through the keyboard it stores. The delegate writes each report as a line of text into one log,
 * which lets a test compare order and content in a single step.
 */
#include "search/keyboard/UQ_KeyBoardView.h"

#include "KeyboardFixture.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/testing/HoldingFinger.h"
#include "search/keyboard/UQ_KeyBoardButton.h"
#include "search/keyboard/UQ_KeyBoardCharacterView.h"
#include "search/keyboard/UQ_KeyBoardNumberView.h"
#include "search/keyboard/UQ_KeyBoardSymbolView.h"
#include "search/keyboard/UQ_KeyBoardThemeProtocol.h"
#include "search/keyboard/UQ_KeyBoardViewDelegate.h"
#include "search/keyboard/UQ_KeyBoardZoomView.h"

#include <gtest/gtest.h>

#include <vector>

using platform::Rect;
namespace ui = platform::ui;
namespace drive = platform::ui::drive;

namespace {

// Every report of the keyboard, in order.
struct Recorder : UQ_KeyBoardViewDelegate {
    // Held weakly, so the recorder does not keep the field alive. An expired or unset field reads
    // as "off" in the confirm report.
    std::weak_ptr<ui::TextField> field;
    std::vector<std::string> calls;
    void keyBoardViewInputItemClick(ui::Button& item) override {
        // A key without a title logs "item " with nothing after it, while the space key, titled "
        // ", logs "item" and two spaces.
        calls.push_back("item " + item.titleForState(ui::ControlStateNormal).value_or(""));
    }
    void keyBoardView(UQ_KeyBoardView&, const std::string& text) override { calls.push_back("change " + text); }
    void keyBoardViewShouldClear(UQ_KeyBoardView&) override { calls.push_back("clear"); }
    void keyBoardViewShouldConfirm(UQ_KeyBoardView&) override {
        auto f = field.lock();
        // The editing state is sampled inside the callback, so the log shows whether editing had
        // already ended when the confirm was reported.
        calls.push_back(std::string("confirm, editing ") + (f && f->editing() ? "on" : "off"));
    }
    void keyboardViewEndEdit() override { calls.push_back("end edit"); }
};

class KeyBoardViewTest : public testsupport::KeyboardFixture {
protected:
    // Hands the recorder the field before the keyboard is bound, then keeps the keyboard for the
    // lookups below. The style asks for the page to show first; a type that lacks that page shows
    // another one.
    std::shared_ptr<UQ_KeyBoardView> bind(uint64_t type, uint64_t style = UQ_KeyBoardView::kStyleNumber) {
        recorder->field = field;
        keyboard = bindInputKeyboard(type, style, recorder);
        return keyboard;
    }
    // The page on top that is not hidden.
    std::shared_ptr<ui::View> visiblePage() const {
        // The last subview is drawn on top, so the walk runs backwards and stops at the first page
        // not hidden. It yields null when every page is hidden or there is none, as with type
        // 1007.
        const auto& pages = keyboard->subviews();
        for (auto it = pages.rbegin(); it != pages.rend(); ++it)
            if (!(*it)->hidden()) return *it;
        return nullptr;
    }
    // A key of the visible page by its title, or a control key by name.
    std::shared_ptr<ui::Button> key(const std::string& name) {
        auto page = visiblePage();
        if (!page) return nullptr;
        const bool digits = page == keyboard->numberKeyBoardView_;
        const bool symbols = page == keyboard->symbolKeyBoardView_;
        // Each page class has its own tag for delete, so the visible page decides which constant
        // is used. A page that is neither digits nor symbols counts as letters.
        if (name == "delete")
            return buttonTagged(*page, digits    ? UQ_KeyBoardNumberView::kDeleteTag
                                       : symbols ? UQ_KeyBoardSymbolView::kDeleteTag
                                                 : UQ_KeyBoardCharacterView::kDeleteTag);
        if (name == "shift") return buttonTagged(*page, UQ_KeyBoardCharacterView::kShiftTag);
        // Taken from the number page whichever page is visible, so the bound type must have built
        // that page.
        if (name == "hide") return keyboard->numberKeyBoardView_->hiddenBtn();
        // These two tags belong to the number page and find the intended keys only while the
        // digits are on top.
        if (name == "lower left") return buttonTagged(*page, UQ_KeyBoardNumberView::kLowerLeftTag);
        if (name == "lower right") return buttonTagged(*page, UQ_KeyBoardNumberView::kLowerRightTag);
        return buttonTitled(*page, name);
    }
    // A failed ASSERT returns from this helper only; the calling test goes on with its next key.
    // The settle comes before the next lookup, which depends on the page then visible.
    void press(const std::string& name) {
        auto button = key(name);
        ASSERT_TRUE(button) << name;
        ASSERT_TRUE(drive::tap(*button)) << name;
        settle();
    }

    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::shared_ptr<UQ_KeyBoardView> keyboard;
};

TEST_F(KeyBoardViewTest, TypedSequencesEditTheFieldAndReportEveryKeyInOrder) {
    // Letters are found by their current title, so the keys themselves test the shift state: after
    // "shift" the key is "K", and the following "k" is found only if typing one letter dropped the
    // shift. Shift and page switches log nothing. A refused point logs its item but no change.
    // Delete logs "clear" first and a change only if a character went; "1/2仓" becomes "1/2", so
    // the whole multi-byte character goes, not one byte.
    struct Case {
        const char* what;
        uint64_t type;
        std::string start;
        std::vector<std::string> keys;
        std::string text;
        std::vector<std::string> calls;
    } cases[] = {
        {"decimal",
         1002,
         "",
         {"1", ".", "5"},
         "1.5",
         {"item 1", "change 1", "item .", "change 1.", "item 5", "change 1.5"}},
        {"a second point is refused but reported", 1002, "1.5", {"."}, "1.5", {"item ."}},
        {"a point on an empty field is refused but reported", 1002, "", {"."}, "", {"item ."}},
        {"blank keys enter nothing", 1001, "", {"lower left", "lower right"}, "", {}},
        {"zeros", 1003, "", {"2", "000"}, "2000", {"item 2", "change 2", "item 000", "change 2000"}},
        {"position keys are entered as their titles", 1003, "", {"1/2仓"}, "1/2仓", {"item 1/2仓", "change 1/2仓"}},
        {"stock prefixes", 1006, "", {"300", "600"}, "300600", {"item 300", "change 300", "item 600", "change 300600"}},
        {"shift makes one upper-case letter",
         1005,
         "",
         {"ABC", "shift", "K", "k"},
         "Kk",
         {"item K", "change K", "item k", "change Kk"}},
        {"shift twice stays lower case", 1005, "", {"ABC", "shift", "shift", "k"}, "k", {"item k", "change k"}},
        {"123 from upper case comes back lower",
         1005,
         "",
         {"ABC", "shift", "123", "ABC", "k"},
         "k",
         {"item k", "change k"}},
        {"space", 1004, "a", {"ABC", "space"}, "a ", {"item  ", "change a "}},
        {"symbols", 1004, "", {"#+=", "@", "."}, "@.", {"item @", "change @", "item .", "change @."}},
        {"delete on an empty field only asks to clear", 1001, "", {"delete"}, "", {"clear"}},
        {"delete drops the last character", 1003, "1/2仓", {"delete"}, "1/2", {"clear", "change 1/2"}},
        {"letter delete", 1005, "ab", {"ABC", "delete"}, "a", {"clear", "change a"}},
        {"symbol delete", 1004, "ab", {"#+=", "delete"}, "a", {"clear", "change a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        field->setText(c.start);
        // Cleared after the start text is set and before binding, so a report made by binding
        // itself would show up in the comparison.
        recorder->calls.clear();
        bind(c.type);
        for (const auto& name : c.keys) press(name);
        EXPECT_EQ(field->text(), c.text);
        // The whole log is compared, so an extra report fails the case just as a missing one does.
        EXPECT_EQ(recorder->calls, c.calls);
        // Each case ends with the keyboard put away, so the next bind does not start with this one
        // still up.
        drive::hideKeyboard();
        settle();
    }
}

TEST_F(KeyBoardViewTest, KeysAppendAtTheEndWhereverTheCaretStands) {
    field->setText("12");
    bind(1001);
    // Puts the caret before the "1". Inserting at the caret would give "312"; appending gives
    // "123".
    field->setSelectedRange({0, 0});
    press("3");
    EXPECT_EQ(field->text(), "123");
}

TEST_F(KeyBoardViewTest, PagesOfEachTypeAndTheirSwitches) {
    // Type 1004 has all three pages, so one keyboard can walk every switch: digits to symbols,
    // symbols to letters and back, symbols to digits, digits to letters.
    bind(1004);
    EXPECT_EQ(visiblePage(), keyboard->numberKeyBoardView_);
    press("#+=");
    EXPECT_EQ(visiblePage(), keyboard->symbolKeyBoardView_);
    press("ABC");
    EXPECT_EQ(visiblePage(), keyboard->characterKeyBoardView_);
    press("#+=");
    EXPECT_EQ(visiblePage(), keyboard->symbolKeyBoardView_);
    press("123");
    EXPECT_EQ(visiblePage(), keyboard->numberKeyBoardView_);
    press("ABC");
    EXPECT_EQ(visiblePage(), keyboard->characterKeyBoardView_);
    drive::hideKeyboard();

    // The three flags say which pages the type builds, and the last number is the style of the
    // page expected on top, 0 for none. Type 1001 asked for 10003 has no letters page, so its
    // digits show; type 1006 asked for 10003 has one and shows it.
    struct Case {
        uint64_t type;
        uint64_t style;
        bool number, character, symbol;
        uint64_t shown;
    } cases[] = {
        {1001, 10003, true, false, false, 10001}, {1003, 10002, true, false, false, 10001},
        {1004, 10002, true, true, true, 10002},   {1005, 10001, true, true, false, 10001},
        {1006, 10003, true, true, false, 10003},  {1007, 10001, false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        bind(c.type, c.style);
        EXPECT_EQ(bool(keyboard->numberKeyBoardView_), c.number);
        EXPECT_EQ(bool(keyboard->characterKeyBoardView_), c.character);
        EXPECT_EQ(bool(keyboard->symbolKeyBoardView_), c.symbol);
        // The branches are converted to the base pointer so that the conditional has one common
        // type.
        const std::shared_ptr<ui::View> shown =
            c.shown == 10001   ? std::shared_ptr<ui::View>(keyboard->numberKeyBoardView_)
            : c.shown == 10002 ? std::shared_ptr<ui::View>(keyboard->symbolKeyBoardView_)
            : c.shown == 10003 ? std::shared_ptr<ui::View>(keyboard->characterKeyBoardView_)
                               : nullptr;
        EXPECT_EQ(visiblePage(), shown);
        drive::hideKeyboard();
    }
    // Type 1005 asked for its missing symbol page hides nothing: the page made last, the letters, is on top.
    bind(1005, 10002);
    EXPECT_FALSE(keyboard->numberKeyBoardView_->hidden());
    EXPECT_EQ(visiblePage(), keyboard->characterKeyBoardView_);
}

TEST_F(KeyBoardViewTest, ChineseEnglishHandsTheFieldToTheSystemKeyboardForGood) {
    std::vector<int64_t> posted;
    // Observing starts before the bind, because binding already posts the first style, 10001. The
    // switch key then adds 10004.
    auto token = platform::NotificationCenter::defaultCenter().addObserverForName(
        kNotificationUQKeyBoardViewChangeStyle,
        [&](const platform::Notification& n) { posted.push_back(n.userInfo.asInteger()); });
    bind(1006);
    EXPECT_EQ(posted, (std::vector<int64_t>{10001}));
    press("中/英");
    EXPECT_EQ(posted, (std::vector<int64_t>{10001, 10004}));
    // With no input view of its own but still first responder, the field gets the system keyboard.
    // The field must not resign on the way, and the switch key is not reported as an item.
    EXPECT_FALSE(field->inputView());
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_TRUE(ui::Keyboard::shared().visible());
    EXPECT_FALSE(ui::Keyboard::shared().inputView());
    EXPECT_TRUE(recorder->calls.empty());
}

TEST_F(KeyBoardViewTest, ANumberHandsTheFieldAnAccessoryViewExceptForTheDigitStyle) {
    bind(1004);
    auto bar = ui::View::create(Rect{0, 0, 375, 44});
    keyboard->handleHOLVInputAccessoryView(bar, platform::Value(int64_t(10003)));
    EXPECT_EQ(field->inputAccessoryView(), bar);
    EXPECT_EQ(ui::Keyboard::shared().accessoryView(), bar);
    // The style given as text leaves the bar in place.
    keyboard->handleHOLVInputAccessoryView(bar, platform::Value(std::string("10003")));
    EXPECT_EQ(field->inputAccessoryView(), bar);
    // The number 10001 takes the bar away from both the field and the shared keyboard, even though
    // a bar is passed in.
    keyboard->handleHOLVInputAccessoryView(bar, platform::Value(int64_t(10001)));
    EXPECT_FALSE(field->inputAccessoryView());
    EXPECT_FALSE(ui::Keyboard::shared().accessoryView());
}

TEST_F(KeyBoardViewTest, ConfirmEndsEditingFirstAndHideResignsThenEndsTheEdit) {
    bind(1002);
    press("7");
    // Typing "7" logs an item and a change; they are dropped so that only the confirm is compared.
    recorder->calls.clear();
    press("确定");
    EXPECT_FALSE(field->editing());
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"confirm, editing off"}));

    recorder->calls.clear();
    // Confirming ended the editing, so the keyboard is bound again before the hide key is tried.
    bind(1002);
    press("hide");
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"end edit"}));
}

TEST_F(KeyBoardViewTest, AHalfSecondPressOnTheDigitDeleteEmptiesTheFieldWithoutAskingToClear) {
    field->setText("123");
    bind(1001);
    auto deleteKey = key("delete");
    ASSERT_TRUE(deleteKey);
    // Held for 0.6 seconds, just past the half second that turns a press into a long one.
    ASSERT_TRUE(drive::longPress(*deleteKey, 0.6));
    // Moves the fixture's clock on and turns the main loop once, so that work falling due in that
    // time runs before the checks.
    clock.advance(0.7);
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(field->text(), "");
    // A single change with empty text means "123" went at once, not by way of "12" and "1", and no
    // "clear" came before it.
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"change "}));
}

TEST_F(KeyBoardViewTest, AChangeEnablesThePaintedConfirmKeyAgain) {
    bind(1001);
    auto confirm = keyboard->numberKeyBoardView_->confirmBtn();
    // Whatever its name suggests, this call leaves the key disabled, which is the state the next
    // key press has to undo.
    keyboard->confirmBtnBecomeEnable(*confirm);
    EXPECT_FALSE(confirm->enabled());
    press("4");
    EXPECT_TRUE(confirm->enabled());
    EXPECT_EQ(confirm->backgroundColor(), keyboard->keyBoardTheme()->keyBoardConfirmButtonColor());
}

} // namespace

TEST_F(KeyBoardViewTest, OnATurnedNotchScreenEveryPagesKeysKeepClearOfTheSideBands) {
    for (const auto& c : testsupport::kSideBandCases) {
        SCOPED_TRACE(c.width);
        // The screen is sized before the bind, and the keyboard is then required to be exactly as
        // wide as the screen.
        setScreenWidth(c.width, c.height);
        for (uint64_t type : {1004, 1005, 1006}) {
            SCOPED_TRACE(type);
            bind(type, UQ_KeyBoardView::kStyleNumber);
            const double width = keyboard->bounds().size.width;
            ASSERT_EQ(width, c.width);
            // Hidden pages are measured too, since a switch can bring them up later. Types 1005
            // and 1006 have no symbol page, so that null entry is skipped.
            for (const std::shared_ptr<ui::View>& page : {std::shared_ptr<ui::View>(keyboard->numberKeyBoardView_),
                                                          std::shared_ptr<ui::View>(keyboard->characterKeyBoardView_),
                                                          std::shared_ptr<ui::View>(keyboard->symbolKeyBoardView_)}) {
                if (!page) continue;
                // The page is inset by the band on both sides. With a width of 800 and a band of
                // 40, it would start at 40 and be 720 wide, and its keys would have to lie between
                // 40 and 760.
                EXPECT_EQ(page->frame().origin.x, c.band);
                EXPECT_EQ(page->frame().size.width, width - 2 * c.band);
                const auto keys = buttonsBelow(*page);
                ASSERT_FALSE(keys.empty());
                for (const auto& key : keys) {
                    // A key's bounds are in its own coordinates, so they are converted to the
                    // keyboard's before being compared with the bands. The 1e-9 absorbs
                    // floating-point rounding.
                    const platform::Rect frame = key->convertRectToView(key->bounds(), keyboard.get());
                    EXPECT_GE(frame.minX(), c.band - 1e-9);
                    EXPECT_LE(frame.maxX(), width - c.band + 1e-9);
                }
            }
            // The bands show the ground of the page shown.
            if (c.band > 0) {
                EXPECT_EQ(keyboard->backgroundColor(), visiblePage()->backgroundColor());
            }
            drive::hideKeyboard();
        }
    }
}
