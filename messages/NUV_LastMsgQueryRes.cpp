#include "messages/NUV_LastMsgQueryRes.h"

#include "foundation/NSArray+UQ_SafeAccess.h"
#include "messages/MessageReplies.h"
#include "messages/NUV_LastMsgQueryData.h"

APP_REGISTER_CLASS(NUV_LastMsgQueryRes);

void NUV_LastMsgQueryRes::unpackBodyWithNSData(const platform::Data& body, int16_t) {
    auto reply = MessageReplies::object(body);
    if (!reply) {
        errCode = -1;
        errMsg = std::string();
        return;
    }
    errCode = UQ_SafeAccess::integerValueForKey(*reply, "errCode");
    errMsg = UQ_SafeAccess::stringForKey(*reply, "errMsg");
    sms = MessageReplies::records<NUV_LastMsgQueryData>(*reply, "sms");
}
