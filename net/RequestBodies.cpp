/*
 * Gives the request classes two helpers: one writes named values as a JSON object, the other
 * prepares a user identifier for the message service.
 */
#include "net/RequestBodies.h"

#include "foundation/NSString+NUV_ThreeDES.h"
#include "foundation/NUV_PublicMethod.h"
#include "startup/settings/store/NUV_SupportFunManager.h"

#include <vector>

namespace RequestBodies {

std::string json(std::initializer_list<std::pair<const char*, platform::Value>> members) {
    // JsonReq takes values and keys as separate lists, so both are filled in one pass to keep
    // their positions matched.
    platform::ValueArray values;
    std::vector<std::string> keys;
    for (const auto& [key, value] : members) {
        keys.emplace_back(key);
        values.push_back(value);
    }
    return NUV_PublicMethod::JsonReq(values, keys);
}

std::string messageServiceIdentifier(const std::string& identifier) {
    if (!NUV_SupportFunManager::shareInstance()->is3DesEncode) return identifier;
    auto encrypted = NUV_ThreeDES::encode3DesStr(identifier);
    // On failure the plain identifier is not sent in its place.
    return encrypted.ok() ? encrypted.value() : std::string();
}

} // namespace RequestBodies
