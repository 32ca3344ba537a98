#pragma once

#include "platform/core/Value.h"

#include <optional>
#include <string>

// The key-value form of the init-login records (what "app-init-config.json" keeps): one entry per property
// that holds a value, keyed by the property name.
namespace KeyValueForm {

// Into a record's fresh dictionary: the entry is made in place, without a default value first.
inline void put(platform::Value& into, const char* key, const std::optional<std::string>& value) {
    if (!value) return;
    if (auto* entries = into.dictionaryPtr())
        entries->insert_or_assign(key, platform::Value(*value));
    else
        into.set(key, *value);
}

} // namespace KeyValueForm
