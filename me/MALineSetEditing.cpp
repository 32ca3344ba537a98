#include "me/MALineSetEditing.h"

#include "platform/core/Text.h"

namespace MALineSetEditing {

std::optional<KeyResult> applyKey(const std::string& current, const std::optional<std::string>& key, bool add) {
    std::string text = current;
    if (add) {
        if (platform::text::length(text) > 3) return std::nullopt;
        if (key) text += *key;
    } else {
        if (text.empty()) return std::nullopt;
        text = platform::text::substringTo(text, platform::text::length(text) - 1);
    }
    KeyResult result;
    const int64_t value = platform::text::integerValue(text);
    if (value > kMaxPeriod || value <= 0) {
        text.clear();
        result.outOfRange = true;
    }
    result.fieldText = text;
    result.period = text.empty() ? "1" : text;
    return result;
}

} // namespace MALineSetEditing
