/*
 * Builds the init login: the path comes from the software type and app id in the settings, and the
 * sender's fields go into the headers.
 */
#include "net/NUV_InitLoginReq.h"

#include "net/request_library/NSString+UQNetworking.h"
#include "startup/settings/store/NUV_SettingManager.h"

void NUV_InitLoginReq::init() {
    mainFun = 5;
    slaveFun = 1;
    auto settings = NUV_SettingManager::shareInstance();
    funUrl = "system/init/" + UQNetworking::encodeUrlSting(settings->sSoftType) + "/" +
             UQNetworking::encodeUrlSting(settings->sAppId);
}

std::optional<platform::Value> NUV_InitLoginReq::packageHeaderToDictionaryWithVersion(int64_t) {
    auto headers = platform::Value::dictionary();
    // Only the first entry spells out the pair type, which the rest take over, so a new first
    // entry must spell it out too. The entries point at the members instead of copying them.
    for (const auto& [name, value] : {std::pair<const char*, const std::string*>{"phone_num", &phone_num},
                                      {"app_type", &app_type},
                                      {"sign_token", &sign_token},
                                      {"device_id", &device_id},
                                      {"cpid", &cpid}}) {
        if (!value->empty()) headers.set(name, *value);
    }
    return headers;
}
