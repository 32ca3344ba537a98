#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// The detail of one new-share news item (6, 6016); the identifier and type travel in funUrl.
class NUV_NewStockSGDetailReq : public NUV_BaseReq {
    APP_OBJECT(NUV_NewStockSGDetailReq, NUV_BaseReq)
public:
    std::optional<std::string> packageParameterWithVersion(int64_t) override;

protected:
    NUV_NewStockSGDetailReq() = default;
    void init(const std::string& identifier, const std::string& type);
};
