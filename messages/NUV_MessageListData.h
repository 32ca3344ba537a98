#pragma once

#include "platform/core/JsonMapper.h"
#include "platform/core/Object.h"

#include <optional>
#include <string>

// One alert-message type with its latest content and time.
class NUV_MessageListData : public platform::Object {
    APP_OBJECT(NUV_MessageListData, platform::Object)
public:
    std::optional<std::string> content;
    std::optional<std::string> time;
    std::optional<std::string> typeCode;
    std::optional<std::string> typeName;

    static const platform::json::Fields<NUV_MessageListData>& fields();

protected:
    NUV_MessageListData() = default;
    void init() {}
};
