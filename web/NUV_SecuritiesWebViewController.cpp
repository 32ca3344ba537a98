#include "web/NUV_SecuritiesWebViewController.h"

#include "startup/settings/store/NUV_SupportFunManager.h"

APP_REGISTER_CLASS(NUV_SecuritiesWebViewController);

void NUV_SecuritiesWebViewController::passParameter() {
    passServerAddresses(NUV_SupportFunManager::shareInstance()->bNeedUpdatePTJYAddress, PalmHallAddress::AfterAuth);
}
