/*
 * Prepares the bound-account lookup: init puts the encoded app id into the path, and the device id
 * goes into both body and headers.
 */
#include "net/NUV_SelBindFundIdReq.h"

#include "net/RequestBodies.h"

#include "net/request_library/NSString+UQNetworking.h"
#include "startup/settings/store/NUV_SettingManager.h"

void NUV_SelBindFundIdReq::init() {
    mainFun = 5;
    slaveFun = 9;
    funUrl = "system/bacc/select/" + UQNetworking::encodeUrlSting(NUV_SettingManager::shareInstance()->sAppId) + "/";
}

std::optional<std::string> NUV_SelBindFundIdReq::packageBodyToJsonStringWithVersion(int64_t) {
    // The phone number is not part of the body; it travels in the headers alone.
    return RequestBodies::json({{"device_id", device_id}});
}

std::optional<platform::Value> NUV_SelBindFundIdReq::packageHeaderToDictionaryWithVersion(int64_t) {
    auto headers = platform::Value::dictionary({{"device_id", device_id}});
    if (!phone_num.empty()) headers.set("phone_num", phone_num);
    return headers;
}
