#include "platform/ui/TextField.h"

#include "platform/core/NotificationCenter.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/CairoContext.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyboardUpdateScope.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {
constexpr Color kPlaceholderColor = Color::rgba(0, 0, 0.098, 0.22);
constexpr Color kRoundedBorderColor = Color::white(0.8);
constexpr double kClearButtonSide = 19;
constexpr double kClearButtonPadding = 6;
constexpr double kCaretWidth = 2;
// The secure-entry dot.
constexpr const char* kBullet = "\u2022";

// The clear button's picture: a grey disc with a white cross, drawn once per scale.
std::shared_ptr<Image> clearButtonImage() {
    double scale = Screen::main().scale();
    static std::shared_ptr<Image> cached;
    static double cachedScale = 0;
    if (cached && cachedScale == scale) return cached;
    auto c = CairoContext::bitmap({kClearButtonSide, kClearButtonSide}, scale);
    if (!c) return nullptr;
    c->setFillColor(Color::white(0.7));
    c->fillEllipse(Rect(0, 0, kClearButtonSide, kClearButtonSide));
    c->setStrokeColor(Color::whiteColor());
    c->setLineWidth(1.5);
    c->strokeLineSegments({{6, 6}, {13, 13}, {13, 6}, {6, 13}});
    cached = c->makeImage();
    cachedScale = scale;
    return cached;
}

double inset(TextBorderStyle style) {
    switch (style) {
    case TextBorderStyle::RoundedRect: return 7;
    case TextBorderStyle::Line:
    case TextBorderStyle::Bezel: return 2;
    case TextBorderStyle::None: break;
    }
    return 0;
}
} // namespace

void TextField::initWithFrame(const Rect& frame) {
    Control::initWithFrame(frame);
    // Drawn for the bounds: a new size draws it anew.
    layer()->setNeedsDisplayOnBoundsChange(true);
}

TextField::TextField() = default;
TextField::~TextField() = default;

void TextField::changed() {
    setNeedsDisplay();
    setNeedsLayout();
}

void TextField::setText(const std::string& text) {
    text_ = text;
    selection_ = {text::length(text_), 0};
    changed();
}

void TextField::setPlaceholder(const std::string& placeholder) {
    placeholder_ = placeholder;
    attributedPlaceholder_.reset();
    setNeedsDisplay();
}

std::optional<AttributedString> TextField::attributedPlaceholder() const {
    if (attributedPlaceholder_) return *attributedPlaceholder_;
    if (placeholder_.empty()) return std::nullopt;
    TextAttributes a;
    a.font = font_;
    a.foregroundColor = placeholderColor();
    return AttributedString(placeholder_, a);
}

void TextField::setAttributedPlaceholder(const std::optional<AttributedString>& placeholder) {
    attributedPlaceholder_ = placeholder ? std::make_unique<AttributedString>(*placeholder) : nullptr;
    placeholder_ = placeholder ? placeholder->string() : "";
    setNeedsDisplay();
}

Color TextField::placeholderColor() const { return placeholderColor_.value_or(kPlaceholderColor); }

void TextField::setPlaceholderColor(const std::optional<Color>& color) {
    placeholderColor_ = color;
    setNeedsDisplay();
}

void TextField::setFont(const Font& font) {
    font_ = font;
    changed();
}

void TextField::setTextColor(const Color& color) {
    textColor_ = color;
    setNeedsDisplay();
}

void TextField::setTextAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    setNeedsDisplay();
}

void TextField::setBorderStyle(TextBorderStyle style) {
    borderStyle_ = style;
    changed();
}

void TextField::setBackground(const std::shared_ptr<Image>& image) {
    background_ = image;
    setNeedsDisplay();
}

void TextField::setDisabledBackground(const std::shared_ptr<Image>& image) {
    disabledBackground_ = image;
    setNeedsDisplay();
}

void TextField::setClearButtonMode(TextFieldViewMode mode) {
    clearButtonMode_ = mode;
    changed();
}

void TextField::setLeftView(const std::shared_ptr<View>& view) {
    if (leftView_ && leftView_->superview().get() == this) leftView_->removeFromSuperview();
    leftView_ = view;
    changed();
}

