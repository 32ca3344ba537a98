#include "net/NUV_InitLoginReq.h"

#include "net/request_library/NSString+UQNetworking.h"
#include "startup/NUV_SettingManager.h"

void NUV_InitLoginReq::init() {
    mainFun = 5;
    slaveFun = 1;
    auto settings = NUV_SettingManager::shareInstance();
    funUrl = "system/init/" + UQNetworking::encodeUrlSting(settings->sSoftType) + "/" +
             UQNetworking::encodeUrlSting(settings->sAppId);
}
