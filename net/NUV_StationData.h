#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <optional>
#include <string>
#include <vector>

// One station as the init-login reply lists it ("station" entries): address, HTTP port, name, HTTPS port and
// the site codes it serves.
class NUV_StationData : public platform::Object {
    APP_OBJECT(NUV_StationData, platform::Object)
public:
    std::string stationIp;
    std::string stationPort;
    std::string stationName;
    std::string stationHttpsPort;
    std::optional<std::vector<std::string>> modulelist; // none: the reply sent no list

    // The key-value form kept in "app-init-config.json": the properties that hold a value, by name.
    platform::Value keyValues() const;

protected:
    NUV_StationData() = default;
};
