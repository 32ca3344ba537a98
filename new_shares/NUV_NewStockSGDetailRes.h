#pragma once

#include "net/NUV_BaseRes.h"

#include <string>

// One new share's subscription detail (6, 6016), from the top-level object of the answer. Every field is filled
// even from an unreadable body: "--" (with its unit after a present value), and "" for idField and jysdm.
class NUV_NewStockSGDetailRes : public NUV_BaseRes {
    APP_OBJECT(NUV_NewStockSGDetailRes, NUV_BaseRes)
public:
    std::string dgsgsz;  // market value for a full subscription, "元"
    std::string dqjg;    // current price, "元"
    std::string fxjg;    // issue price, "元"
    std::string fxlx;    // issue type
    std::string fxrq;    // issue date
    std::string fxzl;    // issue quantity
    std::string gpdm;    // stock code
    std::string gpmc;    // stock name
    std::string gsjj;    // company profile
    std::string idField; // record id ("id")
    std::string jksl;    // winning-announcement date, "yyyyMMdd"
    std::string jysdm;   // exchange code
    std::string sgdm;    // subscription code
    std::string sgdw;    // subscription unit
    std::string sgjg;    // subscription price, "元"
    std::string sgrq;    // subscription date
    std::string sgsx;    // subscription ceiling
    std::string sgxx;    // subscription floor, "股"
    std::string sgzjsx;  // subscription funds ceiling, "元"
    std::string sshy;    // industry
    std::string ssrq;    // listing date
    std::string sssrzdf; // first-day change
    std::string sszjzdf; // change since listing
    std::string syl;     // price-earnings ratio, "倍"
    std::string wszql;   // online winning rate, a bare percentage
    std::string xgzt;    // the list state
    std::string zqrq;    // winning-number date
    std::string wsfxsl;  // online issue quantity
    std::string zqqk;    // winning numbers, lines separated by CR LF

    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;

protected:
    NUV_NewStockSGDetailRes() = default;
    void init() {}
};
