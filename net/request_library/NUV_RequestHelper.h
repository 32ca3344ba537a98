#pragma once

#include "platform/core/Value.h"

#include <optional>
#include <string>

// The older family's text helpers: the request library's own, under their older names.
class NUV_RequestHelper {
public:
    static std::string appendComponentDict(const platform::ValueDictionary& components, const std::string& url);
    static std::string stringConvertFromParameterDictionary(const platform::ValueDictionary& parameters);
    static std::string encodeUrlSting(const std::string& text);
    static std::optional<std::string> md5StringFromString(const std::string& text);
    static bool checkJSON(const platform::Value& json, const platform::Value& validator);
    static std::string appVersionString();
};
