/*
 * Puts the app id into the path at init and the phone, device and account fields into a JSON body
 * at packing time.
 */
#include "net/Tav_ThirdBindReq.h"

#include "net/RequestBodies.h"

#include "net/request_library/NSString+UQNetworking.h"
#include "startup/settings/store/NUV_SettingManager.h"

void Tav_ThirdBindReq::init() {
    mainFun = 5;
    slaveFun = 24;
    // Escaped because the id becomes a segment of the path.
    funUrl = "auth/third/bind/" + UQNetworking::encodeUrlSting(NUV_SettingManager::shareInstance()->sAppId) + "/";
}

std::optional<std::string> Tav_ThirdBindReq::packageBodyToJsonStringWithVersion(int64_t) {
    return RequestBodies::json(
        {{"phone_num", phone_num}, {"device_id", device_id}, {"acc_id", acc_id}, {"ftype", ftype}});
}
