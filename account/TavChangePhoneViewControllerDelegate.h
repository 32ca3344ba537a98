#pragma once

// Told when the change-phone screen has logged in with the new number (the Me tab synchronises the watch-list for
// it).
class TavChangePhoneViewControllerDelegate {
public:
    virtual ~TavChangePhoneViewControllerDelegate() = default;
    // Whether the delegate takes the completion call; the screen posts its notification only then.
    virtual bool respondsToTavChangePhoneViewControllerComplete() const { return true; }
    virtual void tavChangePhoneViewControllerComplete() {}
};
