#pragma once

#include "platform/core/JsonMapper.h"
#include "platform/core/Object.h"

#include <optional>
#include <string>

// The investment calendar's parameter; its type is also the stored rows' function type.
class NUV_NewsListRequestParamTZRL : public platform::Object {
    APP_OBJECT(NUV_NewsListRequestParamTZRL, platform::Object)
public:
    std::optional<std::string> type;
    std::optional<std::string> newsID; // sent as "id"

    static const platform::json::Fields<NUV_NewsListRequestParamTZRL>& fields();

protected:
    NUV_NewsListRequestParamTZRL() = default;
    void init() {}
};
