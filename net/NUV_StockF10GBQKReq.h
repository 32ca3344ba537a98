#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// The F10 share capital of a stock (6, 6007): the file named by the code below funUrl.
class NUV_StockF10GBQKReq : public NUV_BaseReq {
    APP_OBJECT(NUV_StockF10GBQKReq, NUV_BaseReq)
public:
    std::string codeString;
    std::optional<std::string> packageParameterWithVersion(int64_t) override;

protected:
    NUV_StockF10GBQKReq() = default;
    void init();
};
