#include "net/NUV_FeedbackSelectReq.h"

#include "net/request_library/NSString+UQNetworking.h"
#include "startup/NUV_SettingManager.h"

void NUV_FeedbackSelectReq::init() {
    mainFun = 5;
    slaveFun = 12;
    funUrl =
        "system/feedback/select/" + UQNetworking::encodeUrlSting(NUV_SettingManager::shareInstance()->sAppId) + "/";
}
