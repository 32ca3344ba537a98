#pragma once

// The launch controller's hand-over to the main screen; the application delegate implements it. Unless the user
// has tapped the launch advert, it loads the hidden trade pages and makes the main controller the window's root.
class NUV_InitViewControllerDelegate {
public:
    virtual ~NUV_InitViewControllerDelegate() = default;
    virtual void initViewControllerComplete() = 0;
};
