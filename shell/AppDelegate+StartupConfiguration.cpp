// The start-up steps that configure the app before the first screen: the default stations, the configuration
// files, the trade pages, the keyboard, the status bar and the reachability status.
#include "shell/AppDelegate.h"

#include "foundation/NUV_PublicMethod.h"
#include "foundation/VersionCompare.h"
#include "net/NUV_ServerManager.h"
#include "platform/core/Bundle.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Reachability.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/KeyboardManager.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/TradeFilesSwap.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"

void AppDelegate::configGlobalDefaultIP() {
    auto settings = NUV_SettingManager::shareInstance();
    NUV_ServerManager::serverManager()->addDefaultIP(settings->sSiteIP, settings->sSiteName, settings->sHttpsPort,
                                                     settings->sSiteFunCode);
}

void AppDelegate::handleConfigFiles() {
    auto settings = NUV_SettingManager::shareInstance();
    auto config = NUV_ConfigManager::getInstance();
    auto& defaults = platform::UserDefaults::standard();
    const std::optional<std::string> stored = defaults.string(kAppVersionInfoKey);
    const std::string current = settings->getVersionInformation();
    // A newer build brings its own configuration; versions compare by segment, so 1.10 is newer than 1.9.
    if (!stored || versionIsOlder(*stored, current)) {
        config->deleteConfigFilesInDocumentWithType(NUV_ConfigManager::kOnlineType);
        settings->sVersionNum = std::string(1, '0');
        if (!current.empty()) {
            defaults.set(kAppVersionInfoKey, current);
            defaults.synchronize();
        }
    }
    config->readConfigFileWithType(NUV_ConfigManager::kOnlineType);
    config->readTavHomeCardConfigData();
}

void AppDelegate::handleEffectTradeFilesWithCompleteBlock(std::function<void()> completion) {
    std::weak_ptr<AppDelegate> weakSelf = sharedAs<AppDelegate>();
    TradeFilesSwap::shared()->handleEffectTradeFilesWithCompleteBlock(
        [weakSelf, completion = std::move(completion)](bool) {
            if (completion) completion();
            if (auto self = weakSelf.lock()) self->compareH5Version();
        });
}

void AppDelegate::compareH5Version() {
    auto settings = NUV_SettingManager::shareInstance();
    if (!settings->bDocumentTradeFilesExist) return;
    std::optional<std::string> shipped;
    if (auto path = platform::Bundle::main()->pathForResource("config", "txt", TradeFilesSwap::kTradeFolder))
        shipped = NUV_PublicMethod::h5FileVersion(*path);
    if (!shipped) return; // without a shipped version the downloaded pages stay in use
    const std::optional<std::string> downloaded = NUV_PublicMethod::h5FileVersion(
        NUV_PublicMethod::getDocumentPathWithFileName(std::string(TradeFilesSwap::kTradeFolder) + "/config.txt"));
    // Compared as text, as the package versions always were; the stored flag stays, so every launch compares again.
    if (platform::text::caseInsensitiveCompare(*shipped, downloaded.value_or("")) ==
        platform::text::Ordering::Descending)
        settings->bDocumentTradeFilesExist = false;
}

void AppDelegate::configGlobalKeyboardSetting() {
    auto& center = platform::NotificationCenter::defaultCenter();
    std::weak_ptr<AppDelegate> weakSelf = sharedAs<AppDelegate>();
    auto self = sharedAs<AppDelegate>();
    center.addObserver(self, platform::ui::kKeyboardDidShowNotification, [weakSelf](const platform::Notification& n) {
        if (auto s = weakSelf.lock()) s->keyboardDidShow(n);
    });
    for (const char* name : {platform::ui::kKeyboardDidHideNotification, platform::ui::kKeyboardWillHideNotification})
        center.addObserver(self, name, [weakSelf](const platform::Notification& n) {
            if (auto s = weakSelf.lock()) s->keyboardDidHide(n);
        });
    auto manager = platform::ui::KeyboardManager::shared();
    manager->setEnable(true);
    manager->setEnableAutoToolbar(false);
    manager->setShouldResignOnTouchOutside(true);
}

void AppDelegate::keyboardDidShow(const platform::Notification&) {
    NUV_SupportFunManager::shareInstance()->bKeyboardShow = true;
}

void AppDelegate::keyboardDidHide(const platform::Notification&) {
    NUV_SupportFunManager::shareInstance()->bKeyboardShow = false;
}

void AppDelegate::makeStatubarWhiteColor() {
    const auto& style = UQ_SkinSupport::sharedSupport()->skinStyle();
    if (!style) return;
    auto application = platform::ui::Application::shared();
    if (*style == "DAY")
        application->setStatusBarStyle(platform::ui::StatusBarStyle::Default);
    else if (*style == "NIGHT")
        application->setStatusBarStyle(platform::ui::StatusBarStyle::LightContent);
}

void AppDelegate::configGlobalNetworkMonitor() {
    hostReach_ = platform::Reachability::reachabilityForInternetConnection();
    NUV_SupportFunManager::shareInstance()->netWorkstatus = hostReach_->currentReachabilityStatus();
    hostReach_->startNotifier();
    if (observingReachability_) return;
    observingReachability_ = true;
    std::weak_ptr<AppDelegate> weakSelf = sharedAs<AppDelegate>();
    platform::NotificationCenter::defaultCenter().addObserver(sharedAs<AppDelegate>(),
                                                              platform::Reachability::kReachabilityChangedNotification,
                                                              [weakSelf](const platform::Notification& n) {
                                                                  if (auto s = weakSelf.lock())
                                                                      s->reachabilityChanged(n);
                                                              });
}

void AppDelegate::reachabilityChanged(const platform::Notification& notification) {
    auto monitor = std::dynamic_pointer_cast<platform::Reachability>(notification.object);
    if (!monitor) monitor = hostReach_;
    if (!monitor) return;
    NUV_SupportFunManager::shareInstance()->netWorkstatus = monitor->currentReachabilityStatus();
}
