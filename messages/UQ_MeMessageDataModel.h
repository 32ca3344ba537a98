#pragma once

#include "platform/core/JsonMapper.h"
#include "platform/core/Object.h"

#include <optional>
#include <string>

// A message of the centre as the JSON-to-model mapper reads it.
class UQ_MeMessageDataModel : public platform::Object {
    APP_OBJECT(UQ_MeMessageDataModel, platform::Object)
public:
    std::optional<std::string> content;
    std::optional<std::string> time;
    std::optional<std::string> title;
    std::optional<std::string> url;

    static const platform::json::Fields<UQ_MeMessageDataModel>& fields();

protected:
    UQ_MeMessageDataModel() = default;
    void init() {}
};
