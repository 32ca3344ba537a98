#pragma once

#include <cstdint>
#include <string>
#include <vector>

class NUV_AlertView;

// Button events of an alert. A method is called only when the delegate says it responds to it; the cancel call
// is answered by default.
class NUV_AlertViewDelegate {
public:
    virtual ~NUV_AlertViewDelegate() = default;

    virtual bool respondsToAlertViewCancel() const { return true; }
    virtual void alertViewCancelWithAlertView(NUV_AlertView& /*alertView*/) {}

    virtual bool respondsToAlertViewOK() const { return false; }
    // The password fields' texts in row order (empty when the alert has none).
    virtual void alertViewOK(const std::vector<std::string>& /*texts*/, NUV_AlertView& /*alertView*/) {}

    virtual bool respondsToClickedButtonAtIndex() const { return false; }
    virtual void NUV_AlertViewClickedButtonAtIndex(NUV_AlertView& /*alertView*/, int64_t /*index*/) {}
};
