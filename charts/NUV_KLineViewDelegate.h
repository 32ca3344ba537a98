#pragma once

#include <cstdint>
#include <string>

// What the K-line chart tells its host screen. The chart never asks for data: the host answers these by
// requesting, opening screens or showing the touched bar's fields.
class NUV_KLineViewDelegate {
public:
    virtual ~NUV_KLineViewDelegate() = default;
    // (0, YES) when a touch ends on the portrait chart; (1, YES) on the landscape chart's double tap.
    virtual void KLineViewHandleTapFromRecognizer(int /*mode*/, bool /*bChange*/) {}
    // The bar under the cross line (an index into the reply's bars) while it shows, NO when it hides.
    virtual void KLineViewTouchDataIndex(int64_t /*index*/, bool /*bTouching*/) {}
    // Never sent by the chart; the portrait host implements it for its own adjustment control.
    virtual void KLineViewFuQuanButtonSelectIndex(int64_t /*index*/) {}
    // The moving-average settings button was tapped.
    virtual void SetButtonClick() {}
    // The user scrolled near the oldest bars: older bars before this date and time are wanted.
    virtual void KLineViewLoadHistoryDataWithCurrentDateWithTime(const std::string& /*historyToDate*/,
                                                                 const std::string& /*historyTime*/) {}
    // A tap on the indicator panel switched the indicator; the position in zhiBiaoTypeArray.
    virtual void KLineChangeZhiBiaoAndCurrentZhiBiao(int64_t /*position*/) {}
};
