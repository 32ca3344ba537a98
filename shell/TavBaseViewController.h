#pragma once

#include "shell/BaseScreen.h"

// The screen base class of the broker's own screens (home page, Me tab, personal centre, settings): the framework
// base's hooks and behaviour without right bar items or refresh spinner. Its background is set once from the
// numbered skin, its back item is built once when the view loads, and it builds its own views: createView runs
// only on the skin and language switches. Its icon alerts carry an icon. Main thread only.
class TavBaseViewController : public BaseScreen {
    APP_OBJECT(TavBaseViewController, BaseScreen)

public:
    void viewDidLoad() override;

protected:
    TavBaseViewController() = default;

    std::string alertIconName(AlertIcon icon) const override;
};
