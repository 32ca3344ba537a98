#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <optional>
#include <string>

// Beta and release version numbers the init-login reply announces.
class NUV_VersionNumData : public platform::Object {
    APP_OBJECT(NUV_VersionNumData, platform::Object)
public:
    std::optional<std::string> betaVersionNo;
    std::optional<std::string> onlineVersionNo;

    // The key-value form, keyed by the property names.
    platform::Value keyValues() const;

protected:
    NUV_VersionNumData() = default;
};
