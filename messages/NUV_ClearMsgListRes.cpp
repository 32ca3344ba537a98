#include "messages/NUV_ClearMsgListRes.h"

#include "foundation/NSArray+UQ_SafeAccess.h"
#include "messages/MessageReplies.h"

APP_REGISTER_CLASS(NUV_ClearMsgListRes);

void NUV_ClearMsgListRes::unpackBodyWithNSData(const platform::Data& body, int16_t) {
    auto reply = MessageReplies::object(body);
    if (!reply) {
        errCode = -1;
        errMsg = std::string();
        return;
    }
    errCode = UQ_SafeAccess::integerValueForKey(*reply, "errCode");
    errMsg = UQ_SafeAccess::stringForKey(*reply, "errMsg");
}
