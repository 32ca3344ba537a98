#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <optional>
#include <string>

// One named server parameter of the init-login reply.
class NUV_ParamData : public platform::Object {
    APP_OBJECT(NUV_ParamData, platform::Object)
public:
    std::optional<std::string> param_name;
    std::optional<std::string> param_value;

    // The key-value form, keyed by the property names.
    platform::Value keyValues() const;

protected:
    NUV_ParamData() = default;
};
