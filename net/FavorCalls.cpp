#include "net/FavorCalls.h"

#include "net/RequestBodies.h"
#include "net/request_library/NSString+UQNetworking.h"
#include "platform/core/Json.h"
#include "startup/NUV_SettingManager.h"

namespace FavorCalls {

std::string path(const std::string& action) {
    return "system/favor/" + action + "/" + UQNetworking::encodeUrlSting(NUV_SettingManager::shareInstance()->sAppId) +
           "/";
}

std::optional<std::string> body(const std::string& favors, const std::string& group) {
    return RequestBodies::json({{"favors", favors}, {"group", group}});
}

std::optional<std::string> replyText(const platform::Data& body, const std::string& key) {
    if (body.empty()) return std::nullopt;
    auto object = platform::json::parseData(body);
    if (!object.ok() || !object.value().isDictionary()) return std::nullopt;
    const platform::Value& field = object.value()[key];
    if (field.isString()) return field.asString();
    if (field.isInteger()) return std::to_string(field.asInteger());
    return std::nullopt;
}

} // namespace FavorCalls
