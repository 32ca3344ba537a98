/*
 * Does the untyped work behind the field tables: walking dotted key paths and converting loose
 * JSON values. fill looks a value up with valueAtPath before a field converts it, and toDictionary
 * stores each written value with setValueAtPath.
 */
#include "platform/core/JsonMapper.h"

#include "platform/core/Json.h"
#include "platform/core/Text.h"

namespace platform::json::mapping {

const Value* valueAtPath(const Value& dictionary, const std::string& path) {
    const Value* at = &dictionary;
    size_t start = 0;
    while (true) {
        size_t dot = path.find('.', start);
        // For "op_info.rows" the first round finds "op_info" and the second looks for "rows"
        // inside it; without a further dot the result is final, found or not.
        const Value* next = at->find(path.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (!next || dot == std::string::npos) return next;
        at = next;
        start = dot + 1;
    }
}

void setValueAtPath(Value& dictionary, const std::string& path, Value value) {
    Value* at = &dictionary;
    size_t start = 0;
    size_t dot;
    while ((dot = path.find('.', start)) != std::string::npos) {
        Value& next = at->at(path.substr(start, dot - start));
        // Anything else on the way is replaced: setting "a.b" when "a" holds 1 loses the 1.
        if (!next.isDictionary()) next = Value::dictionary();
        at = &next;
        start = dot + 1;
    }
    at->set(path.substr(start), std::move(value));
}

std::optional<Value> objectOf(const Value& input) {
    if (input.isDictionary()) return input;
    // Result has no empty state, so it starts as an error until one of the parses replaces it.
    Result<Value> parsed = Error{};
    if (const auto* text = input.stringPtr()) {
        parsed = parse(*text);
    } else if (const auto* bytes = input.dataPtr()) {
        parsed = parseData(*bytes);
    } else {
        return std::nullopt;
    }
    if (!parsed.ok() || !parsed.value().isDictionary()) return std::nullopt;
    return std::move(parsed.value());
}

std::optional<std::string> textOf(const Value& value) {
    if (const auto* s = value.stringPtr()) return *s;
    if (value.isNumber()) return value.numberDescription();
    return std::nullopt;
}

bool flagOf(const Value& value) {
    if (const auto* s = value.stringPtr()) return text::boolValue(*s);
    return value.asBool();
}

// Nothing here means Fields::integer leaves the member unchanged.
std::optional<int64_t> integerOf(const Value& value) {
    if (const auto* s = value.stringPtr()) return text::longLongValue(*s);
    if (value.isNumber()) return value.asInteger();
    return std::nullopt;
}

} // namespace platform::json::mapping
