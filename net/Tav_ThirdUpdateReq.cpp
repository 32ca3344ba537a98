/*
 * Builds the call that updates a user's account data: init fixes the codes and the address, and
 * the body is made from the fields when it is asked for.
 */
#include "net/Tav_ThirdUpdateReq.h"

#include "net/RequestBodies.h"

#include "net/request_library/NSString+UQNetworking.h"
#include "startup/settings/store/NUV_SettingManager.h"

void Tav_ThirdUpdateReq::init() {
    mainFun = 5;
    slaveFun = 27;
    // The app id is escaped to stay one path segment, so "a/b" becomes "a%2Fb".
    funUrl = "auth/user/info/update/" + UQNetworking::encodeUrlSting(NUV_SettingManager::shareInstance()->sAppId) + "/";
}

std::optional<std::string> Tav_ThirdUpdateReq::packageBodyToJsonStringWithVersion(int64_t) {
    return RequestBodies::json({{"user_id", user_id},
                                {"nick_name", nick_name.value_or("")},
                                {"real_name", real_name.value_or("")},
                                {"avatar_small", avatar_small.value_or("")},
                                {"user_bacc", user_bacc.value_or("")},
                                {"phone_num", phone_num.value_or("")}});
}
