#include "widgets/NUV_LabelAlignmentHor.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextMeasurer.h"

namespace {

// Lines sit this much closer than the spacing asked for; the news pages are laid out with it.
constexpr double kLineSpacingAllowance = 0.4;

} // namespace

void NUV_LabelAlignmentHor::initWithFrame(const platform::Rect& frame) {
    Label::initWithFrame(frame);
    setBackgroundColor(platform::Color::clearColor());
}

void NUV_LabelAlignmentHor::setText(const std::string& text, double lineSpacing) {
    string = platform::AttributedString(text);
    setNeedsDisplay();
    fLineSpacing = lineSpacing;
}

void NUV_LabelAlignmentHor::formatString() {
    if (!string) return;
    platform::ParagraphStyle style;
    style.alignment = platform::TextAlignment::Justified;
    style.firstLineHeadIndent = 0;
    style.headIndent = 0;
    style.paragraphSpacing = 0;
    style.paragraphSpacingBefore = 0;
    style.lineSpacing = fLineSpacing - kLineSpacingAllowance;
    if (!font_) font_ = platform::Font::boldSystemFont(12);
    platform::TextAttributes attributes;
    attributes.paragraphStyle = style;
    attributes.font = *font_;
    // Without a colour of its own the text keeps the default (black) rather than failing.
    if (textColor_) attributes.foregroundColor = *textColor_;
    string->addAttributes(attributes);
}

void NUV_LabelAlignmentHor::drawRect(const platform::Rect&) {
    if (!string) return;
    formatString();
    auto* context = platform::GraphicsContext::current();
    if (!context) return;
    const platform::Rect box = bounds();
    platform::TextLayoutOptions options;
    options.maxSize = box.size;
    // Only whole lines that fit are drawn; a frame too low for even the first line stays empty.
    if (platform::TextMeasurer::current().layout(*string, options).lines.empty()) return;
    context->drawText(*string, box, options);
}
