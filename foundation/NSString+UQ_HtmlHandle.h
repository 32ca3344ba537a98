#pragma once

#include <string>

namespace UQ_HtmlHandle {

// The text without its tags: each "<...>" found in the text is removed everywhere it occurs. An unclosed
// "<" ends the scan and stays.
std::string uq_filterHTML(const std::string& text);

} // namespace UQ_HtmlHandle
