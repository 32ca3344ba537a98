/*
 * Points to a stock's gsgk file; codeString is read when the parameter is packed, so it can be set
 * after init.
 */
#include "net/NUV_StockF10GSGKReq.h"

#include "net/request_library/NSString+UQNetworking.h"

void NUV_StockF10GSGKReq::init() {
    mainFun = 6;
    slaveFun = 6004;
    funUrl = "news/f10/gsgk-";
}

std::optional<std::string> NUV_StockF10GSGKReq::packageParameterWithVersion(int64_t) {
    if (codeString.empty()) return std::nullopt;
    return UQNetworking::encodeUrlSting(codeString) + ".json";
}
