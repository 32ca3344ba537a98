/*
 * Keeps a text view's plain text, optional styled text and selection in step, and measures and
 * draws them. Keyboard edits arrive at insertText or deleteBackward and meet in replace, which
 * asks the delegate, rewrites the text, moves the caret and then reports the change; setText and
 * setAttributedText skip the delegate and the notification. Both routes end in changed, which
 * requests a redraw and a layout, and layout turns the measured height into the content size.
 */
#include "platform/ui/TextView.h"

#include "platform/core/NotificationCenter.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/KeyboardUpdateScope.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextViewDelegate.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace platform::ui {

namespace {
// Space the text keeps from the container's sides, as the toolkit's line fragments do.
constexpr double kLinePadding = 5;
} // namespace

// Defined here because the unique_ptr to AttributedString needs the complete type to destroy it,
// and the header only declares that class.
TextView::TextView() = default;
TextView::~TextView() = default;

void TextView::initWithFrame(const Rect& frame) {
    ScrollView::initWithFrame(frame);
    layer()->setNeedsDisplayOnBoundsChange(true);
    setBackgroundColor(Color::whiteColor());
}

void TextView::setDelegate(const std::weak_ptr<TextViewDelegate>& delegate) {
    delegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

void TextView::changed() {
    setNeedsDisplay();
    setNeedsLayout();
}

void TextView::setText(const std::string& text) {
    text_ = text;
    attributed_.reset();
    selection_ = {text::length(text_), 0};
    changed();
}

void TextView::setAttributedText(const AttributedString& text) {
    attributed_ = std::make_unique<AttributedString>(text);
    text_ = text.string();
    selection_ = {text::length(text_), 0};
    changed();
}

AttributedString TextView::attributedText() const { return styled(); }

AttributedString TextView::styled() const {
    ParagraphStyle paragraph;
    paragraph.alignment = alignment_ == TextAlignment::Natural ? TextAlignment::Left : alignment_;
    if (!attributed_) {
        TextAttributes a;
        a.font = font_;
        a.foregroundColor = textColor_;
        a.paragraphStyle = paragraph;
        return AttributedString(text_, a);
    }
    // A run's own attributes win; the view's font, colour and paragraph style fill only the gaps,
    // so setFont does not restyle a run that has its own font.
    AttributedString out;
    for (const auto& run : attributed_->runs()) {
        TextAttributes a = run.attributes;
        if (!a.font) a.font = font_;
        if (!a.foregroundColor) a.foregroundColor = textColor_;
        if (!a.paragraphStyle) a.paragraphStyle = paragraph;
        out.append(attributed_->substring(run.range).string(), a);
    }
    return out;
}

void TextView::setFont(const Font& font) {
    font_ = font;
    changed();
}

void TextView::setTextColor(const Color& color) {
    textColor_ = color;
    setNeedsDisplay();
}

void TextView::setTextAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    setNeedsDisplay();
}

void TextView::setEditable(bool editable) {
    editable_ = editable;
    if (!editable && isFirstResponder()) resignFirstResponder();
}

void TextView::setTextContainerInset(const EdgeInsets& insets) {
    containerInset_ = insets;
    changed();
}

Size TextView::textSize(double width) const {
    // Empty text still counts as one line high, so the fitted height does not collapse to the
    // insets.
    if (text_.empty()) return {0, TextMeasurer::current().metrics(font_).lineHeight};
    TextLayoutOptions options;
    // With side insets of 0, a width of 320 leaves 310 for wrapping; the floor of 1 keeps a very
    // narrow view from asking for a zero or negative width.
    options.maxSize.width = std::max(1.0, width - containerInset_.left - containerInset_.right - 2 * kLinePadding);
    return TextMeasurer::current().boundingSize(styled(), options);
}

Size TextView::sizeThatFits(Size size) const {
    double width = size.width > 0 ? size.width : bounds().size.width;
    Size text = textSize(width);
    return {width, text.height + containerInset_.top + containerInset_.bottom};
}

void TextView::layoutSubviews() {
    ScrollView::layoutSubviews();
    double width = bounds().size.width;
    setContentSize({width, textSize(width).height + containerInset_.top + containerInset_.bottom});
}

void TextView::boundsDidChange(const Rect& oldBounds) {
    ScrollView::boundsDidChange(oldBounds);
    // Wrapping depends on the width alone, so a changed origin or height asks for no redraw here.
    if (oldBounds.size.width != bounds().size.width) setNeedsDisplay();
}

