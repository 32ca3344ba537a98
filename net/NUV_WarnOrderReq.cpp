/*
 * Converts the alert conditions into a JSON array and sends it as "order", beside the identifier,
 * push id and app type that apply to the whole batch.
 */
#include "net/NUV_WarnOrderReq.h"

#include "net/RequestBodies.h"

void NUV_WarnOrderReq::init() {
    mainFun = 3;
    slaveFun = 6100;
    funUrl = "alarm/order/";
}

std::optional<std::string> NUV_WarnOrderReq::packageBodyToJsonStringWithVersion(int64_t) {
    platform::ValueArray conditions;
    for (const auto& condition : order) {
        // Null entries are dropped, so the array can be shorter than order, or empty.
        if (!condition) continue;
        auto object = platform::Value::dictionary();
        // Only the first entry spells out its type: the loop deduces the element type from it, and
        // the bare braces after it could not supply one.
        for (const auto& [key, field] :
             {std::pair<const char*, const std::optional<std::string>*>{"orderId", &condition->orderId},
              {"orderType", &condition->orderType},
              {"serviceId", &condition->serviceId},
              {"marketId", &condition->marketId},
              {"productType", &condition->productType},
              {"stockCode", &condition->stockCode},
              {"stockName", &condition->stockName},
              {"price", &condition->price},
              {"up", &condition->up}}) {
            // The first star reaches the optional, the second its text. A field set to the empty
            // text is still sent.
            if (*field) object.set(key, **field);
        }
        conditions.push_back(std::move(object));
    }
    return RequestBodies::json({{"identifierType", identifierType},
                                {"identifier", identifier},
                                {"pushId", pushId},
                                {"appType", appType},
                                {"order", platform::Value(std::move(conditions))}});
}
