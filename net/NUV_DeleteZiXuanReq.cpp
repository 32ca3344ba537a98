/*
 * Addresses a watch-list delete and takes both its path and its body from FavorCalls.
 */
#include "net/NUV_DeleteZiXuanReq.h"

#include "net/FavorCalls.h"

void NUV_DeleteZiXuanReq::init() {
    mainFun = 5;
    slaveFun = 7;
    funUrl = FavorCalls::path("del");
}

std::optional<std::string> NUV_DeleteZiXuanReq::packageBodyToJsonStringWithVersion(int64_t) {
    return FavorCalls::body(favors, group);
}
