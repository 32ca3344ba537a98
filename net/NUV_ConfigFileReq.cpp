/*
 * Puts its whole question into path and headers. The mode and app id are read once at init, so a
 * later settings change does not alter a path already built.
 */
#include "net/NUV_ConfigFileReq.h"

#include "net/request_library/NSString+UQNetworking.h"
#include "startup/settings/store/NUV_SettingManager.h"

void NUV_ConfigFileReq::init() {
    mainFun = 5;
    slaveFun = 10;
    auto settings = NUV_SettingManager::shareInstance();
    funUrl = "config/app/ui/homepage/" + UQNetworking::encodeUrlSting(settings->sConfigMode) + "/" +
             UQNetworking::encodeUrlSting(settings->sAppId) + "/";
}

std::optional<platform::Value> NUV_ConfigFileReq::packageHeaderToDictionaryWithVersion(int64_t) {
    return platform::Value::dictionary({{"if-modified-since", version}, {"if_test_version", bOnline ? "1" : "0"}});
}
