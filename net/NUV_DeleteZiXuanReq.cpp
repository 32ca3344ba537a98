#include "net/NUV_DeleteZiXuanReq.h"

#include "net/request_library/NSString+UQNetworking.h"
#include "platform/core/Json.h"
#include "startup/NUV_SettingManager.h"

void NUV_DeleteZiXuanReq::init() {
    mainFun = 5;
    slaveFun = 7;
    funUrl = "system/favor/del/" + UQNetworking::encodeUrlSting(NUV_SettingManager::shareInstance()->sAppId) + "/";
}

std::optional<std::string> NUV_DeleteZiXuanReq::packageBodyToJsonStringWithVersion(int64_t) {
    auto text = platform::json::write(platform::Value::dictionary({{"favors", favors}, {"group", group}}));
    return text.ok() ? std::optional<std::string>(text.value()) : std::nullopt;
}
