#include "messages/NUV_WarnOrderRes.h"

#include "foundation/NSArray+UQ_SafeAccess.h"
#include "messages/MessageReplies.h"
#include "net/NUV_WarnOrderData.h"

APP_REGISTER_CLASS(NUV_WarnOrderRes);

void NUV_WarnOrderRes::unpackBodyWithNSData(const platform::Data& body, int16_t) {
    auto reply = MessageReplies::object(body);
    if (!reply) {
        errCode = platform::Value(-1);
        errMsg = std::string();
        return;
    }
    if (const platform::Value* code = reply->find("errCode")) errCode = *code;
    errMsg = UQ_SafeAccess::stringForKey(*reply, "errMsg");
    const platform::Value* orders = UQ_SafeAccess::arrayForKey(*reply, "order");
    if (!orders) return;
    std::vector<std::shared_ptr<NUV_WarnOrderData>> list;
    for (size_t i = 0; i < orders->size(); ++i) {
        const platform::Value* o = UQ_SafeAccess::dictionaryAtIndex(*orders, i);
        if (!o) continue;
        auto data = NUV_WarnOrderData::create();
        data->orderId = UQ_SafeAccess::stringForKey(*o, "orderId");
        list.push_back(std::move(data));
    }
    if (!list.empty()) order = std::move(list);
}
