#pragma once

#include <optional>
#include <string>

namespace UQ_HtmlHandle {

// The text without its tags: each "<...>" found in the text is removed everywhere it occurs. An unclosed
// "<" ends the scan and stays.
std::string uq_filterHTML(const std::string& text);

// The text followed by the unit when the text is not empty, else the placeholder itself.
std::string NUV_ChangeNullStr(const std::optional<std::string>& text, const std::string& unit,
                              const std::string& symbol);

} // namespace UQ_HtmlHandle