void TextView::drawRect(const Rect&) {
    GraphicsContext* c = GraphicsContext::current();
    if (!c || text_.empty()) return;
    double width = bounds().size.width - containerInset_.left - containerInset_.right - 2 * kLinePadding;
    // textSize takes off the insets and padding itself, so it gets the full width and wraps at the
    // same width as the rectangle below.
    Size text = textSize(bounds().size.width);
    c->drawText(styled(),
                Rect(containerInset_.left + kLinePadding, containerInset_.top, std::max(1.0, width), text.height));
}

void TextView::touchesEnded(const TouchSet& touches, const Event* event) {
    if (editable_ && !editing_)
        becomeFirstResponder();
    else
        ScrollView::touchesEnded(touches, event);
}

// ---- first responder ----

bool TextView::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    auto w = window();
    if (!w || !editable_) return false;
    // Holds the view alive should the delegate drop the last other reference during the call.
    auto keep = shared_from_this();
    if (auto d = textViewDelegate(); d && !d->textViewShouldBeginEditing(*this)) return false;
    KeyboardUpdateScope scope(w);
    return Responder::becomeFirstResponder();
}

bool TextView::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    auto keep = shared_from_this();
    if (auto d = textViewDelegate(); d && !d->textViewShouldEndEditing(*this)) return false;
    return Responder::resignFirstResponder();
}

void TextView::firstResponderStatusChanged(bool isFirst) {
    // A repeated status is dropped here, so begin and end reports alternate.
    if (isFirst == editing_) return;
    auto keep = shared_from_this();
    // Set before the callbacks so a delegate that reads editing() sees the new state.
    editing_ = isFirst;
    auto d = textViewDelegate();
    if (isFirst) {
        if (d) d->textViewDidBeginEditing(*this);
        post(kTextViewTextDidBeginEditingNotification);
    } else {
        if (d) d->textViewDidEndEditing(*this);
        post(kTextViewTextDidEndEditingNotification);
    }
}

void TextView::post(const char* name) {
    NotificationCenter::defaultCenter().post(name, std::static_pointer_cast<Object>(shared_from_this()));
}

// ---- typing ----

void TextView::setSelectedRange(text::Range range) {
    size_t n = text::length(text_);
    // Clamped to the text: with 5 units, {3, 10} becomes {3, 2} and {9, 1} becomes the caret {5,
    // 0}. Subtracting from n avoids adding location and length, which could overflow.
    size_t location = std::min(range.location, n);
    selection_ = {location, std::min(range.length, n - location)};
    if (auto d = textViewDelegate()) d->textViewDidChangeSelection(*this);
}

void TextView::insertText(const std::string& text) { replace(selection_, text); }

void TextView::deleteBackward() {
    text::Range range = TextEditing::backwardDeletionRange(text_, selection_);
    if (range.found()) replace(range, "");
}

void TextView::replace(text::Range range, const std::string& replacement) {
    auto keep = shared_from_this();
    // A refusal leaves text and selection untouched and posts nothing; with no delegate the edit
    // goes ahead.
    if (auto d = textViewDelegate(); d && !d->textViewShouldChangeTextInRange(*this, range, replacement)) return;
    if (attributed_) {
        // Typed text takes the attributes where it goes in.
        AttributedString next = attributed_->substring({0, range.location});
        // The style comes from the unit before the insertion point; at the start there is none, so
        // the attributes stay empty and styled fills in the view's defaults.
        TextAttributes typing = range.location > 0 ? attributed_->attributesAt(range.location - 1) : TextAttributes{};
        next.append(replacement, typing);
        next.append(attributed_->substring({range.location + range.length, attributed_->length()}));
        *attributed_ = next;
        text_ = next.string();
    } else {
        text_ = text::replacingRange(text_, range, replacement);
    }
    // The caret lands after the new text: replacing {1, 2} of "abcd" with "X" gives "aXd" and a
    // caret at 2. It is set before the delegate is told, so the callback sees the finished edit.
    selection_ = {std::min(range.location + text::length(replacement), text::length(text_)), 0};
    changed();
    if (auto d = textViewDelegate()) d->textViewDidChange(*this);
    post(kTextViewTextDidChangeNotification);
}

} // namespace platform::ui
