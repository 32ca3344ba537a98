#pragma once

#include "platform/core/JsonMapper.h"
#include "platform/core/Object.h"

#include <optional>
#include <string>

// One price-alert message and the security it is about.
class NUV_MessageContentData : public platform::Object {
    APP_OBJECT(NUV_MessageContentData, platform::Object)
public:
    std::optional<std::string> content;
    std::optional<std::string> time;
    std::optional<std::string> marketId;
    std::optional<std::string> stockCode;
    std::optional<std::string> stockName;
    std::optional<std::string> newsId;

    static const platform::json::Fields<NUV_MessageContentData>& fields();

protected:
    NUV_MessageContentData() = default;
    void init() {}
};
