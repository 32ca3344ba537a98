#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// The F10 cash-flow statement of a stock (6, 6013): the file named by the code below funUrl.
class NUV_StockF10XJLLBReq : public NUV_BaseReq {
    APP_OBJECT(NUV_StockF10XJLLBReq, NUV_BaseReq)
public:
    std::string sCode;
    std::optional<std::string> packageParameterWithVersion(int64_t) override;

protected:
    NUV_StockF10XJLLBReq() = default;
    void init();
};
