#pragma once

#include <string>
#include <vector>

// Hears the ticket data a trade page hands back: the command's parameter list (web addresses joined again) and its
// function key (item 2 of that list).
class NUV_BaseTradeWebViewDelegate {
public:
    virtual ~NUV_BaseTradeWebViewDelegate() = default;
    virtual void NUV_BaseTradeWebViewCallBackWithData(const std::vector<std::string>& data,
                                                      const std::string& functionKey) = 0;
};
