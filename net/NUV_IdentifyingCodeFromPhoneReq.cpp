/*
 * Prepares the request for a texted code: init puts the settings' app id into the path, encoded as
 * one segment, and the body carries phone_num and device_id.
 */
#include "net/NUV_IdentifyingCodeFromPhoneReq.h"

#include "net/RequestBodies.h"

#include "net/request_library/NSString+UQNetworking.h"
#include "startup/settings/store/NUV_SettingManager.h"

void NUV_IdentifyingCodeFromPhoneReq::init() {
    mainFun = 5;
    slaveFun = 20;
    funUrl =
        "system/vvcode/rl_ytx/v1.0/" + UQNetworking::encodeUrlSting(NUV_SettingManager::shareInstance()->sAppId) + "/";
}

std::optional<std::string> NUV_IdentifyingCodeFromPhoneReq::packageBodyToJsonStringWithVersion(int64_t) {
    return RequestBodies::json({{"phone_num", phone_num}, {"device_id", device_id}});
}