void TextField::setLeftViewMode(TextFieldViewMode mode) {
    leftViewMode_ = mode;
    changed();
}

void TextField::setRightView(const std::shared_ptr<View>& view) {
    if (rightView_ && rightView_->superview().get() == this) rightView_->removeFromSuperview();
    rightView_ = view;
    changed();
}

void TextField::setRightViewMode(TextFieldViewMode mode) {
    rightViewMode_ = mode;
    changed();
}

void TextField::setSecureTextEntry(bool secure) {
    secure_ = secure;
    setNeedsDisplay();
}

bool TextField::shows(TextFieldViewMode mode) const {
    switch (mode) {
    case TextFieldViewMode::Never: return false;
    case TextFieldViewMode::WhileEditing: return editing_;
    case TextFieldViewMode::UnlessEditing: return !editing_;
    case TextFieldViewMode::Always: return true;
    }
    return false;
}

bool TextField::clearButtonVisible() const { return !text_.empty() && shows(clearButtonMode_); }

void TextField::clearText() {
    auto keep = shared_from_this();
    if (auto d = delegate(); d && !d->textFieldShouldClear(*this)) return;
    if (text_.empty()) return;
    text_.clear();
    selection_ = {0, 0};
    changed();
    sendActionsForControlEvents(ControlEventEditingChanged);
    post(kTextFieldTextDidChangeNotification);
}

// ---- first responder ----

bool TextField::canBecomeFirstResponder() const { return enabled(); }

bool TextField::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    auto w = window();
    if (!w || !canBecomeFirstResponder()) return false;
    auto keep = shared_from_this();
    if (auto d = delegate(); d && !d->textFieldShouldBeginEditing(*this)) return false;
    // The keyboard follows after the field has begun editing, as on the phone.
    KeyboardUpdateScope scope(w);
    return Responder::becomeFirstResponder();
}

bool TextField::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    auto keep = shared_from_this();
    if (auto d = delegate(); d && !d->textFieldShouldEndEditing(*this)) return false;
    return Responder::resignFirstResponder();
}

void TextField::firstResponderStatusChanged(bool isFirst) {
    if (isFirst == editing_) return;
    auto keep = shared_from_this();
    editing_ = isFirst;
    if (isFirst) {
        if (clearsOnBeginEditing_) text_.clear();
        selection_ = {text::length(text_), 0};
    }
    changed();
    auto d = delegate();
    if (isFirst) {
        if (d) d->textFieldDidBeginEditing(*this);
        sendActionsForControlEvents(ControlEventEditingDidBegin);
        post(kTextFieldTextDidBeginEditingNotification);
    } else {
        if (d) d->textFieldDidEndEditing(*this);
        sendActionsForControlEvents(ControlEventEditingDidEnd);
        post(kTextFieldTextDidEndEditingNotification);
    }
}

void TextField::endTrackingWithTouch(const Touch* touch, const Event* event) {
    Control::endTrackingWithTouch(touch, event);
    if (touchInside() && !editing_) becomeFirstResponder();
}

void TextField::post(const char* name) {
    NotificationCenter::defaultCenter().post(name, std::static_pointer_cast<Object>(shared_from_this()));
}

// ---- typing ----

void TextField::setSelectedRange(text::Range range) {
    size_t n = text::length(text_);
    size_t location = std::min(range.location, n);
    selection_ = {location, std::min(range.length, n - location)};
    setNeedsDisplay();
}

void TextField::insertText(const std::string& text) {
    if (text == "\n") return pressReturn();
    replace(selection_, text);
}

void TextField::deleteBackward() {
    text::Range range = TextEditing::backwardDeletionRange(text_, selection_);
    if (range.found()) replace(range, "");
}

void TextField::replace(text::Range range, const std::string& replacement) {
    auto keep = shared_from_this();
    if (auto d = delegate(); d && !d->textFieldShouldChangeCharactersInRange(*this, range, replacement)) return;
    text_ = text::replacingRange(text_, range, replacement);
    selection_ = {std::min(range.location, text::length(text_)) + text::length(replacement), 0};
    selection_.location = std::min(selection_.location, text::length(text_));
    changed();
    sendActionsForControlEvents(ControlEventEditingChanged);
    post(kTextFieldTextDidChangeNotification);
}

