#include "messages/NUV_ClearMsgListRes.h"

#include "messages/MessageReplies.h"

APP_REGISTER_CLASS(NUV_ClearMsgListRes);

void NUV_ClearMsgListRes::unpackBodyWithNSData(const platform::Data& body, int16_t) {
    MessageReplies::objectWithStatus(body, errCode, errMsg);
}
