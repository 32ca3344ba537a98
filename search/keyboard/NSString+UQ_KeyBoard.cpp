/*
 * Measures text through a short chain: a plain string and font become attributes, then an
 * attributed string, and the current TextMeasurer gives the size within a maximum box. Each
 * function can also be entered directly.
 */
#include "search/keyboard/NSString+UQ_KeyBoard.h"

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/TextMeasurer.h"

#include <limits>

namespace UQ_KeyBoard {

double uq_kGetHeightByWidth(const std::string& self, double width, const platform::Font& font) {
    platform::TextAttributes attributes;
    attributes.font = font;
    // The largest double stands for "no height limit", so only the width makes the text wrap.
    return boundingRectWithSize(self, {width, std::numeric_limits<double>::max()}, attributes).height;
}

platform::Size boundingRectWithSize(const std::string& self, platform::Size size,
                                    const platform::TextAttributes& attribute) {
    return boundingRectWithSizeText(size, platform::AttributedString(self, attribute));
}

platform::Size boundingRectWithSizeText(platform::Size size, const platform::AttributedString& text) {
    platform::TextLayoutOptions options;
    options.maxSize = size;
    return platform::TextMeasurer::current().boundingSize(text, options);
}

} // namespace UQ_KeyBoard
