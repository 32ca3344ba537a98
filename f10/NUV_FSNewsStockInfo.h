#pragma once

#include "platform/core/Object.h"

#include <string>

// The stock an information screen is about, all as text. Main thread only.
class NUV_FSNewsStockInfo : public platform::Object {
    APP_OBJECT(NUV_FSNewsStockInfo, platform::Object)

public:
    // A column code; kept with the stock for the screens that carry one.
    std::string funType;
    std::string stockCode;
    // The market id as a number text ("1", "2", ...).
    std::string marketCode;
    // "" when the stock has no name.
    std::string stockName;
    // The code type as a number text ("1", "16", ...).
    std::string stockType;

protected:
    NUV_FSNewsStockInfo() = default;
};
