#include "messages/NUV_MessageListQueryRes.h"

#include "messages/MessageReplies.h"
#include "messages/NUV_MessageListData.h"

APP_REGISTER_CLASS(NUV_MessageListQueryRes);

void NUV_MessageListQueryRes::unpackBodyWithNSData(const platform::Data& body, int16_t) {
    auto reply = MessageReplies::objectWithStatus(body, errCode, errMsg);
    if (!reply) return;
    sms = MessageReplies::records<NUV_MessageListData>(*reply, "sms");
}
