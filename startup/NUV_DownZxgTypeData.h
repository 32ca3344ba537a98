#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <optional>
#include <string>

// The watch-list synchronisation type the init-login reply sets.
class NUV_DownZxgTypeData : public platform::Object {
    APP_OBJECT(NUV_DownZxgTypeData, platform::Object)
public:
    std::optional<std::string> appsId;
    std::optional<std::string> type;

    // The key-value form, keyed by the property names.
    platform::Value keyValues() const;

protected:
    NUV_DownZxgTypeData() = default;
};
