/*
 * Asks for a range of pushed messages: start and num are passed on as given, whereas identifier is
 * first put through messageServiceIdentifier.
 */
#include "net/NUV_MsgServicePushListReq.h"

#include "net/RequestBodies.h"

void NUV_MsgServicePushListReq::init() {
    mainFun = 1000;
    slaveFun = 7003;
    funUrl = "msg-service/get_num_push_sms";
}

std::optional<std::string> NUV_MsgServicePushListReq::packageBodyToJsonStringWithVersion(int64_t) {
    return RequestBodies::json({{"identifier", RequestBodies::messageServiceIdentifier(identifier)},
                                {"typeCode", typeCode},
                                {"start", start},
                                {"num", num}});
}
