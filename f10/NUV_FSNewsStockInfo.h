#pragma once

#include "platform/core/Object.h"

#include <functional>
#include <string>

// The stock the information block is about, all as text. Main thread only.
class NUV_FSNewsStockInfo : public platform::Object {
    APP_OBJECT(NUV_FSNewsStockInfo, platform::Object)

public:
    const std::string& stockName() const { return stockName_; }
    // Also tells the block that shows the name.
    void setStockName(const std::string& name);

    std::string stockCode;
    // The market id as a number text ("1", "2", ...).
    std::string marketCode;
    // The code type as a number text ("1", "16", ...).
    std::string stockType;

    // Set by the block that shows this stock, so a new name reaches the screen at once.
    std::function<void(const std::string& name)> nameChanged;

protected:
    NUV_FSNewsStockInfo() = default;

private:
    std::string stockName_;
};
