/*
 * Holds one expiry month as two optional JSON values, filled by NUV_GGQQT_StockData from the
 * entries of an underlying's date list.
 */
#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <optional>
#include <string>

// One expiry month of an option underlying.
class NUV_GGQQBDZQData : public platform::Object {
    APP_OBJECT(NUV_GGQQBDZQData, platform::Object)
public:
    std::optional<platform::Value> nExpireDate;
    std::optional<platform::Value> nSurplusDays;

protected:
    NUV_GGQQBDZQData() = default;
};
