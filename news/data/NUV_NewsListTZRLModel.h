#pragma once

#include "platform/core/JsonMapper.h"
#include "platform/core/Object.h"

#include <optional>
#include <string>

// One item of the investment calendar; stored under its "id".
class NUV_NewsListTZRLModel : public platform::Object {
    APP_OBJECT(NUV_NewsListTZRLModel, platform::Object)
public:
    std::optional<std::string> newsId; // JSON "id"
    std::optional<std::string> date;
    std::optional<std::string> title;
    std::optional<std::string> field;
    std::optional<std::string> stocks; // JSON "stock"

    static const platform::json::Fields<NUV_NewsListTZRLModel>& fields();

protected:
    NUV_NewsListTZRLModel() = default;
    void init() {}
};
