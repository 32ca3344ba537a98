/*
 * Turns codeString into an escaped ".json" file name, and returns nullopt for an empty code rather
 * than a bare ".json".
 */
#include "net/NUV_StockF10ZYGCReq.h"

#include "net/request_library/NSString+UQNetworking.h"

void NUV_StockF10ZYGCReq::init() {
    mainFun = 6;
    slaveFun = 6005;
    funUrl = "news/f10/zygc-";
}

std::optional<std::string> NUV_StockF10ZYGCReq::packageParameterWithVersion(int64_t) {
    if (codeString.empty()) return std::nullopt;
    return UQNetworking::encodeUrlSting(codeString) + ".json";
}
