/*
 * Prepares the registration code request; its path ends in the encoded app id that init reads from
 * the settings, and its body adds cpid to the phone number and device id.
 */
#include "net/NUV_IdentifyingCodeReq.h"

#include "net/RequestBodies.h"

#include "net/request_library/NSString+UQNetworking.h"
#include "startup/settings/store/NUV_SettingManager.h"

void NUV_IdentifyingCodeReq::init() {
    mainFun = 5;
    slaveFun = 2;
    funUrl = "auth/regist/" + UQNetworking::encodeUrlSting(NUV_SettingManager::shareInstance()->sAppId) + "/";
}

std::optional<std::string> NUV_IdentifyingCodeReq::packageBodyToJsonStringWithVersion(int64_t) {
    return RequestBodies::json({{"phone_num", phone_num}, {"device_id", device_id}, {"cpid", cpid}});
}
