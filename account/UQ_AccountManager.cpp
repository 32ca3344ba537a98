/*
 * Logs the app account out by calling the application delegate, the settings, the trade entrance
 * and the cookie store in a fixed order, with no result handed back.
 */
#include "account/UQ_AccountManager.h"

#include "net/NUV_Cookie.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/MainThread.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "shell/AppMainController.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "web/NUV_TradeEntrace.h"

std::shared_ptr<UQ_AccountManager> UQ_AccountManager::sharedInstance() {
    return platform::LaunchScope::shared<UQ_AccountManager>();
}

void UQ_AccountManager::logoutCurrentUserAccount() {
    APP_ASSERT_MAIN_THREAD();
    // The cast gives null for a delegate of another class; the upload is then skipped and the
    // log-out goes on.
    if (auto app = std::dynamic_pointer_cast<AppMainController>(platform::ui::Application::shared()->delegate()))
        app->updateZiXuanGu();
    NUV_SettingManager::shareInstance()->logoutAccountAndClearCookie();
    auto trade = NUV_TradeEntrace::getInstance();
    trade->updateRegistTelNumber();
    auto cookies = NUV_Cookie::getInstace();
    cookies->removeAllCookiesWithCookiesFilePath(NUV_Cookie::cookiesStringFilePath());
    trade->clearLoginInfo();
}
