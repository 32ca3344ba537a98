#include "messages/NUV_MessageContentQueryRes.h"

#include "messages/MessageReplies.h"
#include "messages/NUV_MessageContentData.h"

APP_REGISTER_CLASS(NUV_MessageContentQueryRes);

void NUV_MessageContentQueryRes::unpackBodyWithNSData(const platform::Data& body, int16_t) {
    auto reply = MessageReplies::objectWithStatus(body, errCode, errMsg);
    if (!reply) return;
    sms = MessageReplies::records<NUV_MessageContentData>(*reply, "sms");
}
