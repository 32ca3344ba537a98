/*
 * Turns the news id into an escaped file name; an empty id gives nullopt, as ".json" alone names
 * no item.
 */
#include "net/NUV_ZiXunContentReq.h"

#include "net/request_library/NSString+UQNetworking.h"

void NUV_ZiXunContentReq::init() {
    mainFun = 6;
    slaveFun = 6003;
    funUrl = "news/content/";
}

std::optional<std::string> NUV_ZiXunContentReq::packageParameterWithVersion(int64_t) {
    if (titleID.empty()) return std::nullopt;
    return UQNetworking::encodeUrlSting(titleID) + ".json";
}
