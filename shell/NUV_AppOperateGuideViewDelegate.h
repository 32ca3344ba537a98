#pragma once

// Told when the user taps the button on the guide's last page; the owner removes the guide or moves on.
class NUV_AppOperateGuideViewDelegate {
public:
    virtual ~NUV_AppOperateGuideViewDelegate() = default;
    virtual void dismissAppOperateGuideView() {}
};
