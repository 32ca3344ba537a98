#pragma once

#include "platform/graphics/Geometry.h"
#include "platform/ui/ViewController.h"

namespace platform {
class Object;
}

// The screen base class: a two-phase view build that runs again when the user switches skin or language, and
// the back item's rules. Subclasses build their views in createView, creating subviews only while
// bFirstCreateView_ is set and only re-applying texts and styles on the later rebuilds. Main thread only.
class NUV_BaseViewController : public platform::ui::ViewController {
    APP_OBJECT(NUV_BaseViewController, platform::ui::ViewController)

public:
    ~NUV_BaseViewController() override;

    // Binds the background to the skin, builds the views once with the view's frame (bFirstCreateView_ set) and
    // starts listening for the skin and language switches.
    void viewDidLoad() override;

    // The handler of both switch notifications: builds again with the view's bounds and the flag clear.
    void createViewAction();
    // Hook: subclasses build their view tree here.
    virtual void createView(const platform::Rect& frame);

    // True unless the screen's navigation controller holds exactly one screen.
    virtual bool isNavItemLeftBack();
    // Pops the screen's navigation controller, animated.
    virtual void navItemClickBack(platform::Object* sender);

protected:
    NUV_BaseViewController() = default;

    // Set only while viewDidLoad runs the first createView.
    bool bFirstCreateView_ = false;
};
