#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <optional>
#include <string>

// The customer-service number and service-account code of the init-login reply.
class UQ_InfoAppData : public platform::Object {
    APP_OBJECT(UQ_InfoAppData, platform::Object)
public:
    std::optional<std::string> serviceHotline;
    std::optional<std::string> serviceAccountCode;

    // The key-value form, keyed by the property names.
    platform::Value keyValues() const;

protected:
    UQ_InfoAppData() = default;
};
