#pragma once

#include "platform/core/Object.h"

#include <cstdint>
#include <optional>
#include <string>

// A code the code list no longer holds.
class NUV_DelCodeListData : public platform::Object {
    APP_OBJECT(NUV_DelCodeListData, platform::Object)
public:
    std::optional<std::string> sPszCode;
    int16_t nMarketID = 0;

protected:
    NUV_DelCodeListData() = default;
};
