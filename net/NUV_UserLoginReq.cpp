/*
 * Puts the app id into the path at init and the sign-in fields into a JSON body when it is packed.
 */
#include "net/NUV_UserLoginReq.h"

#include "net/RequestBodies.h"

#include "net/request_library/NSString+UQNetworking.h"
#include "startup/settings/store/NUV_SettingManager.h"

void NUV_UserLoginReq::init() {
    mainFun = 5;
    slaveFun = 3;
    // Read once here, so a later change of the setting does not reach this request.
    funUrl = "auth/login/" + UQNetworking::encodeUrlSting(NUV_SettingManager::shareInstance()->sAppId) + "/";
}

std::optional<std::string> NUV_UserLoginReq::packageBodyToJsonStringWithVersion(int64_t) {
    return RequestBodies::json({{"phone_num", phone_num},
                                {"device_id", device_id},
                                {"sec_code", sec_code},
                                {"invitation_code", invitation_code}});
}
