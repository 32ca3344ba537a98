#pragma once

#include "platform/core/Value.h"

#include <optional>
#include <string>

// Text helpers of the request library: query items, escaping, MD5 names, the app version, Documents paths.
namespace UQNetworking {

// The text with the dictionary's query items appended ("?" or "&" as the text needs).
std::string uq_appendComponentDict(const std::string& self, const platform::ValueDictionary& components);
// One "&key=value" item per key, in the dictionary's order, each value escaped.
std::string uq_stringConvertFromParameterDictionary(const platform::ValueDictionary& parameters);
// Percent-escapes everything but letters, digits and "-._~" (so no value can add path segments or items).
std::string encodeUrlSting(const std::string& text);
// 32 lower-case hex digits of the MD5 of the text up to its first zero byte; nothing for an empty text.
std::optional<std::string> uq_md5StringFromString(const std::string& text);
std::string uq_appVersionString();
// The Documents folder, then "/" and the name when it is not empty.
std::string uq_netGetDocumentPathWithFileName(const std::string& name);

} // namespace UQNetworking
