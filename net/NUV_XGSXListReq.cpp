/*
 * Builds the whole address, query included, at init, which leaves the parameter packer nothing to
 * add.
 */
#include "net/NUV_XGSXListReq.h"

#include "net/request_library/NSString+UQNetworking.h"

void NUV_XGSXListReq::init(int64_t index, int64_t count, const std::string& type) {
    mainFun = 6;
    slaveFun = 6015;
    // Type "a", index 0 and count 20 give "news20/list?req_funType=a&req_sinceId=0&req_count=20".
    funUrl = "news20/list?req_funType=" + UQNetworking::encodeUrlSting(type) + "&req_sinceId=" + std::to_string(index) +
             "&req_count=" + std::to_string(count);
}

void NUV_XGSXListReq::init(int64_t index, int64_t count, const std::string& type, int64_t time) {
    // Must run first, because the time is appended to the address it builds.
    init(index, count, type);
    *funUrl += "&get_time=" + std::to_string(time);
}

std::optional<std::string> NUV_XGSXListReq::packageParameterWithVersion(int64_t) { return std::string(); }
