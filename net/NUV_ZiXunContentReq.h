/*
 * Declares the request for one news item; titleID must be set before the parameter is packed, or
 * there is none.
 */
#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// The content of one news item (6, 6003): news/content/<id>.json.
class NUV_ZiXunContentReq : public NUV_BaseReq {
    APP_OBJECT(NUV_ZiXunContentReq, NUV_BaseReq)
public:
    std::string titleID;
    std::optional<std::string> packageParameterWithVersion(int64_t) override;

protected:
    NUV_ZiXunContentReq() = default;
    void init();
};
