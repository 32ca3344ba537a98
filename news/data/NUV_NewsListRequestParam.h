#pragma once

#include "platform/core/JsonMapper.h"
#include "platform/core/Object.h"

#include <optional>
#include <string>

// What a list screen asks for: a column's page (by page number), sent under the properties' own names.
class NUV_NewsListRequestParam : public platform::Object {
    APP_OBJECT(NUV_NewsListRequestParam, platform::Object)
public:
    std::optional<std::string> req_funType;
    // The page number as text; unset when only the stored first page is wanted.
    std::optional<std::string> req_sinceId;
    std::optional<std::string> req_count = std::string("20");
    std::optional<std::string> req_stockCode;
    std::optional<std::string> msgtype;
    // The function type the rows are stored and read under; req_funType when empty.
    std::optional<std::string> databaseFunctionType;

    // databaseFunctionType when set, else req_funType.
    std::string storageFunctionType() const;

    static const platform::json::Fields<NUV_NewsListRequestParam>& fields();

protected:
    NUV_NewsListRequestParam() = default;
    void init() {}
};
