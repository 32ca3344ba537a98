#pragma once

#include "platform/core/Value.h"

#include <optional>
#include <string>

// The key-value form of the init-login records (what "app-init-config.json" keeps): one entry per property
// that holds a value, keyed by the property name.
namespace KeyValueForm {

inline void put(platform::Value& into, const char* key, const std::optional<std::string>& value) {
    if (value) into.set(key, *value);
}

} // namespace KeyValueForm
