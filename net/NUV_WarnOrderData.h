#pragma once

#include "platform/core/Object.h"

#include <optional>
#include <string>

// One price-alert condition as the alert service keeps it; a field without a value is left out when sent.
class NUV_WarnOrderData : public platform::Object {
    APP_OBJECT(NUV_WarnOrderData, platform::Object)
public:
    std::optional<std::string> orderId;
    std::optional<std::string> orderType;
    std::optional<std::string> serviceId; // "8201" price level, "8202" change ratio, "8207"
    std::optional<std::string> marketId;
    std::optional<std::string> productType; // "2" an index
    std::optional<std::string> stockCode;
    std::optional<std::string> stockName;
    std::optional<std::string> price; // a price, or a ratio as a fraction
    std::optional<std::string> up;    // "1" a rise to the level, "2" a fall

protected:
    NUV_WarnOrderData() = default;
    void init() {}
};
