#include "platform/core/Clock.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/SystemKeyboardView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/TextView.h"
#include "platform/ui/TextViewDelegate.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using namespace platform::ui;

namespace {

using Log = std::vector<std::string>;

struct FieldDelegate : TextFieldDelegate {
    Log* log = nullptr;
    bool begin = true, end = true, ret = true;
    size_t maxLength = 100;
    std::vector<std::pair<text::Range, std::string>> changes;
    bool textFieldShouldBeginEditing(TextField&) override {
        log->push_back("shouldBegin");
        return begin;
    }
    void textFieldDidBeginEditing(TextField&) override { log->push_back("didBegin"); }
    bool textFieldShouldEndEditing(TextField&) override {
        log->push_back("shouldEnd");
        return end;
    }
    void textFieldDidEndEditing(TextField&) override { log->push_back("didEnd"); }
    bool textFieldShouldChangeCharactersInRange(TextField& field, text::Range range,
                                                const std::string& replacement) override {
        changes.emplace_back(range, replacement);
        // A length limit in UTF-16 units, as the app's fields keep one.
        return text::length(field.text()) - range.length + text::length(replacement) <= maxLength;
    }
    bool textFieldShouldReturn(TextField&) override {
        log->push_back("shouldReturn");
        return ret;
    }
};

class TextInputs : public ::testing::Test {
protected:
    void SetUp() override {
        window = Window::create();
        window->makeKeyAndVisible();
        field = TextField::create(Rect(20, 100, 200, 30));
        delegate->log = &log;
        field->setDelegate(delegate);
        window->addSubview(field);
        for (const char* name : {kKeyboardWillShowNotification, kKeyboardDidShowNotification,
                                 kKeyboardWillHideNotification, kKeyboardDidHideNotification}) {
            tokens.push_back(
                NotificationCenter::defaultCenter().addObserverForName(name, [this, name](const Notification& n) {
                    log.push_back(name);
                    frames.push_back(Keyboard::frameEnd(n));
                    durations.push_back(Keyboard::animationDuration(n));
                }));
        }
    }

    ScopedScreenProfile screen{ScreenProfiles::iPhone8()};
    TestClock clock;
    std::shared_ptr<Window> window;
    std::shared_ptr<TextField> field;
    std::shared_ptr<FieldDelegate> delegate = std::make_shared<FieldDelegate>();
    Log log;
    std::vector<Rect> frames;
    std::vector<double> durations;
    std::vector<std::shared_ptr<ObserverToken>> tokens;
};

} // namespace

TEST_F(TextInputs, ATapBeginsEditingThenTheKeyboardShows) {
    ASSERT_TRUE(drive::tap(*field));
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_TRUE(field->editing());
    EXPECT_EQ(log, (Log{"shouldBegin", "didBegin", kKeyboardWillShowNotification}));
    EXPECT_EQ(frames.back(), Rect(0, 667 - 216, 375, 216));
    EXPECT_EQ(durations.back(), 0.25);
    EXPECT_TRUE(Keyboard::shared().visible());
    clock.advance(0.25);
    EXPECT_EQ(log.back(), kKeyboardDidShowNotification);

    // A refusing delegate keeps the field from editing.
    drive::hideKeyboard();
    log.clear();
    delegate->begin = false;
    drive::tap(*field);
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(log, (Log{"shouldBegin"}));
}

TEST_F(TextInputs, ACustomInputViewGivesTheKeyboardItsHeight) {
    auto keys = View::create(Rect(0, 0, 375, 220));
    auto bar = View::create(Rect(0, 0, 375, 38));
    field->setInputView(keys);
    field->setInputAccessoryView(bar);
    drive::showKeyboard(*field);
    EXPECT_EQ(frames.back(), Rect(0, 667 - 258, 375, 258));
    EXPECT_EQ(Keyboard::shared().inputView(), keys);
    // The keyboard's views are shown in a window of their own, accessory on top.
    auto host = Keyboard::shared().hostWindow();
    ASSERT_TRUE(host);
    EXPECT_EQ(keys->window(), host);
    EXPECT_EQ(bar->convertRectToView(bar->bounds(), nullptr), Rect(0, 0, 375, 38));
    EXPECT_EQ(keys->frame(), Rect(0, 38, 375, 220));
    EXPECT_EQ(host->frame(), Rect(0, 409, 375, 258));

    // Replaced while editing, the new view shows after reloadInputViews.
    auto smaller = View::create(Rect(0, 0, 375, 180));
    field->setInputView(smaller);
    field->setInputAccessoryView(nullptr);
    field->reloadInputViews();
    EXPECT_EQ(frames.back(), Rect(0, 667 - 180, 375, 180));
    EXPECT_EQ(keys->superview(), nullptr);

    drive::hideKeyboard();
    EXPECT_EQ(log.back(), kKeyboardWillHideNotification);
    EXPECT_EQ(frames.back(), Rect(0, 667, 375, 180));
    clock.advance(0.3);
    EXPECT_EQ(log.back(), kKeyboardDidHideNotification);
    EXPECT_FALSE(Keyboard::shared().hostWindow());
}

