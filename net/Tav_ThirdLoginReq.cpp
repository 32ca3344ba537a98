#include "net/Tav_ThirdLoginReq.h"

#include "net/request_library/NSString+UQNetworking.h"
#include "startup/NUV_SettingManager.h"

void Tav_ThirdLoginReq::init() {
    mainFun = 5;
    slaveFun = 23;
    funUrl = "auth/third/login/" + UQNetworking::encodeUrlSting(NUV_SettingManager::shareInstance()->sAppId) + "/";
}
