/*
 * Measures text through one shared layout helper. The width and height functions narrow down to
 * sizeWithFont, which sets the wrapping options and rounds the result, while sizeByFont calls the
 * helper with default options. Both of these test the text first, so the helper receives real
 * text.
 */
#include "foundation/NSString+UQ_Size.h"

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/TextMeasurer.h"

#include <cmath>

namespace UQ_Size {

namespace {

// Stands for the side that is left open when only the other one is constrained.
constexpr double kLargest = platform::TextLayoutOptions::kUnlimited;

// "(null)" is what Foundation's string formatting prints for a nil object, so it is treated as
// missing text.
bool measurable(const std::optional<std::string>& text) { return text && !text->empty() && *text != "(null)"; }

platform::TextLayout layout(const std::string& text, const std::optional<platform::Font>& font,
                            const platform::TextLayoutOptions& options) {
    platform::TextAttributes attributes;
    // The font is set explicitly even when the caller gives none, so the measurer gets one in
    // every case.
    attributes.font = font.value_or(platform::Font::systemFont(platform::Font::systemFontSize()));
    return platform::TextMeasurer::current().layout(platform::AttributedString(text, attributes), options);
}

} // namespace

platform::Size sizeByFont(const std::optional<std::string>& self, const std::optional<platform::Font>& font) {
    if (!measurable(self)) return {};
    return layout(*self, font, {}).size;
}

platform::Size sizeWithFont(const std::optional<std::string>& self, const std::optional<platform::Font>& font,
                            platform::Size constrainedToSize) {
    if (!measurable(self)) return {};
    platform::TextLayoutOptions options;
    options.maxSize = constrainedToSize;
    options.lineBreakMode = platform::LineBreakMode::WordWrap;
    options.truncatesLastVisibleLine = true;
    const platform::Size size = layout(*self, font, options).size;
    // Rounding up keeps a view of this size from being slightly too small for its text: 20.1
    // becomes 21. The result can therefore pass a fractional limit, as when 99.2 measured within
    // 99.5 becomes 100.
    return {std::ceil(size.width), std::ceil(size.height)};
}

platform::Size sizeWithFontConstrainedToWidth(const std::optional<std::string>& self,
                                              const std::optional<platform::Font>& font, double width) {
    // With the height open, the text wraps at the width into as many lines as it needs.
    return sizeWithFont(self, font, {width, kLargest});
}

platform::Size sizeWithFontConstrainedToHeight(const std::optional<std::string>& self,
                                               const std::optional<platform::Font>& font, double height) {
    // With the width open, nothing forces a wrap; just the line breaks in the text itself start
    // new lines.
    return sizeWithFont(self, font, {kLargest, height});
}

double heightWithFont(const std::optional<std::string>& self, const std::optional<platform::Font>& font,
                      double constrainedToWidth) {
    return sizeWithFontConstrainedToWidth(self, font, constrainedToWidth).height;
}

double widthWithFont(const std::optional<std::string>& self, const std::optional<platform::Font>& font,
                     double constrainedToHeight) {
    return sizeWithFontConstrainedToHeight(self, font, constrainedToHeight).width;
}

} // namespace UQ_Size
