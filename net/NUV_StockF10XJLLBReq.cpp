/*
 * Names the stock's file by its escaped code plus ".json"; an empty code gives nullopt, since
 * ".json" alone names no stock.
 */
#include "net/NUV_StockF10XJLLBReq.h"

#include "net/request_library/NSString+UQNetworking.h"

void NUV_StockF10XJLLBReq::init() {
    mainFun = 6;
    slaveFun = 6013;
    funUrl = "news/f10/xjll-";
}

std::optional<std::string> NUV_StockF10XJLLBReq::packageParameterWithVersion(int64_t) {
    if (sCode.empty()) return std::nullopt;
    return UQNetworking::encodeUrlSting(sCode) + ".json";
}
