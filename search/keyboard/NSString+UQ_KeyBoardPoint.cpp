/*
 * Decides whether a key's text may follow: "12" accepts ".", "1.2" does not.
 */
#include "search/keyboard/NSString+UQ_KeyBoardPoint.h"

namespace UQ_KeyBoardPoint {

bool isNeedAppendInText(const std::string& self, const std::string& text) {
    if (self != ".") return true;
    return !text.empty() && text.find('.') == std::string::npos;
}

} // namespace UQ_KeyBoardPoint