TEST_F(TextInputs, TypingGoesThroughTheDelegateInUtf16Units) {
    Log edits;
    field->addAction([&](Control&, const Event*) { edits.push_back("changed"); }, ControlEventEditingChanged);
    int notes = 0;
    auto token = NotificationCenter::defaultCenter().addObserverForName(kTextFieldTextDidChangeNotification,
                                                                        [&](const Notification&) { ++notes; });
    drive::showKeyboard(*field);
    delegate->maxLength = 6;
    ASSERT_TRUE(drive::typeText("中a😀b"));
    EXPECT_EQ(field->text(), "中a😀b");
    ASSERT_EQ(delegate->changes.size(), 4u);
    EXPECT_EQ(delegate->changes[2].first, (text::Range{2, 0}));
    EXPECT_EQ(delegate->changes[3].first, (text::Range{4, 0})); // the emoji counts two units
    EXPECT_EQ(field->selectedRange(), (text::Range{5, 0}));
    EXPECT_EQ(edits.size(), 4u);
    EXPECT_EQ(notes, 4);

    drive::typeText("cd"); // only one more fits
    EXPECT_EQ(field->text(), "中a😀bc");
    drive::deleteBackward(2);
    EXPECT_EQ(field->text(), "中a😀");
    EXPECT_EQ(delegate->changes.back(), (std::make_pair(text::Range{4, 1}, std::string())));
    drive::deleteBackward();
    EXPECT_EQ(field->text(), "中a");
    EXPECT_EQ(delegate->changes.back().first, (text::Range{2, 2})); // the whole surrogate pair

    field->setSelectedRange({0, 1});
    drive::typeText("X");
    EXPECT_EQ(field->text(), "Xa");

    // Text set from code tells no one.
    size_t before = edits.size();
    field->setText("12345");
    EXPECT_EQ(edits.size(), before);
    EXPECT_EQ(field->selectedRange(), (text::Range{5, 0}));
}

TEST_F(TextInputs, ReturnMovingBetweenFieldsAndRefusingToEnd) {
    auto second = TextField::create(Rect(20, 200, 200, 30));
    window->addSubview(second);
    drive::tap(*field);
    log.clear();
    drive::tap(*second); // the keyboard stays: no hide, one more show
    EXPECT_EQ(log, (Log{"shouldEnd", "didEnd", kKeyboardWillShowNotification}));
    EXPECT_TRUE(second->isFirstResponder());

    drive::tap(*field);
    log.clear();
    delegate->end = false;
    EXPECT_FALSE(field->resignFirstResponder());
    EXPECT_FALSE(drive::hideKeyboard());
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_TRUE(window->endEditing(true)); // forced
    EXPECT_FALSE(field->editing());
    // Forcing still asks, then ends editing whatever the answer.
    EXPECT_EQ(log, (Log{"shouldEnd", "shouldEnd", "shouldEnd", "didEnd", kKeyboardWillHideNotification}));

    // Return asks the delegate; with an action for it, editing ends.
    delegate->end = true;
    drive::tap(*field);
    log.clear();
    drive::typeText("\n");
    EXPECT_EQ(log, (Log{"shouldReturn"}));
    EXPECT_TRUE(field->isFirstResponder());
    int exits = 0;
    field->addAction([&](Control&, const Event*) { ++exits; }, ControlEventEditingDidEndOnExit);
    drive::typeText("\n");
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(field->isFirstResponder());

    // Leaving the window ends editing too.
    drive::tap(*field);
    field->removeFromSuperview();
    EXPECT_FALSE(field->editing());
    EXPECT_FALSE(Keyboard::shared().visible());
}

TEST_F(TextInputs, ClearButtonShowsWhileEditingWithText) {
    field->setClearButtonMode(TextFieldViewMode::WhileEditing);
    field->setText("abc");
    EXPECT_FALSE(field->clearButtonVisible());
    drive::tap(*field);
    field->layoutIfNeeded();
    ASSERT_TRUE(field->clearButton());
    EXPECT_EQ(field->clearButton()->superview(), field);
    EXPECT_EQ(field->clearButton()->frame(), Rect(200 - 6 - 19, 5.5, 19, 19));
    drive::tap(*field->clearButton());
    EXPECT_EQ(field->text(), "");
    field->layoutIfNeeded();
    EXPECT_EQ(field->clearButton()->superview(), nullptr);
}

TEST_F(TextInputs, ATextViewTakesLinesAndGrowsItsContent) {
    struct ViewDelegate : TextViewDelegate {
        int changes = 0;
        void textViewDidChange(TextView&) override { ++changes; }
    };
    auto delegateOfView = std::make_shared<ViewDelegate>();
    auto view = TextView::create(Rect(0, 300, 200, 100));
    view->setFont(Font::systemFont(10));
    view->setDelegate(delegateOfView);
    window->addSubview(view);
    drive::tap(*view);
    ASSERT_TRUE(view->isFirstResponder());
    drive::typeText("one\ntwo");
    EXPECT_EQ(view->text(), "one\ntwo");
    EXPECT_EQ(delegateOfView->changes, 7);
    view->layoutIfNeeded();
    EXPECT_EQ(view->contentSize(), (Size{200, 24 + 16}));

    auto readOnly = TextView::create(Rect(0, 420, 200, 50));
    readOnly->setEditable(false);
    window->addSubview(readOnly);
    drive::tap(*readOnly);
    EXPECT_FALSE(readOnly->isFirstResponder());
}

