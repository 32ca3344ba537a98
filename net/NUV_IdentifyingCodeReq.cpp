#include "net/NUV_IdentifyingCodeReq.h"

#include "net/request_library/NSString+UQNetworking.h"
#include "startup/NUV_SettingManager.h"

void NUV_IdentifyingCodeReq::init() {
    mainFun = 5;
    slaveFun = 2;
    funUrl = "auth/regist/" + UQNetworking::encodeUrlSting(NUV_SettingManager::shareInstance()->sAppId) + "/";
}
