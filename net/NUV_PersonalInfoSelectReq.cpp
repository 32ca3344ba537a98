#include "net/NUV_PersonalInfoSelectReq.h"

#include "net/request_library/NSString+UQNetworking.h"
#include "startup/NUV_SettingManager.h"

void NUV_PersonalInfoSelectReq::init() {
    mainFun = 5;
    slaveFun = 14;
    funUrl =
        "auth/personal/info/select/" + UQNetworking::encodeUrlSting(NUV_SettingManager::shareInstance()->sAppId) + "/";
}
