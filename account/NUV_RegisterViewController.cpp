#include "account/NUV_RegisterViewController.h"

#include "foundation/NUV_LocalizedText.h"
#include "platform/core/MainThread.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"

#include <algorithm>

APP_REGISTER_CLASS(NUV_RegisterViewController);

void NUV_RegisterViewController::viewDidLoad() {
    NUV_BaseViewController::viewDidLoad();
    setTitle(NUV_LocalizedText("nuv_PhoneLogin"));
    // The form's page, empty until the registration form is built; it lies over the stopped progress box, as the
    // form will.
    auto page = platform::ui::View::create(view()->bounds());
    page->setAutoresizingMask(platform::ui::AutoresizingFlexibleWidth | platform::ui::AutoresizingFlexibleHeight);
    UQ_Skin::setUq_backgroundColorCollector(*page, UQ_SkinCollector::colorCollector("Base_Normal_Background_Color"));
    view()->addSubview(page);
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
