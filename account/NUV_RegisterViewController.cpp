#include "account/NUV_RegisterViewController.h"

#include "foundation/NUV_LocalizedText.h"
#include "platform/core/MainThread.h"
#include "platform/ui/NavigationController.h"

#include <algorithm>

APP_REGISTER_CLASS(NUV_RegisterViewController);

void NUV_RegisterViewController::viewDidLoad() {
    NUV_BaseViewController::viewDidLoad();
    setTitle(NUV_LocalizedText("nuv_PhoneLogin"));
}

void NUV_RegisterViewController::completeRegistration() {
    APP_ASSERT_MAIN_THREAD();
    auto self = sharedAs<NUV_RegisterViewController>();
    if (auto nav = navigationController()) {
        auto stack = nav->viewControllers();
        auto it = std::find(stack.begin(), stack.end(), self);
        if (it != stack.end() && stack.size() > 1) {
            if (nav->topViewController() == self) {
                nav->popViewControllerAnimated(false);
            } else {
                stack.erase(it);
                nav->setViewControllers(stack, false);
            }
        }
    }
    if (auto delegate = registerDelegate.lock()) delegate->registerViewControllerComplete();
}
