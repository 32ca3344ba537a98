/*
 * Parses the HTML with a CHHTMLParser created for the call and returns its result unchanged.
 */
#include "widgets/NSAttributedString+CHHTML.h"

#include "widgets/CHHTMLParser.h"

namespace CHHTML {

std::optional<platform::AttributedString> attributedStringWithHTML(const std::string& html) {
    return CHHTMLParser::create()->parse(html);
}

} // namespace CHHTML
