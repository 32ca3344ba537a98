#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// The F10 fund holdings of a stock (6, 6009): the file named by the code below funUrl.
class NUV_StockF10JJCGReq : public NUV_BaseReq {
    APP_OBJECT(NUV_StockF10JJCGReq, NUV_BaseReq)
public:
    std::string codeString;
    std::optional<std::string> packageParameterWithVersion(int64_t) override;

protected:
    NUV_StockF10JJCGReq() = default;
    void init();
};
