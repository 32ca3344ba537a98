/*
 * Gathers text measuring, image helpers, colour parsing and corner rounding under
 * NUV_PublicMethod. The image functions pass straight to NUV_Category, while colours are worked
 * out here by scaling channels from 0 to 255 down to the 0 to 1 range.
 */
#include "foundation/NUV_PublicMethod.h"

#include "foundation/NSString+NUV_Manage.h"
#include "foundation/UIImage+NUV_Category.h"
#include "foundation/UIView+UQ_AddVisuals.h"
#include "platform/core/Text.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/View.h"

#include <algorithm>
#include <cctype>

// Lays the text out within maxSize and returns just the size of that layout. A missing font is
// passed on as missing, so the measurer decides what to use.
platform::Size NUV_PublicMethod::getFontSize(const std::string& text, platform::Size maxSize,
                                             const std::optional<platform::Font>& font) {
    platform::TextAttributes attributes;
    attributes.font = font;
    platform::TextLayoutOptions options;
    options.maxSize = maxSize;
    return platform::TextMeasurer::current().layout(platform::AttributedString(text, attributes), options).size;
}

std::shared_ptr<platform::Image> NUV_PublicMethod::imageWithColor(const platform::Color& color) {
    return NUV_Category::nuv_imageWithColor(color);
}

std::shared_ptr<platform::Image> NUV_PublicMethod::compressImage(const std::shared_ptr<platform::Image>& image) {
    return NUV_Category::nuv_compressImage(image, {320, 480});
}

std::shared_ptr<platform::Image> NUV_PublicMethod::circleImage(const std::shared_ptr<platform::Image>& image,
                                                               double margin) {
    return NUV_Category::nuv_circleImage(image, margin);
}

std::shared_ptr<platform::Image> NUV_PublicMethod::screenshot() { return NUV_Category::nuv_screenshot(); }

// Takes six hex digits in either case, with an optional "0x" or "#" and blanks around them; any
// other length gives the clear colour, whatever alpha says. For example " #ff8000 " becomes
// "FF8000": red 255/255 = 1, green 128/255, about 0.5, and blue 0.
platform::Color NUV_PublicMethod::colorWithHexString(const std::string& text, double alpha) {
    std::string digits = platform::text::trimming(text);
    std::transform(digits.begin(), digits.end(), digits.begin(), [](unsigned char c) { return std::toupper(c); });
    // The prefix still counts here: "#FFF" stops at this test, while "0xFFFF" passes it with six
    // characters and fails the exact test below with four.
    if (digits.size() < 6) return platform::Color::clearColor();
    // Upper-casing has already turned "0x" into "0X", so one comparison covers both.
    if (digits.starts_with("0X")) digits.erase(0, 2);
    if (digits.starts_with("#")) digits.erase(0, 1);
    if (digits.size() != 6) return platform::Color::clearColor();
    // Each pair is read as the hexadecimal scanner reads it: unreadable digits give 0.
    auto channel = [&](size_t at) { return platform::text::scanHexInt(digits.substr(at, 2)).value_or(0) / 255.0; };
    return platform::Color::rgba(channel(0), channel(2), channel(4), alpha);
}

platform::Color NUV_PublicMethod::colorWithRed(double red, double green, double blue) {
    return platform::Color::rgba(red / 255.0, green / 255.0, blue / 255.0, 1);
}

std::shared_ptr<platform::ui::View> NUV_PublicMethod::setCornerRadius(double radius,
                                                                      const std::optional<platform::Color>& borderColor,
                                                                      const std::shared_ptr<platform::ui::View>& view) {
    // A null view is handed back as null.
    if (view) UQ_AddVisuals::uq_setCornerRadius(*view, radius, borderColor, 0.5);
    return view;
}
