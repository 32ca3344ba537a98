/*
 * Asks for last messages; identifier goes through messageServiceIdentifier first, and
 * tradeidentifier is sent under the key tradeIdentifier, with a capital I.
 */
#include "net/NUV_LastMsgQueryReq.h"

#include "net/RequestBodies.h"

void NUV_LastMsgQueryReq::init() {
    mainFun = 1000;
    slaveFun = 7002;
    funUrl = "msg-service/get_last_msg";
}

std::optional<std::string> NUV_LastMsgQueryReq::packageBodyToJsonStringWithVersion(int64_t) {
    return RequestBodies::json({{"typeCode", typeCode},
                                {"identifier", RequestBodies::messageServiceIdentifier(identifier)},
                                {"tradeIdentifier", tradeidentifier}});
}
