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
// Whether a value can be written and read back as it is: no null and no object anywhere inside it, texts and keys
// in UTF-8 without a NUL character, finite dates, and no deeper nesting than reading accepts.
bool isStorable(const Value& value);
// Whether a text can be written as a value or a key.
bool isStorableText(const std::string& text);

} // namespace platform::plist
