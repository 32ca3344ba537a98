#include "net/Tav_ThirdBindReq.h"

#include "net/request_library/NSString+UQNetworking.h"
#include "startup/NUV_SettingManager.h"

void Tav_ThirdBindReq::init() {
    mainFun = 5;
    slaveFun = 24;
    funUrl = "auth/third/bind/" + UQNetworking::encodeUrlSting(NUV_SettingManager::shareInstance()->sAppId) + "/";
}
