/*
 * Works out which UTF-16 units a backspace removes, from the text and selection alone.
 */
#include "platform/ui/TextInput.h"

namespace platform::ui::TextEditing {

text::Range backwardDeletionRange(const std::string& value, text::Range selection) {
    if (selection.length > 0) return selection;
    size_t caret = std::min(selection.location, text::length(value));
    if (caret == 0) return {};
    auto unit = text::characterAt(value, caret - 1);
    bool lowSurrogate = unit && *unit >= 0xDC00 && *unit <= 0xDFFF;
    // After one letter and a surrogate pair, caret 3 gives {1, 2}.
    if (lowSurrogate && caret >= 2) return {caret - 2, 2};
    return {caret - 1, 1};
}

} // namespace platform::ui::TextEditing
