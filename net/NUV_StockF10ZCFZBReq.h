#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// The F10 balance sheet of a stock (6, 6012): the file named by the code below funUrl.
class NUV_StockF10ZCFZBReq : public NUV_BaseReq {
    APP_OBJECT(NUV_StockF10ZCFZBReq, NUV_BaseReq)
public:
    std::string sCode;
    std::optional<std::string> packageParameterWithVersion(int64_t) override;

protected:
    NUV_StockF10ZCFZBReq() = default;
    void init();
};
