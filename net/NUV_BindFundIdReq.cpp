/*
 * Fixes the path at init, with the encoded app id as its last segment, but reads bacc and
 * device_id only when the JSON body is packed.
 */
#include "net/NUV_BindFundIdReq.h"

#include "net/RequestBodies.h"

#include "net/request_library/NSString+UQNetworking.h"
#include "startup/settings/store/NUV_SettingManager.h"

void NUV_BindFundIdReq::init() {
    mainFun = 5;
    slaveFun = 8;
    funUrl = "system/bacc/update/" + UQNetworking::encodeUrlSting(NUV_SettingManager::shareInstance()->sAppId) + "/";
}

std::optional<std::string> NUV_BindFundIdReq::packageBodyToJsonStringWithVersion(int64_t) {
    return RequestBodies::json({{"device_id", device_id}, {"bacc", bacc}});
}
