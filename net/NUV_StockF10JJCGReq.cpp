/*
 * Points to a stock's jjcg file: init fixes the start of the path, and the code supplies the rest
 * when set.
 */
#include "net/NUV_StockF10JJCGReq.h"

#include "net/request_library/NSString+UQNetworking.h"

void NUV_StockF10JJCGReq::init() {
    mainFun = 6;
    slaveFun = 6009;
    funUrl = "news/f10/jjcg-";
}

std::optional<std::string> NUV_StockF10JJCGReq::packageParameterWithVersion(int64_t) {
    if (codeString.empty()) return std::nullopt;
    return UQNetworking::encodeUrlSting(codeString) + ".json";
}