void TextField::pressReturn() {
    auto keep = shared_from_this();
    if (auto d = delegate(); d && !d->textFieldShouldReturn(*this)) return;
    // With an action for it, return ends editing, as on the phone.
    bool ends = (allControlEvents() & ControlEventEditingDidEndOnExit) != 0;
    sendActionsForControlEvents(ControlEventEditingDidEndOnExit);
    if (ends) resignFirstResponder();
}

// ---- geometry ----

Rect TextField::borderRectForBounds(const Rect& bounds) const { return bounds; }

Rect TextField::leftViewRectForBounds(const Rect& bounds) const {
    if (!leftView_) return Rect();
    Size s = leftView_->frame().size;
    return Rect(bounds.origin.x, bounds.midY() - s.height / 2, s.width, s.height);
}

Rect TextField::rightViewRectForBounds(const Rect& bounds) const {
    if (!rightView_) return Rect();
    Size s = rightView_->frame().size;
    return Rect(bounds.maxX() - s.width, bounds.midY() - s.height / 2, s.width, s.height);
}

Rect TextField::clearButtonRectForBounds(const Rect& bounds) const {
    double right = bounds.maxX() - kClearButtonPadding;
    if (rightView_ && shows(rightViewMode_)) right -= rightViewRectForBounds(bounds).size.width;
    return Rect(right - kClearButtonSide, bounds.midY() - kClearButtonSide / 2, kClearButtonSide, kClearButtonSide);
}

Rect TextField::textRectForBounds(const Rect& bounds) const {
    double pad = inset(borderStyle_);
    double left = bounds.origin.x + pad, right = bounds.maxX() - pad;
    if (leftView_ && shows(leftViewMode_)) left = std::max(left, leftViewRectForBounds(bounds).maxX());
    if (clearButtonVisible())
        right = std::min(right, clearButtonRectForBounds(bounds).minX());
    else if (rightView_ && shows(rightViewMode_))
        right = std::min(right, rightViewRectForBounds(bounds).minX());
    return Rect(left, bounds.origin.y, std::max(0.0, right - left), bounds.size.height);
}

Rect TextField::placeholderRectForBounds(const Rect& bounds) const { return textRectForBounds(bounds); }
Rect TextField::editingRectForBounds(const Rect& bounds) const { return textRectForBounds(bounds); }

Size TextField::sizeThatFits(Size) const {
    const TextMeasurer& m = TextMeasurer::current();
    Size text = m.singleLineSize(text_.empty() ? placeholder_ : shownText(), font_);
    double pad = inset(borderStyle_);
    double extra = borderStyle_ == TextBorderStyle::RoundedRect ? 12 : (borderStyle_ == TextBorderStyle::None ? 0 : 4);
    double line = m.metrics(font_).lineHeight;
    return {Screen::main().ceilToPixels(text.width + 2 * pad), Screen::main().ceilToPixels(line + extra)};
}

void TextField::layoutSubviews() {
    Control::layoutSubviews();
    Rect b = bounds();
    auto place = [this](const std::shared_ptr<View>& view, bool visible, const Rect& frame) {
        if (!view) return;
        if (visible) {
            if (view->superview().get() != this) addSubview(view);
            view->setFrame(frame);
        } else if (view->superview().get() == this) {
            view->removeFromSuperview();
        }
    };
    place(leftView_, shows(leftViewMode_), leftViewRectForBounds(b));
    place(rightView_, shows(rightViewMode_) && !clearButtonVisible(), rightViewRectForBounds(b));
    if (clearButtonVisible() && !clearButton_) {
        clearButton_ = Button::buttonWithType(ButtonType::Custom);
        clearButton_->setImage(clearButtonImage(), ControlStateNormal);
        std::weak_ptr<TextField> weak = std::static_pointer_cast<TextField>(shared_from_this());
        clearButton_->addAction(
            [weak](Control&, const Event*) {
                if (auto self = weak.lock()) self->clearText();
            },
            ControlEventTouchUpInside);
    }
    place(clearButton_, clearButtonVisible(), clearButtonRectForBounds(b));
}

