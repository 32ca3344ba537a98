#pragma once

#include "net/NUV_BaseRes.h"
#include "platform/core/JsonMapper.h"

#include <cstdint>
#include <optional>
#include <string>

// A stock's key financial figures (6, 6010), from the object "news".
class NUV_StockF10CWXXRes : public NUV_BaseRes {
    APP_OBJECT(NUV_StockF10CWXXRes, NUV_BaseRes)
public:
    std::optional<std::string> jzrq;    // reporting date
    std::optional<std::string> mgsy;    // earnings per share
    std::optional<std::string> yysr;    // operating revenue
    std::optional<std::string> zysrzzl; // growth of main-business revenue
    std::optional<std::string> yylr;    // operating profit
    std::optional<std::string> tzsy;    // investment income
    std::optional<std::string> jlr;     // net profit
    std::optional<std::string> mgjzc;   // net assets per share
    std::optional<std::string> jzcsyl;  // return on net assets
    std::optional<std::string> zczj;    // total assets
    std::optional<std::string> fzzj;    // total liabilities
    std::optional<std::string> gdqy;    // shareholders' equity
    std::optional<std::string> mgxjl;   // cash flow per share
    std::optional<std::string> jyxjlje; // net cash flow from operations
    std::optional<std::string> tzxjlje; // net cash flow from investing
    std::optional<std::string> czxjlje; // net cash flow from financing

    static const platform::json::Fields<NUV_StockF10CWXXRes>& fields();
    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;

protected:
    NUV_StockF10CWXXRes() = default;
    void init() {}
};
