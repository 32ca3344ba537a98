/*
 * Builds the feedback query: the path carries the settings' app id, encoded, while the body names
 * the device and the sender's own appid field.
 */
#include "net/NUV_FeedbackSelectReq.h"

#include "net/RequestBodies.h"

#include "net/request_library/NSString+UQNetworking.h"
#include "startup/settings/store/NUV_SettingManager.h"

void NUV_FeedbackSelectReq::init() {
    mainFun = 5;
    slaveFun = 12;
    funUrl =
        "system/feedback/select/" + UQNetworking::encodeUrlSting(NUV_SettingManager::shareInstance()->sAppId) + "/";
}

std::optional<std::string> NUV_FeedbackSelectReq::packageBodyToJsonStringWithVersion(int64_t) {
    return RequestBodies::json({{"device_id", device_id}, {"appid", appid}});
}
