#include "net/FavorCalls.h"

#include "net/request_library/NSString+UQNetworking.h"
#include "platform/core/Json.h"
#include "startup/NUV_SettingManager.h"

namespace FavorCalls {

std::string path(const std::string& action) {
    return "system/favor/" + action + "/" + UQNetworking::encodeUrlSting(NUV_SettingManager::shareInstance()->sAppId) +
           "/";
}

std::optional<std::string> body(const std::string& favors, const std::string& group) {
    auto text = platform::json::write(platform::Value::dictionary({{"favors", favors}, {"group", group}}));
    return text.ok() ? std::optional<std::string>(text.value()) : std::nullopt;
}

} // namespace FavorCalls
