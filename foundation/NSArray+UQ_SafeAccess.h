#pragma once

#include "platform/core/Text.h"
#include "platform/core/Value.h"
#include "platform/graphics/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>

// Reading and writing loosely typed trees (parsed JSON, property lists, defaults) without failing: a missing
// entry, the null marker or a value of the wrong type reads as nothing (nullptr / nullopt, 0, NO or a zero
// geometry value). Receivers are Values; one that is not an array (or dictionary) reads as empty, and the
// writers leave it alone unless it is the null value, which becomes the container.
namespace UQ_SafeAccess {

// --- Array readers ---
// The element (the null marker included); nullptr past the end.
const platform::Value* objAtIndex(const platform::Value& self, uint64_t index);
// Text unchanged, a number as its text; nothing for the null marker, the text "<null>" and other types.
std::optional<std::string> stringAtIndex(const platform::Value& self, int64_t index);
// A number unchanged, text read in the locale's decimal style; nothing otherwise.
std::optional<platform::Value> numberAtIndex(const platform::Value& self, uint64_t index);
const platform::Value* arrayAtIndex(const platform::Value& self, uint64_t index);
const platform::Value* dictionaryAtIndex(const platform::Value& self, uint64_t index);
// Text and numbers convert directly (the text "42abc" gives 42); anything else gives 0 / NO.
int64_t integerAtIndex(const platform::Value& self, uint64_t index);
int32_t intAtIndex(const platform::Value& self, uint64_t index);
int64_t longLongAtIndex(const platform::Value& self, uint64_t index);
double doubleAtIndex(const platform::Value& self, uint64_t index);
double CGFloatAtIndex(const platform::Value& self, uint64_t index);
bool boolAtIndex(const platform::Value& self, uint64_t index);
// Geometry stored as its text form ("{x, y}", "{w, h}", "{{x, y}, {w, h}}").
platform::Point CGPointAtIndex(const platform::Value& self, uint64_t index);
platform::Size CGSizeAtIndex(const platform::Value& self, uint64_t index);
platform::Rect CGRectAtIndex(const platform::Value& self, uint64_t index);

// --- Dictionary readers ---
// YES when any value is stored under the key, the null marker included.
bool hasKey(const platform::Value& self, const std::string& key);
// nullptr for a missing key or the null marker.
const platform::Value* objForKey(const platform::Value& self, const std::string& key);
const platform::Value* arrayForKey(const platform::Value& self, const std::string& key);
const platform::Value* dictionaryForKey(const platform::Value& self, const std::string& key);
// Text unchanged (the text "<null>" included), a number as its text; nothing otherwise.
std::optional<std::string> stringForKey(const platform::Value& self, const std::string& key);
// A number unchanged, text read in the locale's decimal style ("1,234" gives 1234, "42abc" nothing).
std::optional<platform::Value> numberForKey(const platform::Value& self, const std::string& key);
// Through numberForKey: 0 / NO when it gives nothing.
int32_t intValueForKey(const platform::Value& self, const std::string& key);
int64_t integerValueForKey(const platform::Value& self, const std::string& key);
int64_t longLongValueForKey(const platform::Value& self, const std::string& key);
double doubleValueForKey(const platform::Value& self, const std::string& key);
double CGFloatValueForKey(const platform::Value& self, const std::string& key);
bool boolValueForKey(const platform::Value& self, const std::string& key);
platform::Point CGPointForKey(const platform::Value& self, const std::string& key);
platform::Size CGSizeForKey(const platform::Value& self, const std::string& key);
platform::Rect CGRectForKey(const platform::Value& self, const std::string& key);

// --- Array writers (nothing happens for a missing object) ---
void addObj(platform::Value& self, const std::optional<platform::Value>& object);
void addString(platform::Value& self, const std::optional<std::string>& text);
void addBool(platform::Value& self, bool value);
void addInt(platform::Value& self, int32_t value);
void addInteger(platform::Value& self, int64_t value);
void addDouble(platform::Value& self, double value);
void addCGFloat(platform::Value& self, double value);
void addCGPoint(platform::Value& self, platform::Point value);
void addCGSize(platform::Value& self, platform::Size value);
void addRect(platform::Value& self, const platform::Rect& value);

// --- Dictionary writers (a missing value keeps what the key holds) ---
void setObj(platform::Value& self, const std::optional<platform::Value>& value, const std::string& key);
void setString(platform::Value& self, const std::optional<std::string>& text, const std::string& key);
void setBool(platform::Value& self, bool value, const std::string& key);
void setInt(platform::Value& self, int32_t value, const std::string& key);
void setInteger(platform::Value& self, int64_t value, const std::string& key);
void setLongLong(platform::Value& self, int64_t value, const std::string& key);
void setCGFloat(platform::Value& self, double value, const std::string& key);
void setCGPoint(platform::Value& self, platform::Point value, const std::string& key);
void setCGSize(platform::Value& self, platform::Size value, const std::string& key);
void setCGRect(platform::Value& self, const platform::Rect& value, const std::string& key);

// --- Texts (indexes count UTF-16 units) ---
// The first `index` units when index <= length (the whole text at the length), else "".
std::string substringToIndexSafe(const std::string& self, uint64_t index);
// The units from `index` on when index < length (a negative index counts as out of range), else "".
std::string substringFromIndexSafe(const std::string& self, int64_t index);
std::string deleteFirstCharacter(const std::string& self);
std::string deleteLastCharacter(const std::string& self);
// Replaces the range (clamped to the text); nothing when the range is not found.
void replaceCharactersInRangeSafe(std::string& self, platform::text::Range range, const std::string& text);

} // namespace UQ_SafeAccess
