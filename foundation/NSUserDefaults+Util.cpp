/*
 * Saving stores the value and then synchronizes; a refused value returns early, so true means that
 * both steps succeeded.
 */
#include "foundation/NSUserDefaults+Util.h"

#include "platform/core/UserDefaults.h"

namespace Util {

bool nuv_saveObject(const platform::Value& object, const std::string& key) {
    auto& defaults = platform::UserDefaults::standard();
    if (!defaults.set(key, object)) return false;
    return defaults.synchronize();
}

std::optional<platform::Value> nuv_objectForKey(const std::string& key) {
    return platform::UserDefaults::standard().object(key);
}

} // namespace Util
