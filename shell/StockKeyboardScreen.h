#pragma once

#include <cstdint>

// What the router sets on the stock keyboard screen ("NUV_KeyBoardViewController", made by class name): which codes
// it offers (data type: 1 quotes, 0 the Hong Kong connect list) and its layout (0 search, 1 trade).
class StockKeyboardScreen {
public:
    virtual ~StockKeyboardScreen() = default;
    virtual void setKeyBoardDataType(int64_t type) = 0;
    virtual void setKeyBoardType(int64_t type) = 0;
    // The picked stock is for a price-alert setting.
    virtual void setToWarnSetting(bool toWarnSetting) = 0;
};
