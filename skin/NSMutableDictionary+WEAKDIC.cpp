/*
 * Lookup locks the weak entry, so the pointer returned keeps the object alive while the caller
 * holds it.
 */
#include "skin/NSMutableDictionary+WEAKDIC.h"

namespace WEAKDIC {

void weak_setObject(Dictionary& dictionary, const std::shared_ptr<platform::Object>& object, const std::string& key) {
    // A null object leaves an earlier entry in place.
    if (!object) return;
    dictionary[key] = object;
}

std::shared_ptr<platform::Object> weak_getObjectForKey(Dictionary& dictionary, const std::string& key) {
    auto it = dictionary.find(key);
    if (it == dictionary.end()) return nullptr;
    auto object = it->second.lock();
    if (!object) dictionary.erase(it);
    return object;
}

} // namespace WEAKDIC
