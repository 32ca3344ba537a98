#include "shell/AppDelegate.h"

#include "account/WXApiManager.h"
#include "account/analytics/UQ_AppLaunchTool.h"
#include "net/UQ_HttpsCAManager.h"
#include "platform/core/Bundle.h"
#include "platform/core/MainThread.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Reachability.h"
#include "platform/core/RunLoop.h"
#include "platform/core/URLOpener.h"
#include "platform/core/UserDefaults.h"
#include "platform/services/MessagingApp.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SwipeBackGesture.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "shell/BaseViewControllerDelegate.h"
#include "shell/NUV_BaseNavigationController.h"
#include "shell/NUV_MainViewController.h"
#include "shell/ShellNames.h"
#include "shell/TabRootStandIns.h"
#include "shell/UQ_LogRecoder.h"
#include "shell/language/NUV_LanguageManager.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/InitDelegateHolder.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "watchlist/UQ_ZiXuanSynchronouManager.h"
#include "web/NUV_TradeEntrace.h"
#include "widgets/NUV_AlertView.h"

using platform::ui::Application;

APP_REGISTER_CLASS(AppDelegate);

AppDelegate::~AppDelegate() {
    if (pushRetry_) pushRetry_->invalidate();
    // The stand-ins belong to this launch; a later launch in the same process registers its own.
    for (const auto& name : tabRootStandIns_) platform::ClassRegistry::registerClass(name, {});
    if (observingReachability_)
        platform::NotificationCenter::defaultCenter().removeObserver(
            this, platform::Reachability::kReachabilityChangedNotification);
}

bool AppDelegate::applicationWillFinishLaunchingWithOptions(Application&, const platform::ValueDictionary&) {
    platform::ui::SwipeBackGesture::shared()->setGestureType(platform::ui::SwipeBackGesture::kGestureTypeLeftEdge);
    // Tabs whose subsystem has not registered its root yet still get a screen.
    if (tabRootStandIns_.empty()) tabRootStandIns_ = registerTabRootStandIns();
    return true;
}

bool AppDelegate::applicationDidFinishLaunchingWithOptions(Application&,
                                                           const platform::ValueDictionary& launchOptions) {
    APP_ASSERT_MAIN_THREAD();
    pinCertificate();
    redirectLog();
    startAnalytics();
    configGlobalDefaultIP();
    handleConfigFiles();
    handleEffectTradeFilesWithCompleteBlock(nullptr);
    registerWeChartAppID();
    configGlobalKeyboardSetting();
    skinManagerConfig();
    makeStatubarWhiteColor();
    makeWindow();
    handleRemoteNotificationInBackgroundModeWithOptions(launchOptions);
    configGlobalNetworkMonitor();
    configJPushServiceAliasWithOptions(launchOptions);
    return true;
}

void AppDelegate::pinCertificate() { UQ_HttpsCAManager::shareInstance()->uq_HttpsSetCerName(); }

void AppDelegate::redirectLog() { UQ_LogRecoder::redirectLogToDocumentFolder(); }

void AppDelegate::startAnalytics() { UQ_AppLaunchTool::startStatististicsAnalysis(); }

void AppDelegate::registerWeChartAppID() {
    const std::string& appId = NUV_SettingManager::shareInstance()->sWXAppID;
    if (appId.empty()) return;
    auto messaging = platform::MessagingApp::shared();
    messaging->startLogByLevel(0, [](const std::string&) {});
    messaging->registerApp(appId);
    messaging->registerAppSupportContentFlag(kMessagingContentFlags);
}

void AppDelegate::skinManagerConfig() {
    // The skin engine falls back to its own profile when the app ships none under this name.
    auto& defaults = platform::UserDefaults::standard();
    if (auto path = platform::Bundle::main()->pathForResource(kSkinProfileName, "plist"))
        defaults.set(kUQSkinInfoProfilePathKey, *path);
    else
        defaults.remove(kUQSkinInfoProfilePathKey);
    defaults.synchronize();
    if (skinConfigured_) return;
    skinConfigured_ = true;
    UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
}

void AppDelegate::makeWindow() {
    window_ = platform::ui::Window::create(platform::ui::Screen::main().bounds());
    window_->setRootViewController(launchRootViewController());
    window_->makeKeyAndVisible();
}

