#pragma once

#include "platform/core/Value.h"

#include <optional>
#include <string>

// One stored value per key in the keychain: a generic-password item whose service and account are the key,
// readable after the first unlock. Values are property-list values (texts, numbers, data, dates, arrays and
// dictionaries of them).
class NUV_KeyChain {
public:
    NUV_KeyChain() = delete;

    // The attributes that name the key's item.
    static platform::ValueDictionary getKeychainQuery(const std::string& key);
    // Replaces the key's item in one step, so a failed save keeps the previous value. False for an empty key,
    // a value that is not a property-list value, or a failed write.
    static bool save(const std::string& key, const platform::Value& data);
    static std::optional<platform::Value> load(const std::string& key);
    // `delete:`; false when there was no item.
    static bool delete_(const std::string& key);
};
