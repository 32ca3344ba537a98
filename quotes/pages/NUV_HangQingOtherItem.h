#pragma once

#include "platform/core/Object.h"

#include <cstdint>
#include <optional>
#include <string>

// One entry of a market function grid: its name, market, product type and function key.
class NUV_HangQingOtherItem : public platform::Object {
    APP_OBJECT(NUV_HangQingOtherItem, platform::Object)

public:
    std::optional<std::string> name;
    int64_t marketCode = 0;
    int64_t productType = 0;
    std::optional<std::string> funKey;

protected:
    NUV_HangQingOtherItem() = default;

    void init() {}
    // initWithName:marketCode:productType:funcationKey:
    void init(const std::optional<std::string>& itemName, int64_t market, int64_t type,
              const std::optional<std::string>& functionKey) {
        name = itemName;
        marketCode = market;
        productType = type;
        funKey = functionKey;
    }
};
