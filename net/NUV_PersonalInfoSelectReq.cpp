/*
 * Prepares the personal info query, with the settings' app id in the path and the sender's fields
 * spread over body and headers.
 */
#include "net/NUV_PersonalInfoSelectReq.h"

#include "net/RequestBodies.h"

#include "net/request_library/NSString+UQNetworking.h"
#include "startup/settings/store/NUV_SettingManager.h"

void NUV_PersonalInfoSelectReq::init() {
    mainFun = 5;
    slaveFun = 14;
    funUrl =
        "auth/personal/info/select/" + UQNetworking::encodeUrlSting(NUV_SettingManager::shareInstance()->sAppId) + "/";
}

std::optional<std::string> NUV_PersonalInfoSelectReq::packageBodyToJsonStringWithVersion(int64_t) {
    return RequestBodies::json({{"device_id", device_id}, {"bacc", bacc}});
}

std::optional<platform::Value> NUV_PersonalInfoSelectReq::packageHeaderToDictionaryWithVersion(int64_t) {
    auto headers = platform::Value::dictionary();
    // An empty field gets no header. A device_id that is set travels twice, here and in the body,
    // so both places must change together.
    if (!phoneNum.empty()) headers.set("phone_num", phoneNum);
    if (!device_id.empty()) headers.set("device_id", device_id);
    return headers;
}
