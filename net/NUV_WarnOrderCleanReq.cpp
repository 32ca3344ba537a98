/*
 * Sends identifier, type and time as JSON texts to a fixed path, passing empty ones on unchanged.
 */
#include "net/NUV_WarnOrderCleanReq.h"

#include "net/RequestBodies.h"

void NUV_WarnOrderCleanReq::init() {
    mainFun = 3;
    slaveFun = 6015;
    funUrl = "alarm/clear/";
}

std::optional<std::string> NUV_WarnOrderCleanReq::packageBodyToJsonStringWithVersion(int64_t) {
    return RequestBodies::json({{"identifier", identifier}, {"typeCode", typeCode}, {"time", time}});
}
