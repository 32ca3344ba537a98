/*
 * Sends the user id as a number in a JSON body; the path stays the same for every user.
 */
#include "net/NUV_UserInFoDownLoadReq.h"

#include "net/RequestBodies.h"

void NUV_UserInFoDownLoadReq::init() {
    mainFun = 5;
    slaveFun = 17;
    funUrl = "system/user/info/select/";
}

std::optional<std::string> NUV_UserInFoDownLoadReq::packageBodyToJsonStringWithVersion(int64_t) {
    return RequestBodies::json({{"userId", userId}});
}
