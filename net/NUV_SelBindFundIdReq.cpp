#include "net/NUV_SelBindFundIdReq.h"

#include "net/request_library/NSString+UQNetworking.h"
#include "startup/NUV_SettingManager.h"

void NUV_SelBindFundIdReq::init() {
    mainFun = 5;
    slaveFun = 9;
    funUrl = "system/bacc/select/" + UQNetworking::encodeUrlSting(NUV_SettingManager::shareInstance()->sAppId) + "/";
}
