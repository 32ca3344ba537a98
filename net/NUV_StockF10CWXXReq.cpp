/*
 * Gives the address of a stock's cwxx file in two parts: the fixed start in funUrl, the encoded
 * code as parameter.
 */
#include "net/NUV_StockF10CWXXReq.h"

#include "net/request_library/NSString+UQNetworking.h"

void NUV_StockF10CWXXReq::init() {
    mainFun = 6;
    slaveFun = 6010;
    funUrl = "news/f10/cwxx-";
}

std::optional<std::string> NUV_StockF10CWXXReq::packageParameterWithVersion(int64_t) {
    if (codeString.empty()) return std::nullopt;
    return UQNetworking::encodeUrlSting(codeString) + ".json";
}
