#pragma once

#include "net/NUV_BaseRes.h"
#include "platform/core/JsonMapper.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// One share of the IPO file as the daily notice and the home tip read it; every field as the file sends it.
class NUV_newStockTitArr : public platform::Object {
    APP_OBJECT(NUV_newStockTitArr, platform::Object)
public:
    std::optional<std::string> fxjg;   // issue price
    std::optional<std::string> fxrq;   // issue date, "yyyyMMdd"
    std::optional<std::string> fxsyl;  // issue price-earnings ratio
    std::optional<std::string> jysdm;  // exchange code
    std::optional<std::string> sgdm;   // subscription code
    std::optional<std::string> sgxe;   // subscription limit
    std::optional<std::string> wsfxsl; // online issue quantity
    std::optional<std::string> zfxsl;  // total issue quantity
    std::optional<std::string> zjjdrq; // day the subscription funds are released
    std::optional<std::string> zqdm;   // security code
    std::optional<std::string> zqgbrq; // day the winning numbers are published
    std::optional<std::string> zqmc;   // security name

    static const platform::json::Fields<NUV_newStockTitArr>& fields();

protected:
    NUV_newStockTitArr() = default;
    void init() {}
};

// Today's new shares from the IPO file (6, 6014). Counts as successful only with code "0"; a body that is no JSON
// object gives the code "(null)" and nothing else.
class NUV_newStockTitRes : public NUV_BaseRes {
    APP_OBJECT(NUV_newStockTitRes, NUV_BaseRes)
public:
    // "code" as "%@" prints it: the number 0 and the text "0" both "0"; "(null)" when missing or null.
    std::string code;
    std::optional<std::string> message;
    // One row per object of "stock", in order; unset when "stock" is no list or an empty one.
    std::optional<std::vector<std::shared_ptr<NUV_newStockTitArr>>> stockArr;

    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;

protected:
    NUV_newStockTitRes() = default;
    void init() {}
};
