/*
 * Asks for one group of the cloud watch-list; key_type and key_value are not written into this
 * body.
 */
#include "net/NUV_SelectAllZiXuanReq.h"

#include "net/FavorCalls.h"
#include "net/RequestBodies.h"

void NUV_SelectAllZiXuanReq::init() {
    mainFun = 5;
    slaveFun = 4;
    funUrl = FavorCalls::path("select");
}

std::optional<std::string> NUV_SelectAllZiXuanReq::packageBodyToJsonStringWithVersion(int64_t) {
    return RequestBodies::json({{"group", group}});
}
