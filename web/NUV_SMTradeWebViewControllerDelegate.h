#pragma once

#include "platform/core/Value.h"

#include <string>

// What a trade page opened from another screen reports back to the screen that opened it. Both are optional.
class NUV_SMTradeWebViewControllerDelegate {
public:
    virtual ~NUV_SMTradeWebViewControllerDelegate() = default;
    // The fund-account binding's result, normally a dictionary with "account".
    virtual void NUV_SMTradeWebViewControllerZJZH(const platform::Value& result) { (void)result; }
    // An outside page's address, normalised.
    virtual void NUV_SMTradeWebViewControllerRXT(const std::string& address) { (void)address; }
};
