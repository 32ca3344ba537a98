#include "account/TavBranchSpecLoginViewController.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/SwipeBackGesture.h"

APP_REGISTER_CLASS(TavBranchSpecLoginViewController);

void TavBranchSpecLoginViewController::viewDidLoad() {
    NUV_BaseTradeWebViewController::viewDidLoad();
    platform::ui::SwipeBackGesture::shared()->setPopDisabled(*view(), true);
}

void TavBranchSpecLoginViewController::navItemClickBack(platform::Object*) {
    if (auto navigation = navigationController()) navigation->popToRootViewControllerAnimated(true);
}
