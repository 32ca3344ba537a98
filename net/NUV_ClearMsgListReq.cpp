/*
 * Packs the type code as it stands, but converts the identifier for the message service each time
 * the body is built.
 */
#include "net/NUV_ClearMsgListReq.h"

#include "net/RequestBodies.h"

void NUV_ClearMsgListReq::init() {
    mainFun = 1000;
    slaveFun = 7007;
    funUrl = "msg-service/clear";
}

std::optional<std::string> NUV_ClearMsgListReq::packageBodyToJsonStringWithVersion(int64_t) {
    return RequestBodies::json(
        {{"identifier", RequestBodies::messageServiceIdentifier(identifier)}, {"typeCode", typeCode}});
}
