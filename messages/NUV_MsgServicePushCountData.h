#pragma once

#include "platform/core/JsonMapper.h"
#include "platform/core/Object.h"

#include <optional>
#include <string>

// The number of messages of one type on the message service.
class NUV_MsgServicePushCountData : public platform::Object {
    APP_OBJECT(NUV_MsgServicePushCountData, platform::Object)
public:
    std::optional<std::string> typeCode;
    std::optional<std::string> typeName;
    std::optional<std::string> total_num;

    static const platform::json::Fields<NUV_MsgServicePushCountData>& fields();

protected:
    NUV_MsgServicePushCountData() = default;
    void init() {}
};
