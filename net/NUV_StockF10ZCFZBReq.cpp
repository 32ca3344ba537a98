/*
 * Builds the file name from the escaped stock code at packing time; with no code there is no name,
 * hence nullopt.
 */
#include "net/NUV_StockF10ZCFZBReq.h"

#include "net/request_library/NSString+UQNetworking.h"

void NUV_StockF10ZCFZBReq::init() {
    mainFun = 6;
    slaveFun = 6012;
    funUrl = "news/f10/zcfzb-";
}

std::optional<std::string> NUV_StockF10ZCFZBReq::packageParameterWithVersion(int64_t) {
    if (sCode.empty()) return std::nullopt;
    return UQNetworking::encodeUrlSting(sCode) + ".json";
}
