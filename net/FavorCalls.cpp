#include "net/FavorCalls.h"

#include "net/RequestBodies.h"
#include "net/request_library/NSString+UQNetworking.h"
#include "startup/NUV_SettingManager.h"

namespace FavorCalls {

std::string path(const std::string& action) {
    return "system/favor/" + action + "/" + UQNetworking::encodeUrlSting(NUV_SettingManager::shareInstance()->sAppId) +
           "/";
}

std::optional<std::string> body(const std::string& favors, const std::string& group) {
    return RequestBodies::json({{"favors", favors}, {"group", group}});
}

} // namespace FavorCalls
