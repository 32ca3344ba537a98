/*
 * Sends the same four body fields as the bind request, in the same order, but to the unbind path.
 */
#include "net/Tav_ThirdUnBindReq.h"

#include "net/RequestBodies.h"

#include "net/request_library/NSString+UQNetworking.h"
#include "startup/settings/store/NUV_SettingManager.h"

void Tav_ThirdUnBindReq::init() {
    mainFun = 5;
    slaveFun = 25;
    // The trailing slash closes the app id's segment, as in the bind path.
    funUrl = "auth/third/unbind/" + UQNetworking::encodeUrlSting(NUV_SettingManager::shareInstance()->sAppId) + "/";
}

std::optional<std::string> Tav_ThirdUnBindReq::packageBodyToJsonStringWithVersion(int64_t) {
    return RequestBodies::json(
        {{"phone_num", phone_num}, {"device_id", device_id}, {"acc_id", acc_id}, {"ftype", ftype}});
}
