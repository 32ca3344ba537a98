/*
 * Signs in with two account fields in a JSON body, while the app id travels in the path.
 */
#include "net/Tav_ThirdLoginReq.h"

#include "net/RequestBodies.h"

#include "net/request_library/NSString+UQNetworking.h"
#include "startup/settings/store/NUV_SettingManager.h"

void Tav_ThirdLoginReq::init() {
    mainFun = 5;
    slaveFun = 23;
    // The app id is fixed at init; the body fields may still change until packing.
    funUrl = "auth/third/login/" + UQNetworking::encodeUrlSting(NUV_SettingManager::shareInstance()->sAppId) + "/";
}

std::optional<std::string> Tav_ThirdLoginReq::packageBodyToJsonStringWithVersion(int64_t) {
    return RequestBodies::json({{"acc_id", acc_id}, {"ftype", ftype}});
}
