/*
 * Sends identifier as it stands, unlike the msg-service requests, along with the type, time and
 * count of the query.
 */
#include "net/NUV_MessageContentQueryReq.h"

#include "net/RequestBodies.h"

void NUV_MessageContentQueryReq::init() {
    mainFun = 3;
    slaveFun = 6104;
    funUrl = "alarm/smscontent/";
}

std::optional<std::string> NUV_MessageContentQueryReq::packageBodyToJsonStringWithVersion(int64_t) {
    return RequestBodies::json({{"identifier", identifier}, {"typeCode", typeCode}, {"time", time}, {"num", num}});
}
