#include "web/NUV_RZRQWebViewController.h"

#include "startup/settings/store/NUV_SupportFunManager.h"

APP_REGISTER_CLASS(NUV_RZRQWebViewController);

void NUV_RZRQWebViewController::passParameter() {
    passServerAddresses(NUV_SupportFunManager::shareInstance()->bNeedUpdateRZRQAddress, PalmHallAddress::None);
}
