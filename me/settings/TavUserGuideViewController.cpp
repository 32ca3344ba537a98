#include "me/settings/TavUserGuideViewController.h"

APP_REGISTER_CLASS(TavUserGuideViewController);

void TavUserGuideViewController::viewDidLoad() {
    TavBaseViewController::viewDidLoad();
    setTitle(std::string("操作指引"));
}
