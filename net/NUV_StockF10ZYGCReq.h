#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// The F10 main business composition of a stock (6, 6005): the file named by the code below funUrl.
class NUV_StockF10ZYGCReq : public NUV_BaseReq {
    APP_OBJECT(NUV_StockF10ZYGCReq, NUV_BaseReq)
public:
    std::string codeString;
    std::optional<std::string> packageParameterWithVersion(int64_t) override;

protected:
    NUV_StockF10ZYGCReq() = default;
    void init();
};
