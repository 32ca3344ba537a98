#pragma once

#include "platform/core/JsonMapper.h"
#include "platform/core/Object.h"

#include <cstdint>
#include <optional>
#include <string>

// A page of the outside feed's list, newest first.
class TavGAOTimeRequestParam : public platform::Object {
    APP_OBJECT(TavGAOTimeRequestParam, platform::Object)
public:
    uint32_t pageID = 1;                                      // "page"
    uint32_t pageCount = 30;                                  // "rows"
    std::optional<std::string> auditType = std::string("12"); // "audittype"
    std::optional<std::string> sortID = std::string("FSRQ");  // "sort"
    std::optional<std::string> orderID = std::string("desc"); // "order"

    static const platform::json::Fields<TavGAOTimeRequestParam>& fields();

protected:
    TavGAOTimeRequestParam() = default;
    void init() {}
};
