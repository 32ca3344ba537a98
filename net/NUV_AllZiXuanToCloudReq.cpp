#include "net/NUV_AllZiXuanToCloudReq.h"

#include "net/request_library/NSString+UQNetworking.h"
#include "startup/NUV_SettingManager.h"

void NUV_AllZiXuanToCloudReq::init() {
    mainFun = 5;
    slaveFun = 21;
    funUrl =
        "system/favor/upload/v1.0/" + UQNetworking::encodeUrlSting(NUV_SettingManager::shareInstance()->sAppId) + "/";
}
