/*
 * Points to a stock's lrb file; the code comes from sCode, and an empty one gives no parameter.
 */
#include "net/NUV_StockF10LiRunReq.h"

#include "net/request_library/NSString+UQNetworking.h"

void NUV_StockF10LiRunReq::init() {
    mainFun = 6;
    slaveFun = 6011;
    funUrl = "news/f10/lrb-";
}

std::optional<std::string> NUV_StockF10LiRunReq::packageParameterWithVersion(int64_t) {
    if (sCode.empty()) return std::nullopt;
    return UQNetworking::encodeUrlSting(sCode) + ".json";
}
