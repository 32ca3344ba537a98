#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <optional>
#include <string>

// A stock of the init-login reply put into an empty watch-list at the first open.
class NUV_DefaultStockData : public platform::Object {
    APP_OBJECT(NUV_DefaultStockData, platform::Object)
public:
    std::optional<std::string> appsId;
    std::optional<std::string> stock_code;
    std::optional<std::string> group;
    std::optional<std::string> market_code;

    // The key-value form, keyed by the property names.
    platform::Value keyValues() const;

protected:
    NUV_DefaultStockData() = default;
};