std::shared_ptr<platform::ui::ViewController> AppDelegate::launchRootViewController() {
    auto root = std::dynamic_pointer_cast<platform::ui::ViewController>(
        platform::ClassRegistry::create(kInitViewControllerClass));
    if (auto holder = std::dynamic_pointer_cast<InitDelegateHolder>(root))
        holder->setInitDelegate(sharedAs<NUV_InitViewControllerDelegate>());
    // Without a launch controller there is nothing to wait for: the navigation controller starts empty.
    auto navigation = root ? NUV_BaseNavigationController::create(root) : NUV_BaseNavigationController::create();
    navigation->setNavigationBarHidden(true);
    return navigation;
}

void AppDelegate::initViewControllerComplete() {
    APP_ASSERT_MAIN_THREAD();
    bFinishInit = true;
    // The advert's page stays on top; its back button asks for the hand-over again.
    if (NUV_SupportFunManager::shareInstance()->bClickAD) return;
    if (mainViewController_) return; // the main screen is installed once
    auto main = std::dynamic_pointer_cast<platform::ui::ViewController>(
        platform::ClassRegistry::create(kMainViewControllerClass));
    if (!main) return; // no main screen in this build: the launch screen stays
    mainViewController_ = main;
    if (!window_) makeWindow();
    window_->setRootViewController(mainViewController_);

    // Swallows touches while the new screens settle; the main controller removes it once it has appeared.
    if (coverView_) coverView_->removeFromSuperview();
    coverView_ = platform::ui::View::create(platform::ui::Screen::main().bounds());
    auto tapRecognizer = platform::ui::TapGestureRecognizer::create();
    tapRecognizer->addTarget(sharedAs<AppDelegate>(), &AppDelegate::tap);
    coverView_->addGestureRecognizer(tapRecognizer);
    window_->addSubview(coverView_);
    window_->bringSubviewToFront(coverView_.get());
}

void AppDelegate::mainControllerDidFirstAppear() {
    if (tradeEntriesLoaded_ || !mainViewController_) return;
    tradeEntriesLoaded_ = true;
    auto trade = NUV_TradeEntrace::getInstance();
    trade->loadTradeEntr();
    trade->loadRZRQTradeEntr();
}

void AppDelegate::removeCoverView() {
    if (!coverView_) return;
    coverView_->removeFromSuperview();
    coverView_.reset();
}

std::shared_ptr<BaseViewControllerDelegate> AppDelegate::mainViewController() const {
    return std::dynamic_pointer_cast<BaseViewControllerDelegate>(mainViewController_);
}

void AppDelegate::updateZiXuanGu() {
    auto main = std::dynamic_pointer_cast<NUV_MainViewController>(mainViewController_);
    if (main && main->zxgSynHandle) main->zxgSynHandle->ziXuanSynchronousLoadAllFavorsWithIsAddFirst(true);
}

void AppDelegate::applicationDidBecomeActive(Application& application) {
    if (NUV_LanguageManager::systemLanguageChanged()) {
        NUV_LanguageManager::setUserlanguage(NUV_LanguageManager::systemLanguage());
        platform::NotificationCenter::defaultCenter().post(shell_names::kSettingLanguage);
    }
    bIsBecomeActive = true;
    application.setApplicationIconBadgeNumber(0);
}

void AppDelegate::applicationWillEnterForeground(Application& application) {
    application.cancelAllLocalNotifications();
    platform::NotificationCenter::defaultCenter().post(shell_names::kDidEnterForeground);
}

void AppDelegate::applicationDidRegisterUserNotificationSettings(Application& application, const platform::Value&) {
    application.registerForRemoteNotifications();
}

std::optional<bool> AppDelegate::applicationHandleOpenURL(Application&, const std::string& url) {
    return platform::MessagingApp::shared()->handleOpenURL(url, WXApiManager::sharedManager());
}

std::optional<bool> AppDelegate::applicationOpenURLSourceApplicationAnnotation(Application& application,
                                                                               const std::string& url,
                                                                               const std::optional<std::string>&,
                                                                               const platform::Value&) {
    return applicationHandleOpenURL(application, url);
}

void AppDelegate::alertViewOK(const std::vector<std::string>&, NUV_AlertView&) { exitApp(); }

void AppDelegate::alertViewCancelWithAlertView(NUV_AlertView& alertView) {
    if (alertView.tag() == kExitOnCancelAlertTag) exitApp();
}

void AppDelegate::exitApp() {
    // The settings store writes each key as it changes; what is pending in the defaults goes to disk first.
    platform::UserDefaults::standard().synchronize();
    platform::ProcessExit::exit(0);
}
