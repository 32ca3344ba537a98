#pragma once

#include "platform/core/Object.h"

#include <optional>
#include <string>

// One row of the new-share lists. The converted fields always hold a text ("--" for a missing value, the unit
// after a present one); the fields taken as they are stay missing when the service left them out.
class NUV_XGSXListData : public platform::Object {
    APP_OBJECT(NUV_XGSXListData, platform::Object)

public:
    std::optional<std::string> dqjg;    // current price, "元"; the service's key is "dgjg"
    std::optional<std::string> fxjg;    // issue price
    std::optional<std::string> fxrq;    // issue date
    std::optional<std::string> fxzl;    // issue quantity, "股"
    std::optional<std::string> gpdm;    // stock code
    std::optional<std::string> gpmc;    // stock name
    std::optional<std::string> newsID;  // the detail's id
    std::optional<std::string> jysdm;   // exchange: "1" Shenzhen, anything else Shanghai
    std::optional<std::string> sgdm;    // subscription code
    std::optional<std::string> sgdw;    // subscription unit
    std::optional<std::string> sgrq;    // subscription date, "yyyyMMdd"
    std::optional<std::string> sgsx;    // subscription ceiling, "股"
    std::optional<std::string> ssrq;    // listing date
    std::optional<std::string> syl;     // price-earnings ratio
    std::optional<std::string> xgzt;    // the list: "1" open today, "2" listed, "3" awaiting listing, "4" upcoming
    std::optional<std::string> wszql;   // online winning rate, a bare percentage
    std::optional<std::string> zqrq;    // winning-number date
    std::optional<std::string> sssrzdf; // first-day change, a bare percentage
    std::optional<std::string> sszjzdf; // change since listing, a bare percentage
    std::optional<std::string> jksl;    // the winning-announcement date, "yyyyMMdd"
    bool isExpand = false;

protected:
    NUV_XGSXListData() = default;
};
