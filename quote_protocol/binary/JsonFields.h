#pragma once

#include "platform/core/Value.h"

#include <cstdint>
#include <optional>
#include <string>

// Readers of the JSON quote replies' fields, shared by their classes.
namespace JsonFields {

// The text of a key, or none when it is missing or not a text.
std::optional<std::string> text(const platform::Value& object, const char* key);
// The value as it came (a number stays a number), or none when the key is missing or null.
std::optional<platform::Value> value(const platform::Value& object, const char* key);
// The integer value of a number or of a text's leading digits; 0 otherwise.
int64_t integer(const platform::Value& object, const char* key);

} // namespace JsonFields
