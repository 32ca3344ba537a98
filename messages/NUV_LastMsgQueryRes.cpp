#include "messages/NUV_LastMsgQueryRes.h"

#include "messages/MessageReplies.h"
#include "messages/NUV_LastMsgQueryData.h"

APP_REGISTER_CLASS(NUV_LastMsgQueryRes);

void NUV_LastMsgQueryRes::unpackBodyWithNSData(const platform::Data& body, int16_t) {
    auto reply = MessageReplies::objectWithStatus(body, errCode, errMsg);
    if (!reply) return;
    sms = MessageReplies::records<NUV_LastMsgQueryData>(*reply, "sms");
}
