#include "account/RegisterScreenSetup.h"

#include "platform/core/Object.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

namespace ui = platform::ui;

std::shared_ptr<ui::ViewController>
RegisterScreenSetup::make(const std::shared_ptr<NUV_RegisterViewControllerDelegate>& delegate) {
    auto made = platform::ClassRegistry::create(kClassName);
    auto screen = std::dynamic_pointer_cast<ui::ViewController>(made);
    if (!screen) return nullptr;
    if (auto setup = std::dynamic_pointer_cast<RegisterScreenSetup>(made)) {
        setup->registerDelegate = delegate;
        setup->bTradeInput = false;
    }
    return screen;
}

bool RegisterScreenSetup::push(const std::shared_ptr<ui::NavigationController>& navigation,
                               const std::shared_ptr<NUV_RegisterViewControllerDelegate>& delegate) {
    if (!navigation) return false;
    auto screen = make(delegate);
    if (!screen) return false;
    screen->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(screen, true);
    return true;
}
