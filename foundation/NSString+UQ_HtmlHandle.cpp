/*
 * Strips tags by plain text search, without parsing HTML, and formats optional values with a unit
 * or a placeholder.
 */
#include "foundation/NSString+UQ_HtmlHandle.h"

#include "platform/core/Text.h"

namespace UQ_HtmlHandle {

std::string uq_filterHTML(const std::string& text) {
    std::string result = text;
    // The scan runs over the unchanged text while removals go to the copy, so positions stay valid
    // as the result shrinks.
    size_t position = 0;
    while (position < text.size()) {
        const size_t open = text.find('<', position);
        if (open == std::string::npos) break;
        const size_t close = text.find('>', open);
        if (close == std::string::npos) break;
        // Every occurrence of this tag goes, not only the one found here.
        result = platform::text::replacingOccurrences(result, text.substr(open, close - open + 1), "");
        position = close + 1;
    }
    return result;
}

std::string NUV_ChangeNullStr(const std::optional<std::string>& text, const std::string& unit,
                              const std::string& symbol) {
    // The placeholder is returned without the unit.
    if (!text || text->empty()) return symbol;
    return *text + unit;
}

} // namespace UQ_HtmlHandle
