#pragma once

#include "platform/core/Error.h"
#include "platform/core/Value.h"

#include <optional>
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
// The value as far as it can be written: every item of an array and every entry of a dictionary that cannot be
// (a null, an object, a text or key with a NUL or bytes that are not UTF-8, an infinite date) is left out, at any
// depth; arrays and dictionaries keep their other items in their order. Nothing when the value itself cannot be
// written. For stores that keep outside texts, so that one such text never makes every later write fail.
std::optional<Value> storablePart(const Value& value);

} // namespace platform::plist
