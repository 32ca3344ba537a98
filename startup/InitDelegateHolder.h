#pragma once

#include <memory>

class NUV_InitViewControllerDelegate;

// How the application delegate hands itself to the launch controller it made by class name: the launch controller
// implements this and keeps the delegate weakly (the delegate owns the window that owns the controller).
class InitDelegateHolder {
public:
    virtual ~InitDelegateHolder() = default;
    virtual void setInitDelegate(const std::weak_ptr<NUV_InitViewControllerDelegate>& delegate) = 0;
};
