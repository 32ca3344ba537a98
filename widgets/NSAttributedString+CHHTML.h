#pragma once

#include "platform/graphics/AttributedString.h"

#include <optional>
#include <string>

namespace CHHTML {

// Attributed text from the HTML subset CHHTMLParser reads; nothing when the parser fails.
std::optional<platform::AttributedString> attributedStringWithHTML(const std::string& html);

} // namespace CHHTML