TEST_F(TextInputs, ASearchBarPassesItsFieldsEditingOn) {
    struct BarDelegate : SearchBarDelegate {
        Log log;
        void searchBarTextDidBeginEditing(SearchBar&) override { log.push_back("begin"); }
        void searchBarTextDidChange(SearchBar&, const std::string& text) override { log.push_back(text); }
        void searchBarSearchButtonClicked(SearchBar&) override { log.push_back("search"); }
    };
    auto bar = SearchBar::create(Rect(0, 20, 375, 44));
    auto barDelegate = std::make_shared<BarDelegate>();
    bar->setDelegate(barDelegate);
    window->addSubview(bar);
    bar->layoutIfNeeded();
    EXPECT_EQ(bar->searchField()->frame(), Rect(8, 8, 359, 28));
    drive::tap(*bar->searchField());
    drive::typeText("60\n");
    EXPECT_EQ(barDelegate->log, (Log{"begin", "6", "60", "search"}));
    EXPECT_EQ(bar->text(), "60");
    bar->setKeyboardAppearance(KeyboardAppearance::Dark);
    EXPECT_EQ(bar->searchField()->keyboardAppearance(), KeyboardAppearance::Dark);
}

// The system keyboard's stand-in has keys, and a tap on one types into the field being edited, through its
// delegate as any typing; the digits page and delete work the same.
TEST_F(TextInputs, TheSystemKeyboardsKeysTypeIntoTheField) {
    ASSERT_TRUE(drive::showKeyboard(*field));
    auto host = Keyboard::shared().hostWindow();
    ASSERT_TRUE(host);
    std::shared_ptr<SystemKeyboardView> keys;
    for (const auto& v : host->subviews())
        if (auto k = std::dynamic_pointer_cast<SystemKeyboardView>(v)) keys = k;
    ASSERT_TRUE(keys);
    EXPECT_EQ(keys->frame(), Rect(0, 0, 375, 216));
    host->layoutIfNeeded();
    auto key = [&](const std::string& title) -> std::shared_ptr<Button> {
        for (const auto& row : keys->keys())
            for (const auto& k : row)
                if (k->titleForState(ControlStateNormal) == title) return k;
        return nullptr;
    };
    // Every key lies inside the panel with room to tap.
    for (const auto& row : keys->keys())
        for (const auto& k : row) {
            EXPECT_TRUE(keys->bounds().contains(k->frame())) << *k->titleForState(ControlStateNormal);
            EXPECT_GT(k->frame().size.width, 20);
            EXPECT_GT(k->frame().size.height, 30);
        }
    for (const char* title : {"h", "i", SystemKeyboardView::kSpaceTitle, SystemKeyboardView::kDigitsTitle, "4", "2",
                              SystemKeyboardView::kDeleteTitle, SystemKeyboardView::kLettersTitle, "q"}) {
        auto k = key(title);
        ASSERT_TRUE(k) << title;
        ASSERT_TRUE(drive::tap(*k)) << title;
        host->layoutIfNeeded();
    }
    EXPECT_EQ(field->text(), "hi 4q");
    EXPECT_EQ(delegate->changes.size(), 7u);
}

// On a notch screen an app's own keys stay above the home indicator: the keyboard is that band taller, in the keys'
// colour; the system keyboard's height holds the band already.
TEST_F(TextInputs, OnANotchScreenAnInputViewSitsAboveTheHomeIndicator) {
    ScopedScreenProfile notch{{414, 896, 3}};
    auto keys = View::create(Rect(0, 0, 414, 220));
    keys->setBackgroundColor(Color::rgba(0.9, 0.9, 0.9));
    field->setInputView(keys);
    drive::showKeyboard(*field);
    auto host = Keyboard::shared().hostWindow();
    ASSERT_TRUE(host);
    EXPECT_EQ(Keyboard::inputViewBand(), 34);
    EXPECT_EQ(host->frame(), Rect(0, 896 - 254, 414, 254));
    EXPECT_EQ(keys->frame(), Rect(0, 0, 414, 220));
    EXPECT_EQ(host->backgroundColor(), keys->backgroundColor());
    drive::hideKeyboard();
    field->setInputView(nullptr);
    drive::showKeyboard(*field);
    EXPECT_EQ(Keyboard::shared().frame(), Rect(0, 896 - 260, 414, 260));
    // The system keys end above the band too.
    host = Keyboard::shared().hostWindow();
    ASSERT_TRUE(host);
    for (const auto& v : host->subviews()) {
        if (std::dynamic_pointer_cast<SystemKeyboardView>(v)) {
            EXPECT_EQ(v->frame(), Rect(0, 0, 414, 226));
        }
    }
}
