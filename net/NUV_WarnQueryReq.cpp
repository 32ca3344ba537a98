/*
 * Writes the identifier with its type, the order id and the service id into a JSON body for a
 * fixed path; empty texts are passed on unchanged.
 */
#include "net/NUV_WarnQueryReq.h"

#include "net/RequestBodies.h"

void NUV_WarnQueryReq::init() {
    mainFun = 3;
    slaveFun = 6101;
    funUrl = "alarm/query/";
}

std::optional<std::string> NUV_WarnQueryReq::packageBodyToJsonStringWithVersion(int64_t) {
    return RequestBodies::json({{"identifierType", identifierType},
                                {"identifier", identifier},
                                {"orderId", orderId},
                                {"serviceId", serviceId}});
}
