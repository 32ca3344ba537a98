#include "messages/NUV_WarnorderCleanRes.h"

#include "foundation/NSArray+UQ_SafeAccess.h"
#include "messages/MessageReplies.h"

APP_REGISTER_CLASS(NUV_WarnorderCleanRes);

void NUV_WarnorderCleanRes::unpackBodyWithNSData(const platform::Data& body, int16_t) {
    auto reply = MessageReplies::object(body);
    if (!reply) {
        errCode = platform::Value(-1);
        errMsg = std::string();
        return;
    }
    if (const platform::Value* code = reply->find("errCode")) errCode = *code;
    errMsg = UQ_SafeAccess::stringForKey(*reply, "errMsg");
}
