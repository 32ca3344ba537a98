#include "net/NUV_UserInFoDownLoadReq.h"

#include "platform/core/Json.h"

void NUV_UserInFoDownLoadReq::init() {
    mainFun = 5;
    slaveFun = 17;
    funUrl = "system/user/info/select/";
}

std::optional<std::string> NUV_UserInFoDownLoadReq::packageBodyToJsonStringWithVersion(int64_t) {
    auto text = platform::json::write(platform::Value::dictionary({{"userId", userId}}));
    return text.ok() ? std::optional<std::string>(text.value()) : std::nullopt;
}
