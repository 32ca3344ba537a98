/*
 * Setters store the label's style and ask for a redraw, and those that can change the text's
 * measured size ask for layout as well. Sizing and drawing then build the same styled string and
 * the same layout options from that state, so the size a label reports matches what it draws.
 * Attributed text, when present, takes precedence: its runs keep what they set, and the label's
 * values fill the gaps. Drawing picks the font, then the colour, measures the resulting block and
 * centres it vertically.
 */
#include "platform/ui/Label.h"

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {
constexpr double kUnlimited = TextLayoutOptions::kUnlimited;
// What a disabled label's text turns to.
constexpr Color kDisabledTextColor = Color::white(0.56);

bool wraps(LineBreakMode mode) { return mode == LineBreakMode::WordWrap || mode == LineBreakMode::CharWrap; }

// Rewrites each run's attributes.
template <class F>
AttributedString mapRuns(const AttributedString& source, F&& change) {
    // The result is built apart from the source, so callers may assign it back to the very string
    // being read.
    AttributedString out;
    for (const auto& run : source.runs()) {
        TextAttributes a = run.attributes;
        change(a);
        out.append(source.substring(run.range).string(), a);
    }
    return out;
}
} // namespace

Label::Label() = default;
Label::~Label() = default;

void Label::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    setUserInteractionEnabled(false);
    // The text is laid out for the bounds: a new size draws it anew.
    layer()->setNeedsDisplayOnBoundsChange(true);
}

// For setters that can alter the measured size; a change of colour or alignment alone needs just
// the redraw.
void Label::changed() {
    setNeedsDisplay();
    setNeedsLayout();
}

void Label::setText(const std::string& text) {
    // Equal text still goes on when attributed text is set, because setting plain text must drop
    // the attributes.
    if (text == text_ && !attributed_) return;
    text_ = text;
    attributed_.reset();
    changed();
}

void Label::setAttributedText(const AttributedString& text) {
    attributed_ = std::make_unique<AttributedString>(text);
    // The plain characters are kept alongside, so text() and the checks for empty text work for
    // both kinds.
    text_ = text.string();
    changed();
}

AttributedString Label::attributedText() const { return styledText(font_, textColor_); }

AttributedString Label::styledText(const Font& font, const Color& color) const {
    ParagraphStyle paragraph;
    paragraph.alignment = alignment_ == TextAlignment::Natural ? TextAlignment::Left : alignment_;
    paragraph.lineBreakMode = lineBreakMode_;
    if (!attributed_) {
        TextAttributes a;
        a.font = font;
        a.foregroundColor = color;
        a.paragraphStyle = paragraph;
        return AttributedString(text_, a);
    }
    // Runs that set no font, colour or paragraph take the label's.
    return mapRuns(*attributed_, [&](TextAttributes& a) {
        if (!a.font) a.font = font;
        if (!a.foregroundColor) a.foregroundColor = color;
        if (!a.paragraphStyle) a.paragraphStyle = paragraph;
    });
}

void Label::setFont(const Font& font) {
    font_ = font;
    // Written into the runs themselves, since styledText would otherwise let a run's own font win
    // over the new one.
    if (attributed_) *attributed_ = mapRuns(*attributed_, [&](TextAttributes& a) { a.font = font; });
    changed();
}

void Label::setTextColor(const Color& color) {
    textColor_ = color;
    if (attributed_) *attributed_ = mapRuns(*attributed_, [&](TextAttributes& a) { a.foregroundColor = color; });
    setNeedsDisplay();
}

void Label::setHighlightedTextColor(const std::optional<Color>& color) {
    highlightedTextColor_ = color;
    setNeedsDisplay();
}

void Label::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    setNeedsDisplay();
}

void Label::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    setNeedsDisplay();
}

void Label::setTextAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    if (attributed_) {
        TextAlignment drawn = alignment == TextAlignment::Natural ? TextAlignment::Left : alignment;
        *attributed_ = mapRuns(*attributed_, [&](TextAttributes& a) {
            // A run that has a paragraph style keeps its other settings; the alignment alone is
            // replaced.
            ParagraphStyle p = a.paragraphStyle.value_or(ParagraphStyle{});
            p.alignment = drawn;
            a.paragraphStyle = p;
        });
    }
    setNeedsDisplay();
}

void Label::setNumberOfLines(int64_t lines) {
    // Negative counts become 0, which keeps the later cast to size_t from turning them into huge
    // limits.
    numberOfLines_ = std::max<int64_t>(0, lines);
    changed();
}

void Label::setLineBreakMode(LineBreakMode mode) {
    lineBreakMode_ = mode;
    changed();
}

// No layout is requested: sizeThatFits measures with the full-size font, so shrinking affects
// drawing alone.
void Label::setAdjustsFontSizeToFitWidth(bool adjusts) {
    adjustsFontSize_ = adjusts;
    setNeedsDisplay();
}

void Label::setMinimumScaleFactor(double factor) {
    minimumScaleFactor_ = factor;
    setNeedsDisplay();
}

void Label::setMinimumFontSize(double size) {
    minimumFontSize_ = size;
    setNeedsDisplay();
}

void Label::setShadowColor(const std::optional<Color>& color) {
    shadowColor_ = color;
    setNeedsDisplay();
}

