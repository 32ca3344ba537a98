#include "net/NUV_UserLoginReq.h"

#include "net/request_library/NSString+UQNetworking.h"
#include "startup/NUV_SettingManager.h"

void NUV_UserLoginReq::init() {
    mainFun = 5;
    slaveFun = 3;
    funUrl = "auth/login/" + UQNetworking::encodeUrlSting(NUV_SettingManager::shareInstance()->sAppId) + "/";
}
