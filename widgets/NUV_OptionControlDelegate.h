#pragma once

#include <cstdint>

class NUV_OptionControl;

// Told the chosen option, by a tap or in code (the selected one again included).
class NUV_OptionControlDelegate {
public:
    virtual ~NUV_OptionControlDelegate() = default;
    // The control asks before each report; a delegate that answers false is skipped.
    virtual bool respondsToDidSelect() const { return true; }
    virtual void NUV_OptionControlDidSelect(NUV_OptionControl& control, int64_t index) = 0;
};
