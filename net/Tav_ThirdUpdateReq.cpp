#include "net/Tav_ThirdUpdateReq.h"

#include "net/request_library/NSString+UQNetworking.h"
#include "startup/NUV_SettingManager.h"

void Tav_ThirdUpdateReq::init() {
    mainFun = 5;
    slaveFun = 27;
    funUrl = "auth/user/info/update/" + UQNetworking::encodeUrlSting(NUV_SettingManager::shareInstance()->sAppId) + "/";
}
