#pragma once

#include "platform/core/JsonMapper.h"
#include "platform/core/Object.h"

#include <optional>
#include <string>

// The latest message of one type, as the message service answers it.
class NUV_LastMsgQueryData : public platform::Object {
    APP_OBJECT(NUV_LastMsgQueryData, platform::Object)
public:
    std::optional<std::string> typeCode;
    std::optional<std::string> typeName;
    std::optional<std::string> DataID;
    std::optional<std::string> title;
    std::optional<std::string> time;
    std::optional<std::string> marketid;
    std::optional<std::string> content;
    std::optional<std::string> stock_code;

    static const platform::json::Fields<NUV_LastMsgQueryData>& fields();

protected:
    NUV_LastMsgQueryData() = default;
    void init() {}
};
