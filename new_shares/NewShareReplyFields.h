#pragma once

#include "platform/core/Value.h"

#include <optional>
#include <string>

// How the new-share replies read one field of a row or of the detail. The service sends text; a number is kept as
// its text, and null or any other kind counts as missing.
namespace NewShareReplyFields {

std::optional<std::string> text(const platform::Value& object, const std::string& key);
// The text followed by the unit, "--" when missing or empty.
std::string withUnit(const platform::Value& object, const std::string& key, const std::string& unit);
// The text as it is, "--" when missing or empty.
std::string placeholder(const platform::Value& object, const std::string& key);
// The text as it is, "" when missing.
std::string empty(const platform::Value& object, const std::string& key);

} // namespace NewShareReplyFields
