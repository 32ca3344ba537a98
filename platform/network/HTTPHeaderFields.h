#pragma once

#include "platform/core/Value.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// HTTP header fields as the phone system's dictionaries hold them: one entry per name, names compared
// without regard to case, the spelling of the first occurrence kept. Adding a field that is already there
// joins the values with ", " (how several Set-Cookie lines end up in one entry).
class HTTPHeaderFields {
public:
    HTTPHeaderFields() = default;
    HTTPHeaderFields(std::initializer_list<std::pair<std::string, std::string>> fields);

    // Replaces the field's value (or adds the field).
    void set(std::string_view name, std::string value);
    // Adds the value, joined to an existing one with ", ".
    void add(std::string_view name, std::string_view value);
    void remove(std::string_view name);
    std::optional<std::string> get(std::string_view name) const;
    bool contains(std::string_view name) const { return get(name).has_value(); }

    const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }
    bool empty() const { return fields_.empty(); }
    size_t size() const { return fields_.size(); }
    // The dictionary form the app's reply objects read (string values).
    ValueDictionary toDictionary() const;

    static bool namesEqual(std::string_view a, std::string_view b);

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

} // namespace platform
