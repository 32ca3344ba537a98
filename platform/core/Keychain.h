#pragma once

#include "platform/core/Error.h"
#include "platform/core/Value.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The keychain stand-in: generic-password items, each named by a service and an account and holding a
// property-list Value. All items live encrypted (AES-256-GCM) in one 0600 file in Library, outside
// Documents; the key is kept in another 0600 file. Items survive a relaunch. Main thread only.
class Keychain {
public:
    static constexpr const char* kErrorDomain = "platform.keychain";
    static constexpr const char* kItemsFileName = ".keychain";
    static constexpr const char* kKeyFileName = ".keychain-key";

    // The app home's keychain (Library/.keychain), for the launch: a relaunch reads it anew.
    static Keychain& standard();

    // A keychain kept in the given files.
    Keychain(std::string itemsPath, std::string keyPath);
    Keychain(const Keychain&) = delete;
    Keychain& operator=(const Keychain&) = delete;

    // Adds or replaces the item. The value must be storable in a property list (no nulls, no objects).
    Status set(const std::string& service, const std::string& account, const Value& value);
    std::optional<Value> get(const std::string& service, const std::string& account) const;
    // False when there was no such item or the change could not be written.
    bool remove(const std::string& service, const std::string& account);
    std::vector<std::pair<std::string, std::string>> items() const; // (service, account), sorted

    const std::string& itemsPath() const { return itemsPath_; }

private:
    void load();
    Status save(const ValueDictionary& items);

    std::string itemsPath_;
    std::string keyPath_;
    ValueDictionary items_; // service -> account -> value
};

} // namespace platform
