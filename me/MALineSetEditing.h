#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the moving-average editors (portrait, landscape) share: how a key of the period field's digit keyboard
// changes the period. Periods run from 1 to 250; a field that would leave that range is emptied with an alert, and an
// empty field stands for the period "1".
namespace MALineSetEditing {

inline constexpr int64_t kMaxPeriod = 250;
inline constexpr const char* kAlertTitle = "温馨提示";
inline constexpr const char* kAlertMessage = "请输入1至250之前的整数";
inline constexpr const char* kAlertButton = "确定";

struct KeyResult {
    // What the field shows now.
    std::string fieldText;
    // The line's period now.
    std::string period;
    // The text left the range: the field was emptied and the alert is due.
    bool outOfRange = false;
};

// A key (add, with its text or none for a key without text such as ".") or the delete key (add false) on a field
// showing `current`. Nothing when the press is ignored: a key on a field of more than three characters, or delete on
// an empty field.
std::optional<KeyResult> applyKey(const std::string& current, const std::optional<std::string>& key, bool add);

// The field's clear button counts as deleting every digit: an empty field, the period "1" and the alert. Nothing on
// an empty field.
std::optional<KeyResult> clearField(const std::string& current);

// One press of the digit keyboard: a key with its text or none, or the delete key (add false).
struct Key {
    std::optional<std::string> text;
    bool add = true;
};
// Typing reaches the field as the digit keyboard's keys would: each digit a key, any other character a key without
// text, a deletion (an empty replacement) the delete key.
std::vector<Key> keysForTyping(const std::string& replacement);

} // namespace MALineSetEditing
