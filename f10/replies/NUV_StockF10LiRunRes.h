#pragma once

#include "net/NUV_BaseRes.h"
#include "platform/core/JsonMapper.h"

#include <cstdint>
#include <optional>
#include <string>

// A stock's income statement (6, 6011): one text field per item code of the object "news".
class NUV_StockF10LiRunRes : public NUV_BaseRes {
    APP_OBJECT(NUV_StockF10LiRunRes, NUV_BaseRes)
public:
    std::optional<std::string> yycb;            // "FA01", operating costs
    std::optional<std::string> yysjjfj;         // "FA02", business taxes and surcharges
    std::optional<std::string> xsfy;            // "FA03", selling expenses
    std::optional<std::string> glfy;            // "FA04", administrative expenses
    std::optional<std::string> cwfy;            // "FA05", financial expenses
    std::optional<std::string> zcjzss;          // "FA06", asset impairment losses
    std::optional<std::string> gyjzbdsy;        // "FA07", gains from changes in fair value
    std::optional<std::string> tzsy;            // "FA08", investment income
    std::optional<std::string> dlyqyhhyqydtzsy; // "FA09", investment income from associates and joint ventures
    std::optional<std::string> yylr;            // "FB01", operating profit
    std::optional<std::string> yywsr;           // "FB02", non-operating income
    std::optional<std::string> yywzc;           // "FB03", non-operating expenses
    std::optional<std::string> fldzcczss;       // "FB04", losses on disposal of non-current assets
    std::optional<std::string> lrze;            // "FC01", total profit
    std::optional<std::string> sdsfy;           // "FC02", income tax expense
    std::optional<std::string> jlr;             // "FD01", net profit
    std::optional<std::string> gsymgssyzdjl;    // "FD02", net profit attributable to owners of the parent
    std::optional<std::string> ssgdsy;          // "FD03", minority interests' share of profit
    std::optional<std::string> mgsy;            // earnings per share: no item fills it, FE01 and FE02 carry the figures
                                                // item: the basic and diluted figures below carry it
    std::optional<std::string> jbmgsy;          // "FE01", basic earnings per share
    std::optional<std::string> xsmgsy;          // "FE02", diluted earnings per share

    static const platform::json::Fields<NUV_StockF10LiRunRes>& fields();
    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;

protected:
    NUV_StockF10LiRunRes() = default;
    void init() {}
};
