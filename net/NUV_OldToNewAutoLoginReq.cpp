/*
 * Asks for an account switch: the path names the app by the settings' encoded app id, and the body
 * hands over phone number, password and device id.
 */
#include "net/NUV_OldToNewAutoLoginReq.h"

#include "net/RequestBodies.h"

#include "net/request_library/NSString+UQNetworking.h"
#include "startup/settings/store/NUV_SettingManager.h"

void NUV_OldToNewAutoLoginReq::init() {
    mainFun = 5;
    slaveFun = 15;
    funUrl = "auth/switch/" + UQNetworking::encodeUrlSting(NUV_SettingManager::shareInstance()->sAppId) + "/";
}

std::optional<std::string> NUV_OldToNewAutoLoginReq::packageBodyToJsonStringWithVersion(int64_t) {
    return RequestBodies::json({{"phone_num", phone_num}, {"password", password}, {"device_id", device_id}});
}