// ---- drawing ----

std::string TextField::shownText() const {
    if (!secure_) return text_;
    std::string dots;
    for (size_t i = 0, n = text::length(text_); i < n; ++i) dots += kBullet;
    return dots;
}

void TextField::drawRect(const Rect&) {
    GraphicsContext* c = GraphicsContext::current();
    if (!c) return;
    Rect b = borderRectForBounds(bounds());
    switch (borderStyle_) {
    case TextBorderStyle::RoundedRect:
        c->setFillColor(Color::whiteColor());
        c->beginPath();
        c->addRoundedRect(b.insetBy(0.25, 0.25), 5);
        c->fillPath();
        c->setStrokeColor(kRoundedBorderColor);
        c->setLineWidth(0.5);
        c->beginPath();
        c->addRoundedRect(b.insetBy(0.25, 0.25), 5);
        c->strokePath();
        break;
    case TextBorderStyle::Line:
    case TextBorderStyle::Bezel:
        c->setStrokeColor(borderStyle_ == TextBorderStyle::Line ? Color::darkGrayColor() : Color::grayColor());
        c->setLineWidth(1);
        c->strokeRect(b.insetBy(0.5, 0.5));
        break;
    case TextBorderStyle::None: {
        auto image = !enabled() && disabledBackground_ ? disabledBackground_ : background_;
        if (image) c->drawImage(*image, b);
        break;
    }
    }

    Rect area = editing_ ? editingRectForBounds(bounds()) : textRectForBounds(bounds());
    ParagraphStyle paragraph;
    paragraph.alignment = alignment_ == TextAlignment::Natural ? TextAlignment::Left : alignment_;
    paragraph.lineBreakMode = LineBreakMode::Clip;
    AttributedString shown;
    if (text_.empty()) {
        if (auto p = attributedPlaceholder()) shown = *p;
    } else {
        TextAttributes a;
        a.font = font_;
        a.foregroundColor = textColor_;
        shown = AttributedString(shownText(), a);
    }
    if (!shown.empty())
        shown.addAttributes([&] {
            TextAttributes a;
            a.paragraphStyle = paragraph;
            return a;
        }());
    const TextMeasurer& m = TextMeasurer::current();
    double line = m.metrics(font_).lineHeight;
    double width = shown.empty() ? 0 : m.boundingSize(shown, {}).width;
    double top = area.origin.y;
    switch (contentVerticalAlignment()) {
    case ContentVerticalAlignment::Top: break;
    case ContentVerticalAlignment::Bottom: top = area.maxY() - line; break;
    default: top = area.midY() - line / 2; break;
    }
    // While editing, text wider than the field shows its end, where the caret is.
    double x = area.origin.x;
    if (editing_ && width > area.size.width) x = area.maxX() - width;
    // A placeholder at the start of the line begins past the caret while editing: the caret never lies on its first
    // glyph.
    const double placeholderShift =
        editing_ && text_.empty() && selection_.length == 0 && paragraph.alignment == TextAlignment::Left
            ? kCaretWidth + 1
            : 0;
    c->saveGState();
    c->clipToRect(area);
    if (!shown.empty()) {
        // Down to the bottom of the field, so that no rounding of the line's height leaves the line out.
        Rect box(x + placeholderShift, top, std::max(area.size.width, width), std::max(line, area.maxY() - top));
        TextLayoutOptions options;
        options.maximumNumberOfLines = 1;
        c->drawText(shown, box, options);
    }
    if (editing_ && selection_.length == 0) {
        std::string before = text::substringTo(shownText(), secure_ ? selection_.location : selection_.location);
        double caret = text_.empty() ? 0 : m.singleLineSize(before, font_).width;
        double start = x;
        if (text_.empty() || width <= area.size.width) {
            if (paragraph.alignment == TextAlignment::Center) start = area.midX() - (text_.empty() ? 0 : width) / 2;
            if (paragraph.alignment == TextAlignment::Right) start = area.maxX() - (text_.empty() ? 0 : width);
        }
        c->setFillColor(tintColor());
        c->fillRect(Rect(start + caret, top, kCaretWidth, line));
    }
    c->restoreGState();
}

} // namespace platform::ui
