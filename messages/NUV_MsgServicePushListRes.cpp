#include "messages/NUV_MsgServicePushListRes.h"

#include "foundation/NSArray+UQ_SafeAccess.h"
#include "messages/MessageReplies.h"
#include "messages/NUV_MsgServicePushListData.h"

APP_REGISTER_CLASS(NUV_MsgServicePushListRes);

void NUV_MsgServicePushListRes::unpackBodyWithNSData(const platform::Data& body, int16_t) {
    auto reply = MessageReplies::objectWithStatus(body, errCode, errMsg);
    if (!reply) return;
    total_num = UQ_SafeAccess::stringForKey(*reply, "total_num");
    current_num = UQ_SafeAccess::stringForKey(*reply, "current_num");
    sms = MessageReplies::records<NUV_MsgServicePushListData>(*reply, "sms");
}
