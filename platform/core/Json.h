#pragma once

#include "platform/core/Error.h"
#include "platform/core/Value.h"

#include <string>
#include <string_view>

namespace platform::json {

inline constexpr const char* kErrorDomain = "platform.json";

// Parses JSON text into a Value. Integers stay integers, reals stay reals, true/false stay bools.
// Malformed text or invalid UTF-8 gives an error, never an exception.
Result<Value> parse(std::string_view text);
// Like parse, but also accepts a bare fragment (a number or a string) at the top level; parse does too.
Result<Value> parseData(const Data& bytes);

// Writes a Value as JSON. Data, dates, objects, NaN and invalid UTF-8 are refused with an error.
Result<std::string> write(const Value& value, bool pretty = false);

} // namespace platform::json
