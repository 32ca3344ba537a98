#include "net/NUV_TestSpeedReq.h"

#include "net/request_library/NSString+UQNetworking.h"
#include "startup/NUV_SettingManager.h"

void NUV_TestSpeedReq::init() {
    mainFun = 5;
    slaveFun = 11;
    funUrl = "system/sitestatus/%@/" + UQNetworking::encodeUrlSting(NUV_SettingManager::shareInstance()->sAppId) + "/";
}

std::optional<platform::Value> NUV_TestSpeedReq::packageHeaderToDictionaryWithVersion(int64_t) {
    return platform::Value::dictionary({{"textIpPath", textIpPath}});
}
