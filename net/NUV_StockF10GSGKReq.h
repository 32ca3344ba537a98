#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// The F10 company profile of a stock (6, 6004): the file named by the code below funUrl.
class NUV_StockF10GSGKReq : public NUV_BaseReq {
    APP_OBJECT(NUV_StockF10GSGKReq, NUV_BaseReq)
public:
    std::string codeString;
    std::optional<std::string> packageParameterWithVersion(int64_t) override;

protected:
    NUV_StockF10GSGKReq() = default;
    void init();
};
