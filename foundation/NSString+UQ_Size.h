#pragma once

#include "platform/graphics/Font.h"
#include "platform/graphics/Geometry.h"

#include <optional>
#include <string>

// Text measuring for layout. No font means the system font at the system size; a missing or empty text and the
// text "(null)" measure as the zero size.
namespace UQ_Size {

// The text on one line, not rounded.
platform::Size sizeByFont(const std::optional<std::string>& self, const std::optional<platform::Font>& font);
// Laid out within the size with word wrapping, the last visible line truncated; each side rounded up to a point.
platform::Size sizeWithFont(const std::optional<std::string>& self, const std::optional<platform::Font>& font,
                            platform::Size constrainedToSize);
platform::Size sizeWithFontConstrainedToWidth(const std::optional<std::string>& self,
                                              const std::optional<platform::Font>& font, double width);
platform::Size sizeWithFontConstrainedToHeight(const std::optional<std::string>& self,
                                               const std::optional<platform::Font>& font, double height);
double heightWithFont(const std::optional<std::string>& self, const std::optional<platform::Font>& font,
                      double constrainedToWidth);
double widthWithFont(const std::optional<std::string>& self, const std::optional<platform::Font>& font,
                     double constrainedToHeight);

} // namespace UQ_Size