void Label::setShadowOffset(Size offset) {
    shadowOffset_ = offset;
    setNeedsDisplay();
}

namespace {
TextLayoutOptions optionsFor(double width, double height, int64_t lines, LineBreakMode mode) {
    TextLayoutOptions o;
    // A width or height of 0 or less means no limit on that side; measure and drawTextInRect pass
    // 0 for this.
    o.maxSize = {width > 0 ? width : kUnlimited, height > 0 ? height : kUnlimited};
    o.maximumNumberOfLines = static_cast<size_t>(lines);
    // With TruncateTail, one line keeps that mode, while three lines wrap by words and have the
    // third shortened.
    if (lines == 1 || wraps(mode)) {
        o.lineBreakMode = mode;
    } else {
        // Several lines wrap by words; a truncating mode shortens the last one.
        o.lineBreakMode = LineBreakMode::WordWrap;
        o.truncatesLastVisibleLine = mode != LineBreakMode::Clip;
    }
    return o;
}
} // namespace

Size Label::measure(double width, int64_t lines, const Font& font) const {
    if (text_.empty()) return {};
    // One line is measured at unlimited width, giving its natural width, which fontForDrawing
    // compares with the bounds.
    return TextMeasurer::current().boundingSize(styledText(font, textColor_),
                                                optionsFor(lines == 1 ? 0 : width, 0, lines, lineBreakMode_));
}

Rect Label::textRectForBounds(const Rect& bounds, int64_t numberOfLines) const {
    return Rect(bounds.origin, measure(bounds.size.width, numberOfLines, font_));
}

Size Label::sizeThatFits(Size size) const {
    if (text_.empty()) return {};
    // Several lines wrap at the offered width, or at preferredMaxLayoutWidth when none is offered;
    // if that is 0 too, the width is unlimited.
    double width = numberOfLines_ == 1 ? 0 : (size.width > 0 ? size.width : preferredMaxLayoutWidth_);
    Size s = textRectForBounds(Rect(0, 0, width, kUnlimited), numberOfLines_).size;
    const Screen& screen = Screen::main();
    // Rounded up because a size even a fraction too small could wrap or cut the text.
    return {screen.ceilToPixels(s.width), screen.ceilToPixels(s.height)};
}

Font Label::fontForDrawing() const {
    double width = bounds().size.width;
    if (!adjustsFontSize_ || numberOfLines_ != 1 || width <= 0 || text_.empty()) return font_;
    double natural = measure(0, 1, font_).width;
    if (natural <= width) return font_;
    double size = font_.pointSize();
    // The scale factor takes precedence over the older minimum size; with neither set, the text
    // may shrink to 1 point.
    double smallest = minimumScaleFactor_ > 0 ? size * minimumScaleFactor_
                      : minimumFontSize_ > 0  ? minimumFontSize_
                                              : 1;
    // The first guess scales in proportion and rounds down to half a point: size 17, natural width
    // 130 and 100 available give 13.08, so 13.
    double fitted = std::max(smallest, std::floor(size * width / natural * 2) / 2);
    // Text width need not scale exactly with font size, so the guess is measured and lowered by
    // half points until it fits or reaches the minimum.
    while (fitted > smallest && measure(0, 1, font_.withSize(fitted)).width > width)
        fitted = std::max(smallest, fitted - 0.5);
    return font_.withSize(fitted);
}

// The area passed in is ignored, as wrapping and centring depend on the whole bounds.
void Label::drawRect(const Rect&) { drawTextInRect(bounds()); }

void Label::drawTextInRect(const Rect& rect) {
    GraphicsContext* c = GraphicsContext::current();
    if (!c || text_.empty()) return;
    Font font = fontForDrawing();
    // Disabled wins over highlighted, and highlighting without a colour of its own leaves the
    // normal text colour.
    Color color = !enabled_                                 ? kDisabledTextColor
                  : (highlighted_ && highlightedTextColor_) ? *highlightedTextColor_
                                                            : textColor_;
    AttributedString text = styledText(font, color);
    // styledText leaves colours set by runs alone, so the disabled or highlighted colour is forced
    // onto every run here.
    if ((highlighted_ && highlightedTextColor_) || !enabled_)
        text = mapRuns(text, [&](TextAttributes& a) { a.foregroundColor = color; });
    // The lines that fit the height, centred. When not even the first fits, that line still shows, centred on the
    // label and cut at its bounds: labels are often made lower than their font's line.
    TextLayoutOptions options = optionsFor(rect.size.width, rect.size.height, numberOfLines_, lineBreakMode_);
    double height = TextMeasurer::current().boundingSize(text, options).height;
    if (height <= 0) {
        options = optionsFor(rect.size.width, 0, 1, lineBreakMode_);
        height = TextMeasurer::current().boundingSize(text, options).height;
    }
    Rect box(rect.origin.x, rect.origin.y + (rect.size.height - height) / 2, rect.size.width, height);
    if (shadowColor_ && shadowColor_->alpha > 0) {
        // Drawn first so that the text lies over it, with each run's colour replaced by the
        // shadow's.
        AttributedString shadow = mapRuns(text, [&](TextAttributes& a) { a.foregroundColor = *shadowColor_; });
        c->drawText(shadow, box.offsetBy(shadowOffset_.width, shadowOffset_.height), options);
    }
    c->drawText(text, box, options);
}

} // namespace platform::ui
