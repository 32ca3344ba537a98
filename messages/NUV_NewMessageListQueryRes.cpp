#include "messages/NUV_NewMessageListQueryRes.h"

#include "messages/MessageReplies.h"
#include "messages/NUV_NewMessageListData.h"

APP_REGISTER_CLASS(NUV_NewMessageListQueryRes);

void NUV_NewMessageListQueryRes::unpackBodyWithNSData(const platform::Data& body, int16_t) {
    auto reply = MessageReplies::object(body);
    if (!reply) {
        errCode = -1;
        errMsg = std::string();
        return;
    }
    sms = MessageReplies::records<NUV_NewMessageListData>(*reply, "news");
}
