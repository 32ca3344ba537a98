/*
 * Works out what a press does to a moving-average period field from text alone, touching no view.
 * The functions keep no state: the caller passes in the field's text and applies the result.
 */
#include "me/MALineSetEditing.h"

#include "platform/core/Text.h"

namespace MALineSetEditing {

std::optional<KeyResult> applyKey(const std::string& current, const std::optional<std::string>& key, bool add) {
    std::string text = current;
    if (add) {
        // Tested before the append, so "100" still takes a fourth digit and becomes "1000", which
        // the range check below empties.
        if (platform::text::length(text) > 3) return std::nullopt;
        // A key without text changes nothing here but still goes through the range check, so it
        // yields a result.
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

std::optional<KeyResult> clearField(const std::string& current) {
    if (current.empty()) return std::nullopt;
    KeyResult result;
    result.period = "1";
    result.outOfRange = true;
    return result;
}

std::vector<Key> keysForTyping(const std::string& replacement) {
    if (replacement.empty()) return {Key{std::nullopt, false}};
    std::vector<Key> keys;
    for (char c : replacement) {
        // UTF-8 continuation bytes have the form 10xxxxxx.
        if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue; // one key per character, not per byte
        if (c >= '0' && c <= '9')
            keys.push_back(Key{std::string(1, c), true});
        else
            keys.push_back(Key{std::nullopt, true});
    }
    return keys;
}

} // namespace MALineSetEditing
