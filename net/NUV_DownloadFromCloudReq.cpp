#include "net/NUV_DownloadFromCloudReq.h"

#include "net/request_library/NSString+UQNetworking.h"
#include "startup/NUV_SettingManager.h"

void NUV_DownloadFromCloudReq::init() {
    mainFun = 5;
    slaveFun = 22;
    funUrl =
        "system/favor/download/v1.0/" + UQNetworking::encodeUrlSting(NUV_SettingManager::shareInstance()->sAppId) + "/";
}
