/*
 * Asks how many messages of typeCode were pushed for an identifier, which goes through
 * messageServiceIdentifier before it enters the body.
 */
#include "net/NUV_MsgServicePushCountReq.h"

#include "net/RequestBodies.h"

void NUV_MsgServicePushCountReq::init() {
    mainFun = 1000;
    slaveFun = 7004;
    funUrl = "msg-service/get_count_push_sms";
}

std::optional<std::string> NUV_MsgServicePushCountReq::packageBodyToJsonStringWithVersion(int64_t) {
    return RequestBodies::json(
        {{"identifier", RequestBodies::messageServiceIdentifier(identifier)}, {"typeCode", typeCode}});
}
