#pragma once

#include <string>

// What a self-closing trade login or activity page tells the screen that opened it.
class NUV_TradeLoginAutoDisappearViewControllerDelegate {
public:
    virtual ~NUV_TradeLoginAutoDisappearViewControllerDelegate() = default;
    // The trade login finished.
    virtual void tradeLoginBackWith(bool success) = 0;
    // A script for the opener's page (an activity result); optional.
    virtual void huoDongCheckLimit(const std::string& script) { (void)script; }
};
