#pragma once

#include "platform/graphics/Font.h"
#include "platform/graphics/Geometry.h"

#include <string>

namespace platform {
class AttributedString;
struct TextAttributes;
} // namespace platform

// Text measuring for the keyboard's labels.
namespace UQ_KeyBoard {

// The height the text needs at the width with the font, the height unbounded.
double uq_kGetHeightByWidth(const std::string& self, double width, const platform::Font& font);
// The size of the text within the box.
platform::Size boundingRectWithSize(const std::string& self, platform::Size size,
                                    const platform::TextAttributes& attribute);
platform::Size boundingRectWithSizeText(platform::Size size, const platform::AttributedString& text);

} // namespace UQ_KeyBoard
