/*
 * Stores, reads and removes one value per key in the standard keychain, with an empty key refused
 * before the keychain is reached.
 */
#include "foundation/NUV_KeyChain.h"

#include "platform/core/Keychain.h"

platform::ValueDictionary NUV_KeyChain::getKeychainQuery(const std::string& key) {
    // save, load and delete_ do not go through this dictionary, so a change here leaves their
    // lookup as it is.
    return {{"class", "generic password"}, {"service", key}, {"account", key}, {"accessible", "after first unlock"}};
}

bool NUV_KeyChain::save(const std::string& key, const platform::Value& data) {
    if (key.empty()) return false;
    return platform::Keychain::standard().set(key, key, data).ok();
}

std::optional<platform::Value> NUV_KeyChain::load(const std::string& key) {
    if (key.empty()) return std::nullopt;
    return platform::Keychain::standard().get(key, key);
}

bool NUV_KeyChain::delete_(const std::string& key) {
    if (key.empty()) return false;
    return platform::Keychain::standard().remove(key, key);
}
