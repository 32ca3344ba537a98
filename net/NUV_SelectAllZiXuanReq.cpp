#include "net/NUV_SelectAllZiXuanReq.h"

#include "net/request_library/NSString+UQNetworking.h"
#include "platform/core/Json.h"
#include "startup/NUV_SettingManager.h"

void NUV_SelectAllZiXuanReq::init() {
    mainFun = 5;
    slaveFun = 4;
    funUrl = "system/favor/select/" + UQNetworking::encodeUrlSting(NUV_SettingManager::shareInstance()->sAppId) + "/";
}

std::optional<std::string> NUV_SelectAllZiXuanReq::packageBodyToJsonStringWithVersion(int64_t) {
    auto text = platform::json::write(platform::Value::dictionary({{"group", group}}));
    return text.ok() ? std::optional<std::string>(text.value()) : std::nullopt;
}
