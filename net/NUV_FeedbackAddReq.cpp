/*
 * Addresses a feedback submission by app id and packs the sender's fields into its JSON body.
 */
#include "net/NUV_FeedbackAddReq.h"

#include "net/RequestBodies.h"

#include "net/request_library/NSString+UQNetworking.h"
#include "startup/settings/store/NUV_SettingManager.h"

void NUV_FeedbackAddReq::init() {
    mainFun = 5;
    slaveFun = 13;
    // The app id is URL-encoded because it becomes one segment of the path. It comes from the
    // settings, while the body's appid is the field the sender fills.
    funUrl = "system/feedback/add/" + UQNetworking::encodeUrlSting(NUV_SettingManager::shareInstance()->sAppId) + "/";
}

std::optional<std::string> NUV_FeedbackAddReq::packageBodyToJsonStringWithVersion(int64_t) {
    return RequestBodies::json({{"device_id", device_id},
                                {"appid", appid},
                                {"feedback", feedback},
                                {"phone_model", phone_model},
                                {"os_type", os_type},
                                {"os_version", os_version},
                                {"app_type", app_type},
                                {"app_version", app_version},
                                {"phone_number", phone_number},
                                {"QQ_number", QQ_number}});
}
