#pragma once

#include "net/NUV_BaseRes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// One new share of the IPO file, every field as the service sends it ("" when missing).
class NUV_XinGuZiXunData : public platform::Object {
    APP_OBJECT(NUV_XinGuZiXunData, platform::Object)
public:
    std::string jysdm;  // exchange code
    std::string zqdm;   // security code
    std::string zqmc;   // security name
    std::string sgdm;   // subscription code
    std::string fxrq;   // issue date, "yyyyMMdd"
    std::string zfxsl;  // total issue quantity
    std::string fxjg;   // issue price
    std::string sgxe;   // subscription limit
    std::string zqgbrq; // day the winning numbers are published
    std::string wsfxsl; // online issue quantity
    std::string fxsyl;  // issue price-earnings ratio
    std::string zjjdrq; // day the subscription funds are released

protected:
    NUV_XinGuZiXunData() = default;
    void init() {}
};

// The IPO file as the new-share news column reads it (6, 6002): one row per element of "stock", in the answer's
// order; no rows at all (not an empty list) when "stock" is missing, empty or not a list.
class NUV_XinGuZiXunRes : public NUV_BaseRes {
    APP_OBJECT(NUV_XinGuZiXunRes, NUV_BaseRes)
public:
    std::optional<std::string> code;
    std::optional<std::string> message;
    std::optional<std::vector<std::shared_ptr<NUV_XinGuZiXunData>>> stockArray;

    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;

protected:
    NUV_XinGuZiXunRes() = default;
    void init() {}
};
