#include "net/Tav_ThirdUnBindReq.h"

#include "net/request_library/NSString+UQNetworking.h"
#include "startup/NUV_SettingManager.h"

void Tav_ThirdUnBindReq::init() {
    mainFun = 5;
    slaveFun = 25;
    funUrl = "auth/third/unbind/" + UQNetworking::encodeUrlSting(NUV_SettingManager::shareInstance()->sAppId) + "/";
}
