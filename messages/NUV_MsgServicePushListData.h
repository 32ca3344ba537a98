#pragma once

#include "platform/core/JsonMapper.h"
#include "platform/core/Object.h"

#include <optional>
#include <string>

// One message of a type's list; shownTime is ours, never in the reply, and starts empty.
class NUV_MsgServicePushListData : public platform::Object {
    APP_OBJECT(NUV_MsgServicePushListData, platform::Object)
public:
    std::optional<std::string> typeCode;
    std::optional<std::string> typeName;
    std::optional<std::string> DataID;
    std::optional<std::string> title;
    std::optional<std::string> time;
    std::optional<std::string> marketid;
    std::optional<std::string> content;
    std::optional<std::string> stock_code;
    std::optional<std::string> url;
    std::optional<std::string> shownTime = std::string();

    static const platform::json::Fields<NUV_MsgServicePushListData>& fields();

protected:
    NUV_MsgServicePushListData() = default;
    void init() {}
};
