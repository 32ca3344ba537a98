#pragma once

// Told of each flip of a font switch. The call is made only when the delegate says it responds.
class NUV_FontSwitchDelegate {
public:
    virtual ~NUV_FontSwitchDelegate() = default;

    virtual bool respondsToFontSwitchStatusChange() const { return true; }
    // The new state: true with the left segment selected.
    virtual void NUV_FontSwitchStatusChange(bool /*bOn*/) {}
};
