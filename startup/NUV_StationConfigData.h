#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <optional>
#include <string>

// Station-choice parameters of the init-login reply; each set only when the reply sent it.
class NUV_StationConfigData : public platform::Object {
    APP_OBJECT(NUV_StationConfigData, platform::Object)
public:
    std::optional<std::string> stationCount;
    std::optional<std::string> stationLoadRange;
    std::optional<std::string> speedLoadRate;

    // The key-value form, keyed by the property names.
    platform::Value keyValues() const;

protected:
    NUV_StationConfigData() = default;
};
