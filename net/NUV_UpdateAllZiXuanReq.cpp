/*
 * Takes both the path and the body from FavorCalls; favors and group are read when the body is
 * packed.
 */
#include "net/NUV_UpdateAllZiXuanReq.h"

#include "net/FavorCalls.h"

void NUV_UpdateAllZiXuanReq::init() {
    mainFun = 5;
    slaveFun = 5;
    funUrl = FavorCalls::path("update");
}

std::optional<std::string> NUV_UpdateAllZiXuanReq::packageBodyToJsonStringWithVersion(int64_t) {
    return FavorCalls::body(favors, group);
}
