/*
 * Builds a bar from a text field and an optional cancel button and turns what happens in them into
 * calls on the bar's delegate. Editing start, editing end and the return key arrive through a
 * FieldDelegate, while typed text and taps on cancel arrive through control actions. Text,
 * placeholder, keyboard settings and first responder status live in the field, and the bar only
 * forwards to it. The field is made in initWithFrame, so that has to run before any of those
 * forwarding calls.
 */
#include "platform/ui/SearchBar.h"

#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextFieldDelegate.h"

namespace platform::ui {

namespace {
constexpr double kBarHeight = 44;
constexpr double kFieldHeight = 28;
constexpr double kMargin = 8;
constexpr double kCancelWidth = 60;
constexpr Color kDefaultBarColor = Color::rgba(0.79, 0.79, 0.81);
} // namespace

// Hands the field's editing on to the bar's delegate.
struct SearchBar::FieldDelegate : TextFieldDelegate {
    // Set in initWithFrame before the field gets this delegate, because the callbacks dereference
    // it without a check.
    SearchBar* bar = nullptr;
    bool textFieldShouldBeginEditing(TextField&) override {
        // The local shared pointer keeps the delegate alive for the length of the call. With no
        // delegate, editing is allowed.
        auto d = bar->delegate();
        return !d || d->searchBarShouldBeginEditing(*bar);
    }
    void textFieldDidBeginEditing(TextField&) override {
        if (auto d = bar->delegate()) d->searchBarTextDidBeginEditing(*bar);
    }
    void textFieldDidEndEditing(TextField&) override {
        if (auto d = bar->delegate()) d->searchBarTextDidEndEditing(*bar);
    }
    bool textFieldShouldReturn(TextField&) override {
        if (auto d = bar->delegate()) d->searchBarSearchButtonClicked(*bar);
        return true;
    }
};

SearchBar::SearchBar() = default;
SearchBar::~SearchBar() = default;

void SearchBar::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    // A repeated call passes the frame to the base class but keeps the field, its text and its
    // action.
    if (field_) return;
    setBackgroundColor(kDefaultBarColor);
    field_ = TextField::create();
    field_->setBorderStyle(TextBorderStyle::RoundedRect);
    field_->setReturnKeyType(ReturnKeyType::Search);
    field_->setFont(Font::systemFont(14));
    fieldDelegate_ = std::make_shared<FieldDelegate>();
    fieldDelegate_->bar = this;
    field_->setDelegate(fieldDelegate_);
    // The action captures the bar weakly because the bar owns the field: a strong capture would
    // form a cycle of bar, field and action. shared_from_this needs a shared owner, which is why
    // this cannot move into the constructor.
    std::weak_ptr<SearchBar> weak = std::static_pointer_cast<SearchBar>(shared_from_this());
    field_->addAction(
        [weak](Control&, const Event*) {
            auto self = weak.lock();
            // A bar that is gone gives a null delegate here, so one test covers both cases.
            if (auto d = self ? self->delegate() : nullptr) d->searchBarTextDidChange(*self, self->field_->text());
        },
        ControlEventEditingChanged);
    addSubview(field_);
}

std::string SearchBar::text() const { return field_->text(); }
void SearchBar::setText(const std::string& text) { field_->setText(text); }
std::string SearchBar::placeholder() const { return field_->placeholder(); }
void SearchBar::setPlaceholder(const std::string& placeholder) { field_->setPlaceholder(placeholder); }

void SearchBar::setBarTintColor(const std::optional<Color>& color) {
    barTintColor_ = color;
    // Passing no colour brings back the default one, while barTintColor() then reports none.
    setBackgroundColor(color.value_or(kDefaultBarColor));
}

KeyboardAppearance SearchBar::keyboardAppearance() const { return field_->keyboardAppearance(); }
void SearchBar::setKeyboardAppearance(KeyboardAppearance appearance) { field_->setKeyboardAppearance(appearance); }
KeyboardType SearchBar::keyboardType() const { return field_->keyboardType(); }
void SearchBar::setKeyboardType(KeyboardType type) { field_->setKeyboardType(type); }

void SearchBar::setShowsCancelButton(bool shows) {
    if (shows == showsCancelButton_) return;
    showsCancelButton_ = shows;
    // The button is made on the first show and kept when hidden, so showing it again reuses it and
    // its action is added only once.
    if (shows && !cancel_) {
        cancel_ = Button::buttonWithType(ButtonType::System);
        cancel_->setTitle("Cancel", ControlStateNormal);
        std::weak_ptr<SearchBar> weak = std::static_pointer_cast<SearchBar>(shared_from_this());
        cancel_->addAction(
            [weak](Control&, const Event*) {
                auto self = weak.lock();
                if (auto d = self ? self->delegate() : nullptr) d->searchBarCancelButtonClicked(*self);
            },
            ControlEventTouchUpInside);
    }
    if (shows)
        addSubview(cancel_);
    else if (cancel_)
        cancel_->removeFromSuperview();
    // Needed both ways, since the field gives up width to the button and takes it back.
    setNeedsLayout();
}

bool SearchBar::becomeFirstResponder() { return field_->becomeFirstResponder(); }
bool SearchBar::resignFirstResponder() { return field_->resignFirstResponder(); }
std::shared_ptr<View> SearchBar::inputView() const { return field_->inputView(); }
std::shared_ptr<View> SearchBar::inputAccessoryView() const { return field_->inputAccessoryView(); }

Size SearchBar::sizeThatFits(Size size) const {
    // A width of zero or less falls back to the current width; the height asked for is ignored.
    return {size.width > 0 ? size.width : bounds().size.width, kBarHeight};
}

// Places the parts from the right edge inwards, centred vertically. In bounds of 320 by 44 at the
// origin, right starts at 312, the button takes x 252 to 312, right drops to 244 and the field
// gets x 8 and width 236; without the button it gets 304. The max keeps the width from going
// negative in a very narrow bar.
void SearchBar::layoutSubviews() {
    View::layoutSubviews();
    Rect b = bounds();
    double right = b.maxX() - kMargin;
    if (showsCancelButton_ && cancel_) {
        cancel_->setFrame(Rect(right - kCancelWidth, b.midY() - kFieldHeight / 2, kCancelWidth, kFieldHeight));
        right -= kCancelWidth + kMargin;
    }
    field_->setFrame(Rect(b.origin.x + kMargin, b.midY() - kFieldHeight / 2,
                          std::max(0.0, right - b.origin.x - kMargin), kFieldHeight));
}

} // namespace platform::ui
