#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/ParagraphStyle.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class Label;
}

namespace NUV_Category {

// A label with the frame, text and alignment; a clear background unless one is given; the font and the text
// colour only when given; the font shrinks to fit the width.
std::shared_ptr<platform::ui::Label> nuv_createLable(const platform::Rect& frame, const std::string& text,
                                                     platform::TextAlignment alignment,
                                                     const std::optional<platform::Font>& font,
                                                     const std::optional<platform::Color>& color,
                                                     const std::optional<platform::Color>& backColor);
// The same with the shrink-to-fit flag as given.
std::shared_ptr<platform::ui::Label>
nuv_createLable(const platform::Rect& frame, const std::string& text, platform::TextAlignment alignment,
                const std::optional<platform::Font>& font, const std::optional<platform::Color>& color,
                const std::optional<platform::Color>& backColor, bool adjustsFontSizeToFitWidth);
// The bounding size of the text wrapped in the font within the maximum size, not rounded.
platform::Size sizeWithTextString(const std::optional<std::string>& text, const std::optional<platform::Font>& font,
                                  platform::Size maxSize);

} // namespace NUV_Category
