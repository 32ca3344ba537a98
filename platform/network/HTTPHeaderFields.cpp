/*
 * Holds header fields in a list searched from the front, ignoring case. Setting and adding both
 * look for an existing entry first, which keeps names unique, so a lookup can stop at its first
 * match.
 */
#include "platform/network/HTTPHeaderFields.h"

#include <algorithm>
#include <cctype>

namespace platform {

// Goes through set, so when a name is repeated the last value wins.
HTTPHeaderFields::HTTPHeaderFields(std::initializer_list<std::pair<std::string, std::string>> fields) {
    for (auto& [name, value] : fields) set(name, value);
}

bool HTTPHeaderFields::namesEqual(std::string_view a, std::string_view b) {
    // The size check must come first, as std::equal reads as many characters from b as a has. The
    // casts matter because tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

void HTTPHeaderFields::set(std::string_view name, std::string value) {
    for (auto& field : fields_) {
        if (namesEqual(field.first, name)) {
            // Only the value changes; the name keeps its first spelling.
            field.second = std::move(value);
            return;
        }
    }
    fields_.emplace_back(std::string(name), std::move(value));
}

void HTTPHeaderFields::add(std::string_view name, std::string_view value) {
    for (auto& field : fields_) {
        if (namesEqual(field.first, name)) {
            // Adding "b" to a field holding "a" gives "a, b".
            field.second += ", ";
            field.second += value;
            return;
        }
    }
    fields_.emplace_back(std::string(name), std::string(value));
}

void HTTPHeaderFields::remove(std::string_view name) {
    std::erase_if(fields_, [&](const auto& f) { return namesEqual(f.first, name); });
}

std::optional<std::string> HTTPHeaderFields::get(std::string_view name) const {
    for (const auto& field : fields_) {
        if (namesEqual(field.first, name)) return field.second;
    }
    return std::nullopt;
}

ValueDictionary HTTPHeaderFields::toDictionary() const {
    ValueDictionary out;
    for (const auto& [name, value] : fields_) out[name] = Value(value);
    return out;
}

} // namespace platform
