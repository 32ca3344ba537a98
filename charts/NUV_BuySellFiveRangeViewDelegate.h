#pragma once

// The host of a bid/ask panel: told when the panel is tapped (it switches its side panel).
class NUV_BuySellFiveRangeViewDelegate {
public:
    virtual ~NUV_BuySellFiveRangeViewDelegate() = default;
    virtual void clickBuySellFiveRangeView() = 0;
};
