#pragma once

#include "platform/core/Error.h"
#include "platform/core/Value.h"

#include <string>

namespace platform::plist {

inline constexpr const char* kErrorDomain = "platform.plist";

// Reads an XML or binary property list.
Result<Value> parse(const Data& bytes);
Result<Value> parse(const std::string& text);
Result<Value> readFile(const std::string& path);
// Writes an XML property list. Null values and objects cannot be written and give an error.
Result<std::string> writeXML(const Value& value);
Result<Data> writeBinary(const Value& value);
// Whether a value can be written: no null and no object anywhere inside it.
bool isStorable(const Value& value);

} // namespace platform::plist
