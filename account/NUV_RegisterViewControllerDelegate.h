#pragma once

// Told when the registration screen has finished (the user registered or logged in), so its opener moves on.
class NUV_RegisterViewControllerDelegate {
public:
    virtual ~NUV_RegisterViewControllerDelegate() = default;
    // Whether the opener takes the completion call; the screen posts its login notifications only then. An opener
    // that leaves the call out says so here.
    virtual bool respondsToRegisterViewControllerComplete() const { return true; }
    virtual void registerViewControllerComplete() {}
};
