/*
 * Writes the four user fields into one JSON body as they stand at packing time, without leaving
 * out empty ones.
 */
#include "net/NUV_UserInFoPostReq.h"

#include "net/RequestBodies.h"

void NUV_UserInFoPostReq::init() {
    mainFun = 5;
    slaveFun = 16;
    funUrl = "system/user/info/update/";
}

std::optional<std::string> NUV_UserInFoPostReq::packageBodyToJsonStringWithVersion(int64_t) {
    return RequestBodies::json({{"name", name}, {"fundId", fundId}, {"userId", userId}, {"mobileId", mobileId}});
}
