#pragma once

// Told when the registration screen has finished (the user registered or logged in), so its opener moves on.
class NUV_RegisterViewControllerDelegate {
public:
    virtual ~NUV_RegisterViewControllerDelegate() = default;
    virtual void registerViewControllerComplete() {}
};
