/*
 * Points to a stock's gdyj file; the code is encoded before ".json" is added, and an empty one
 * gives no parameter.
 */
#include "net/NUV_StockF10GDYJReq.h"

#include "net/request_library/NSString+UQNetworking.h"

void NUV_StockF10GDYJReq::init() {
    mainFun = 6;
    slaveFun = 6008;
    funUrl = "news/f10/gdyj-";
}

std::optional<std::string> NUV_StockF10GDYJReq::packageParameterWithVersion(int64_t) {
    if (codeString.empty()) return std::nullopt;
    return UQNetworking::encodeUrlSting(codeString) + ".json";
}
