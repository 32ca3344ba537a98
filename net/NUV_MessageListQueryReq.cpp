/*
 * Addresses the message-centre list and sends the identifier unchanged as the only key of the
 * body.
 */
#include "net/NUV_MessageListQueryReq.h"

#include "net/RequestBodies.h"

void NUV_MessageListQueryReq::init() {
    mainFun = 3;
    slaveFun = 6103;
    funUrl = "alarm/smslist/";
}

std::optional<std::string> NUV_MessageListQueryReq::packageBodyToJsonStringWithVersion(int64_t) {
    return RequestBodies::json({{"identifier", identifier}});
}
