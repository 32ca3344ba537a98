/*
 * Sets the add call's ids and path; its body takes favors and group, not key_type or key_value.
 */
#include "net/NUV_AddZiXuanReq.h"

#include "net/FavorCalls.h"

void NUV_AddZiXuanReq::init() {
    mainFun = 5;
    slaveFun = 6;
    funUrl = FavorCalls::path("add");
}

std::optional<std::string> NUV_AddZiXuanReq::packageBodyToJsonStringWithVersion(int64_t) {
    return FavorCalls::body(favors, group);
}
