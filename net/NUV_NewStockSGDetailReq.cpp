/*
 * Puts both init arguments, each URL-encoded, into the query string of funUrl.
 */
#include "net/NUV_NewStockSGDetailReq.h"

#include "net/request_library/NSString+UQNetworking.h"

void NUV_NewStockSGDetailReq::init(const std::string& identifier, const std::string& type) {
    mainFun = 6;
    slaveFun = 6016;
    funUrl =
        "news20/detail?id=" + UQNetworking::encodeUrlSting(identifier) + "&type=" + UQNetworking::encodeUrlSting(type);
}

// The query is already part of funUrl, so there is nothing to add here.
std::optional<std::string> NUV_NewStockSGDetailReq::packageParameterWithVersion(int64_t) { return std::string(); }
