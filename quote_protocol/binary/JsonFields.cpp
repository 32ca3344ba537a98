/*
 * Looks up one key at a time in a parsed JSON object and absorbs missing or mistyped values
 * instead of failing.
 */
#include "quote_protocol/binary/JsonFields.h"

#include "platform/core/Text.h"

namespace JsonFields {

std::optional<std::string> text(const platform::Value& object, const char* key) {
    // Numbers are not converted: a code sent as 600000 without quotes gives none.
    if (const auto* s = object[key].stringPtr()) return *s;
    return std::nullopt;
}

std::optional<platform::Value> value(const platform::Value& object, const char* key) {
    const platform::Value& v = object[key];
    if (v.isNull()) return std::nullopt;
    return v;
}

int64_t integer(const platform::Value& object, const char* key) {
    const platform::Value& v = object[key];
    if (const auto* s = v.stringPtr()) return platform::text::integerValue(*s);
    return v.asInteger();
}

} // namespace JsonFields
