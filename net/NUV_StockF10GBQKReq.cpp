/*
 * Points to a stock's gbqk file; without a code there is no parameter, rather than a bare ".json".
 */
#include "net/NUV_StockF10GBQKReq.h"

#include "net/request_library/NSString+UQNetworking.h"

void NUV_StockF10GBQKReq::init() {
    mainFun = 6;
    slaveFun = 6007;
    funUrl = "news/f10/gbqk-";
}

std::optional<std::string> NUV_StockF10GBQKReq::packageParameterWithVersion(int64_t) {
    if (codeString.empty()) return std::nullopt;
    return UQNetworking::encodeUrlSting(codeString) + ".json";
}
