#pragma once

#include "platform/core/JsonMapper.h"
#include "platform/core/Object.h"

#include <optional>
#include <string>

// One item of the outside feed; also the item's key in the store and the collection.
class TavGAONewsDetailRequestParam : public platform::Object {
    APP_OBJECT(TavGAONewsDetailRequestParam, platform::Object)
public:
    std::optional<std::string> newsID;                             // "id"
    std::optional<std::string> funType = std::string("tavGAO_01"); // "funType"

    static const platform::json::Fields<TavGAONewsDetailRequestParam>& fields();

protected:
    TavGAONewsDetailRequestParam() = default;
    void init() {}
};
