#pragma once

#include "platform/core/JsonMapper.h"
#include "platform/core/Object.h"

#include <cstdint>
#include <optional>
#include <string>

// A tag of the collection-view channel editor.
class NUV_TagModel : public platform::Object {
    APP_OBJECT(NUV_TagModel, platform::Object)
public:
    std::optional<std::string> text; // "funName"
    int64_t index = 0;               // "funNum"
    std::optional<std::string> funType;

    static const platform::json::Fields<NUV_TagModel>& fields();

protected:
    NUV_TagModel() = default;
    void init() {}
};
