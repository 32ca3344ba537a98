#include "net/NUV_OldToNewAutoLoginReq.h"

#include "net/request_library/NSString+UQNetworking.h"
#include "startup/NUV_SettingManager.h"

void NUV_OldToNewAutoLoginReq::init() {
    mainFun = 5;
    slaveFun = 15;
    funUrl = "auth/switch/" + UQNetworking::encodeUrlSting(NUV_SettingManager::shareInstance()->sAppId) + "/";
}
