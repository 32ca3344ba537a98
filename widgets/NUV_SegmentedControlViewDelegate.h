#pragma once

#include <cstdint>

class NUV_SegmentedControlView;

// Told which segment was chosen, by a tap or in code (the selected one again included).
class NUV_SegmentedControlViewDelegate {
public:
    virtual ~NUV_SegmentedControlViewDelegate() = default;
    // The control asks before each report; a delegate that answers false is skipped.
    virtual bool respondsToClickIndex() const { return true; }
    virtual void segmentedControl(NUV_SegmentedControlView& control, int64_t index) = 0;
};
