#include "messages/NUV_MsgServicePushCountRes.h"

#include "messages/MessageReplies.h"
#include "messages/NUV_MsgServicePushCountData.h"

APP_REGISTER_CLASS(NUV_MsgServicePushCountRes);

void NUV_MsgServicePushCountRes::unpackBodyWithNSData(const platform::Data& body, int16_t) {
    auto reply = MessageReplies::objectWithStatus(body, errCode, errMsg);
    if (!reply) return;
    sms = MessageReplies::records<NUV_MsgServicePushCountData>(*reply, "sms");
}
