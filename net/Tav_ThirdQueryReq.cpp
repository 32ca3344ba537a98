/*
 * Asks for one user's account information: the app id goes into the path at init, the user id into
 * a JSON body at packing time.
 */
#include "net/Tav_ThirdQueryReq.h"

#include "net/RequestBodies.h"

#include "net/request_library/NSString+UQNetworking.h"
#include "startup/settings/store/NUV_SettingManager.h"

void Tav_ThirdQueryReq::init() {
    mainFun = 5;
    slaveFun = 26;
    funUrl = "auth/user/info/select/" + UQNetworking::encodeUrlSting(NUV_SettingManager::shareInstance()->sAppId) + "/";
}

std::optional<std::string> Tav_ThirdQueryReq::packageBodyToJsonStringWithVersion(int64_t) {
    return RequestBodies::json({{"user_id", user_id}});
}
