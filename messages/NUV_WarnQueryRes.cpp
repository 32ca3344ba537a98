#include "messages/NUV_WarnQueryRes.h"

#include "foundation/NSArray+UQ_SafeAccess.h"
#include "messages/MessageReplies.h"
#include "net/NUV_WarnOrderData.h"

APP_REGISTER_CLASS(NUV_WarnQueryRes);

void NUV_WarnQueryRes::unpackBodyWithNSData(const platform::Data& body, int16_t) {
    auto reply = MessageReplies::objectWithStatus(body, errCode, errMsg);
    if (!reply) return;
    const platform::Value* orders = UQ_SafeAccess::arrayForKey(*reply, "order");
    if (!orders) return;
    for (size_t i = 0; i < orders->size(); ++i) {
        const platform::Value* o = UQ_SafeAccess::dictionaryAtIndex(*orders, i);
        if (!o) continue;
        auto data = NUV_WarnOrderData::create();
        data->orderId = UQ_SafeAccess::stringForKey(*o, "orderId");
        data->serviceId = UQ_SafeAccess::stringForKey(*o, "serviceId");
        data->marketId = UQ_SafeAccess::stringForKey(*o, "marketId");
        data->productType = UQ_SafeAccess::stringForKey(*o, "productType");
        data->stockCode = UQ_SafeAccess::stringForKey(*o, "stockCode");
        data->stockName = UQ_SafeAccess::stringForKey(*o, "stockName");
        data->price = UQ_SafeAccess::stringForKey(*o, "price");
        data->up = UQ_SafeAccess::stringForKey(*o, "up");
        order.push_back(std::move(data));
    }
}
