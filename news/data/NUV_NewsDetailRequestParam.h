#pragma once

#include "platform/core/JsonMapper.h"
#include "platform/core/Object.h"

#include <optional>
#include <string>

// One item's key (news id, function type) for the detail, topic and collection operations.
class NUV_NewsDetailRequestParam : public platform::Object {
    APP_OBJECT(NUV_NewsDetailRequestParam, platform::Object)
public:
    std::optional<std::string> type;
    std::optional<std::string> newsID; // sent as "id"
    std::optional<std::string> topic;
    std::optional<std::string> funtionType;

    static const platform::json::Fields<NUV_NewsDetailRequestParam>& fields();

protected:
    NUV_NewsDetailRequestParam() = default;
    void init() {}
};
