#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// The F10 shareholder research of a stock (6, 6008): the file named by the code below funUrl.
class NUV_StockF10GDYJReq : public NUV_BaseReq {
    APP_OBJECT(NUV_StockF10GDYJReq, NUV_BaseReq)
public:
    std::string codeString;
    std::optional<std::string> packageParameterWithVersion(int64_t) override;

protected:
    NUV_StockF10GDYJReq() = default;
    void init();
};
