/*
 * Builds the portfolio upload call: creation sets the ids and path, and the body is packed from
 * five fields that the sender must have filled in by then. The version argument is ignored.
 */
#include "net/NUV_AllZiXuanToCloudReq.h"

#include "net/RequestBodies.h"

#include "net/FavorCalls.h"

void NUV_AllZiXuanToCloudReq::init() {
    mainFun = 5;
    slaveFun = 21;
    funUrl = FavorCalls::path("upload/v1.0");
}

std::optional<std::string> NUV_AllZiXuanToCloudReq::packageBodyToJsonStringWithVersion(int64_t) {
    return RequestBodies::json({{"userId", userId},
                                {"userCategory", userCategory},
                                {"clientName", clientName},
                                {"clientVersion", clientVersion},
                                {"portfolio", portfolio}});
}
