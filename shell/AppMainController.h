#pragma once

#include <memory>

class BaseViewControllerDelegate;

// What the application delegate tells the screens: the main controller once it exists, the router every base
// screen takes when it is created; and what the main controller asks of it once it has appeared. The application
// delegate implements it.
class AppMainController {
public:
    virtual ~AppMainController() = default;
    virtual std::shared_ptr<BaseViewControllerDelegate> mainViewController() const = 0;
    // Takes away the cover laid over the window at the hand-over, which swallows touches until then.
    virtual void removeCoverView() {}
};
