/*
 * Prepares a station probe in two steps: init leaves a path with a "%@" in the host's place, and
 * the header packer rewrites the whole path from the address. The path is therefore final only
 * after the header packer has run.
 */
#include "net/NUV_TestSpeedReq.h"

#include "net/request_library/NSString+UQNetworking.h"
#include "platform/core/Text.h"
#include "startup/settings/store/NUV_SettingManager.h"

void NUV_TestSpeedReq::init() {
    mainFun = 5;
    slaveFun = 11;
    // Kept in a member because the header packer builds the path again from it.
    appId_ = UQNetworking::encodeUrlSting(NUV_SettingManager::shareInstance()->sAppId);
    funUrl = "system/sitestatus/%@/" + appId_ + "/";
}

std::optional<platform::Value> NUV_TestSpeedReq::packageHeaderToDictionaryWithVersion(int64_t) {
    if (!textIpPath) return platform::Value::dictionary();
    auto parts = platform::text::components(*textIpPath, ":");
    if (parts.size() >= 2) {
        // "http://host:port/": part 0 is the scheme, so the host is part 1 without its "//".
        std::string host = parts[0].size() <= 9 ? parts[1] : parts[0];
        // The length test keeps substr(2) from throwing on a part shorter than two characters.
        host = host.size() > 2 ? host.substr(2) : "";
        funUrl = "system/sitestatus/" + host + "/" + appId_ + "/";
    }
    return platform::Value::dictionary({{"textIpPath", *textIpPath}});
}
