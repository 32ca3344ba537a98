#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// The F10 dividends and placings of a stock (6, 6006): the file named by the code below funUrl.
class NUV_StockF10FHSPReq : public NUV_BaseReq {
    APP_OBJECT(NUV_StockF10FHSPReq, NUV_BaseReq)
public:
    std::string codeString;
    std::optional<std::string> packageParameterWithVersion(int64_t) override;

protected:
    NUV_StockF10FHSPReq() = default;
    void init();
};
