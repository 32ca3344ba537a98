#include "net/NUV_FeedbackAddReq.h"

#include "net/request_library/NSString+UQNetworking.h"
#include "startup/NUV_SettingManager.h"

void NUV_FeedbackAddReq::init() {
    mainFun = 5;
    slaveFun = 13;
    funUrl = "system/feedback/add/" + UQNetworking::encodeUrlSting(NUV_SettingManager::shareInstance()->sAppId) + "/";
}
