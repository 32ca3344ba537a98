#pragma once

#include <cstdint>

// The host of a time-sharing chart.
class NUV_FSViewDelegate {
public:
    virtual ~NUV_FSViewDelegate() = default;
    // 0 from the portrait chart when a touch ends on it (open the landscape screen); 1 from the landscape chart on
    // a double tap (back to portrait). The change flag is always true.
    virtual void fsViewHandleTapFromRecognizer(int orientation, bool bChange) = 0;
    // (index, true) while the cross line selects a point; (-1, false) when it hides.
    virtual void changeTouchFSToSelectFSDataIndex(int64_t index, bool bTouch) = 0;
};
