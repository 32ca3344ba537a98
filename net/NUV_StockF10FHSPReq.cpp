/*
 * Points to a stock's fhsp file: code "123456" gives the parameter "123456.json", and an empty
 * code gives none.
 */
#include "net/NUV_StockF10FHSPReq.h"

#include "net/request_library/NSString+UQNetworking.h"

void NUV_StockF10FHSPReq::init() {
    mainFun = 6;
    slaveFun = 6006;
    funUrl = "news/f10/fhsp-";
}

std::optional<std::string> NUV_StockF10FHSPReq::packageParameterWithVersion(int64_t) {
    if (codeString.empty()) return std::nullopt;
    return UQNetworking::encodeUrlSting(codeString) + ".json";
}
