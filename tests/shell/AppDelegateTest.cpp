#include "shell/AppDelegate.h"

#include "foundation/NUV_PublicMethod.h"
#include "net/NUV_ServerManager.h"
#include "net/NUV_StationServerInfo.h"
#include "platform/core/AppHome.h"
#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Reachability.h"
#include "platform/core/RunLoop.h"
#include "platform/core/URLOpener.h"
#include "platform/core/UserDefaults.h"
#include "platform/services/MessagingApp.h"
#include "platform/ui/Application.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/SwipeBackGesture.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "shell/BaseViewControllerDelegate.h"
#include "shell/NUV_BaseNavigationController.h"
#include "shell/ShellNames.h"
#include "shell/language/NUV_LanguageManager.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/InitDelegateHolder.h"
#include "startup/NUV_InitViewController.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "startup/settings/store/NUV_SettingKeys.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "support/RealTimeWait.h"
#include "support/ScopedClasses.h"
#include "support/SourcePaths.h"
#include "support/StationFixture.h"
#include "web/NUV_TradeEntrace.h"
#include "widgets/NUV_AlertView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using NUV_SettingKeys::kDocumentTradeFilesExist;
using NUV_SettingKeys::kH5FilesEffect;
using platform::ui::Application;

namespace {

// The launch controller as the application delegate meets it: it keeps the delegate it is given.
class FakeInitViewController : public platform::ui::ViewController, public InitDelegateHolder {
    APP_OBJECT(FakeInitViewController, platform::ui::ViewController)
public:
    std::weak_ptr<NUV_InitViewControllerDelegate> initDelegate;
    void setInitDelegate(const std::weak_ptr<NUV_InitViewControllerDelegate>& delegate) override {
        initDelegate = delegate;
    }
    void finish() {
        if (auto d = initDelegate.lock()) d->initViewControllerComplete();
    }

protected:
    FakeInitViewController() = default;
};

class FakeMainViewController : public platform::ui::ViewController, public BaseViewControllerDelegate {
    APP_OBJECT(FakeMainViewController, platform::ui::ViewController)
public:
    struct Message {
        platform::Value data;
        int64_t msgID;
        int32_t frameViewType;
    };
    std::vector<Message> messages;
    bool respondsToDispatchData() const override { return true; }
    void dispatchData(const platform::Value& data, int64_t msgID, int32_t frameViewType) override {
        messages.push_back({data, msgID, frameViewType});
    }

protected:
    FakeMainViewController() = default;
};

class CountingTradeEntrace : public NUV_TradeEntrace {
    APP_OBJECT(CountingTradeEntrace, NUV_TradeEntrace)
public:
    std::vector<std::string> loads;
    void loadTradeEntr() override { loads.push_back("trade"); }
    void loadRZRQTradeEntr() override { loads.push_back("rzrq"); }

protected:
    CountingTradeEntrace() = default;
};

// Records the start-up steps as they run, each still doing its work.
class StepRecordingAppDelegate : public AppDelegate {
    APP_OBJECT(StepRecordingAppDelegate, AppDelegate)
public:
    std::vector<std::string> steps;
#define RECORD(name)                                                                                                   \
    void name() override {                                                                                             \
        steps.push_back(#name);                                                                                        \
        AppDelegate::name();                                                                                           \
    }
    RECORD(pinCertificate)
    RECORD(redirectLog)
    RECORD(startAnalytics)
    RECORD(configGlobalDefaultIP)
    RECORD(handleConfigFiles)
    RECORD(registerWeChartAppID)
    RECORD(configGlobalKeyboardSetting)
    RECORD(skinManagerConfig)
    RECORD(makeStatubarWhiteColor)
    RECORD(makeWindow)
    RECORD(configGlobalNetworkMonitor)
#undef RECORD
    void handleEffectTradeFilesWithCompleteBlock(std::function<void()> completion) override {
        steps.push_back("handleEffectTradeFilesWithCompleteBlock");
        AppDelegate::handleEffectTradeFilesWithCompleteBlock(std::move(completion));
    }
    void handleRemoteNotificationInBackgroundModeWithOptions(const platform::ValueDictionary& options) override {
        steps.push_back("handleRemoteNotificationInBackgroundModeWithOptions");
        AppDelegate::handleRemoteNotificationInBackgroundModeWithOptions(options);
    }
    void configJPushServiceAliasWithOptions(const platform::ValueDictionary& options) override {
        steps.push_back("configJPushServiceAliasWithOptions");
        AppDelegate::configJPushServiceAliasWithOptions(options);
    }

protected:
    StepRecordingAppDelegate() = default;
};

class AppDelegateTest : public testsupport::StationFixture {
protected:
    void SetUp() override {
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        classes.add(AppDelegate::kInitViewControllerClass,
                    [] { return std::static_pointer_cast<platform::Object>(FakeInitViewController::create()); });
        classes.add(AppDelegate::kMainViewControllerClass,
                    [] { return std::static_pointer_cast<platform::Object>(FakeMainViewController::create()); });
        trade = CountingTradeEntrace::create();
        platform::LaunchScope::set<NUV_TradeEntrace>(trade);
        clock();
        startScenario("default");
    }

    template <class Delegate = AppDelegate>
    std::shared_ptr<Delegate> launch(const platform::ValueDictionary& options = {}) {
        auto delegate = Delegate::create();
        EXPECT_TRUE(Application::shared()->launch(delegate, options));
        return delegate;
    }

    static std::shared_ptr<platform::ui::NavigationController> launchNavigation(const AppDelegate& delegate) {
        return std::dynamic_pointer_cast<platform::ui::NavigationController>(delegate.window()->rootViewController());
    }
    static std::shared_ptr<FakeInitViewController> launchScreen(const AppDelegate& delegate) {
        auto navigation = launchNavigation(delegate);
        if (!navigation || navigation->viewControllers().empty()) return nullptr;
        return std::dynamic_pointer_cast<FakeInitViewController>(navigation->viewControllers().front());
    }

    testsupport::ScopedClasses classes;
    std::shared_ptr<CountingTradeEntrace> trade;
};

TEST_F(AppDelegateTest, LaunchRunsTheStepsInOrderAndShowsTheLaunchScreen) {
    auto delegate = launch<StepRecordingAppDelegate>();
    EXPECT_EQ(delegate->steps,
              (std::vector<std::string>{"pinCertificate", "redirectLog", "startAnalytics", "configGlobalDefaultIP",
                                        "handleConfigFiles", "handleEffectTradeFilesWithCompleteBlock",
                                        "registerWeChartAppID", "configGlobalKeyboardSetting", "skinManagerConfig",
                                        "makeStatubarWhiteColor", "makeWindow",
                                        "handleRemoteNotificationInBackgroundModeWithOptions",
                                        "configGlobalNetworkMonitor", "configJPushServiceAliasWithOptions"}));

    ASSERT_TRUE(delegate->window());
    EXPECT_EQ(Application::shared()->keyWindow(), delegate->window());
    auto navigation = std::dynamic_pointer_cast<NUV_BaseNavigationController>(delegate->window()->rootViewController());
    ASSERT_TRUE(navigation);
    EXPECT_TRUE(navigation->navigationBarHidden());
    auto screen = launchScreen(*delegate);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->initDelegate.lock().get(), static_cast<NUV_InitViewControllerDelegate*>(delegate.get()));
    EXPECT_TRUE(platform::ui::SwipeBackGesture::shared()->leftEdgeEnabled());
    EXPECT_FALSE(delegate->bFinishInit);
    EXPECT_FALSE(delegate->mainViewController());
    EXPECT_TRUE(trade->loads.empty());
}

TEST_F(AppDelegateTest, HandOverMakesTheMainControllerRootUnderACover) {
    auto delegate = launch();
    launchScreen(*delegate)->finish();

    EXPECT_TRUE(delegate->bFinishInit);
    // The trade pages wait for the main controller's first appearance.
    EXPECT_TRUE(trade->loads.empty());
    auto main = std::dynamic_pointer_cast<FakeMainViewController>(delegate->window()->rootViewController());
    ASSERT_TRUE(main);
    EXPECT_EQ(delegate->mainViewController().get(), static_cast<BaseViewControllerDelegate*>(main.get()));
    // The cover lies over everything and takes the touches itself.
    auto cover = delegate->coverView();
    ASSERT_TRUE(cover);
    EXPECT_EQ(delegate->window()->subviews().back(), cover);
    EXPECT_EQ(cover->frame(), delegate->window()->bounds());
    EXPECT_EQ(cover->gestureRecognizers().size(), 1u);
    EXPECT_EQ(delegate->window()->hitTest({100, 300}, nullptr), cover);

    // A late second report changes nothing.
    delegate->initViewControllerComplete();
    EXPECT_EQ(delegate->window()->rootViewController(), main);
    EXPECT_EQ(delegate->coverView(), cover);
    EXPECT_TRUE(trade->loads.empty());

    // The first appearance loads both pages; a later report loads nothing again.
    delegate->mainControllerDidFirstAppear();
    EXPECT_EQ(trade->loads, (std::vector<std::string>{"trade", "rzrq"}));
    delegate->mainControllerDidFirstAppear();
    delegate->initViewControllerComplete();
    EXPECT_EQ(trade->loads.size(), 2u);
}

TEST_F(AppDelegateTest, HandOverAfterTheAdvertWasTappedLeavesTheAdvertOnTop) {
    auto delegate = launch();
    NUV_SupportFunManager::shareInstance()->bClickAD = true;
    auto screen = launchScreen(*delegate);
    screen->finish();

    EXPECT_TRUE(delegate->bFinishInit);
    EXPECT_FALSE(delegate->mainViewController());
    EXPECT_TRUE(trade->loads.empty());
    EXPECT_EQ(launchScreen(*delegate), screen);
    EXPECT_FALSE(delegate->coverView());

    // The advert's back button clears the flag and asks again.
    NUV_SupportFunManager::shareInstance()->bClickAD = false;
    screen->finish();
    EXPECT_TRUE(delegate->mainViewController());
}

TEST_F(AppDelegateTest, ANotificationThatStartedTheAppWaitsForTheHandOver) {
    platform::Value payload =
        platform::Value::dictionary({{"aps", platform::Value::dictionary({{"alert", "新消息"}})}, {"newsId", "42"}});
    auto delegate =
        launch(platform::ValueDictionary{{platform::ui::kApplicationLaunchOptionsRemoteNotificationKey, payload}});
    advanceAndWaitForReplies(AppDelegate::kPushRetryInterval * 2);
    EXPECT_FALSE(delegate->mainViewController());

    launchScreen(*delegate)->finish();
    auto main = std::dynamic_pointer_cast<FakeMainViewController>(delegate->window()->rootViewController());
    ASSERT_TRUE(main);
    EXPECT_TRUE(main->messages.empty());
    advanceAndWaitForReplies(AppDelegate::kPushRetryInterval);
    ASSERT_EQ(main->messages.size(), 2u);
    EXPECT_EQ(main->messages[0].msgID, 25);
    EXPECT_TRUE(main->messages[0].data.isNull());
    EXPECT_EQ(main->messages[1].msgID, 27);
    EXPECT_EQ(main->messages[1].data, payload);
    EXPECT_EQ(main->messages[1].frameViewType, 7);
    advanceAndWaitForReplies(AppDelegate::kPushRetryInterval * 3);
    EXPECT_EQ(main->messages.size(), 2u);
}

TEST_F(AppDelegateTest, BecomingActiveFollowsADeviceLanguageChangeAndClearsTheBadge) {
    platform::Bundle::setPreferredLanguages({"zh-Hans"});
    auto delegate = launch();
    auto app = Application::shared();
    EXPECT_TRUE(delegate->bIsBecomeActive);

    int languagePosts = 0, foregroundPosts = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserverForName(
        shell_names::kSettingLanguage, [&](const platform::Notification&) { ++languagePosts; });
    auto foreground = platform::NotificationCenter::defaultCenter().addObserverForName(
        shell_names::kDidEnterForeground, [&](const platform::Notification&) { ++foregroundPosts; });
    app->setApplicationIconBadgeNumber(5);
    app->scheduleLocalNotification(platform::Value("reminder"));
    app->enterBackground();
    platform::Bundle::setPreferredLanguages({"zh-Hant"});
    app->enterForeground();

    EXPECT_EQ(languagePosts, 1);
    EXPECT_EQ(foregroundPosts, 1);
    EXPECT_EQ(NUV_LanguageManager::userLanguage(), std::optional<std::string>(NUV_LanguageManager::systemLanguage()));
    EXPECT_EQ(app->applicationIconBadgeNumber(), 0);
    EXPECT_TRUE(app->scheduledLocalNotifications().empty());

    // The same language again: nothing to switch, the badge still cleared.
    app->setApplicationIconBadgeNumber(2);
    app->resignActive();
    app->becomeActive();
    EXPECT_EQ(languagePosts, 1);
    EXPECT_EQ(app->applicationIconBadgeNumber(), 0);
}

TEST_F(AppDelegateTest, MessagingAppRegistrationAndOpenedURLs) {
    struct Case {
        std::string appId;
        std::string url;
        bool answer;
    };
    for (const Case& c : {Case{"wx1234", "wx1234://oauth?code=1", true}, Case{"wx1234", "other://x", false},
                          Case{"", "wx1234://oauth?code=1", false}}) {
        SCOPED_TRACE(c.appId + " " + c.url);
        platform::LaunchScope::begin();
        NUV_SettingManager::shareInstance()->sWXAppID = c.appId;
        auto delegate = launch();
        auto messaging = platform::MessagingApp::shared();
        if (c.appId.empty()) {
            EXPECT_FALSE(messaging->registeredAppId());
            EXPECT_FALSE(messaging->contentFlags());
        } else {
            EXPECT_EQ(messaging->registeredAppId(), std::optional<std::string>(c.appId));
            EXPECT_EQ(messaging->logLevel(), std::optional<int64_t>(0));
            EXPECT_TRUE(messaging->hasLogCallback());
            EXPECT_EQ(messaging->contentFlags(), std::optional<uint64_t>(8191));
        }
        EXPECT_EQ(Application::shared()->openURLFromSystem(c.url, std::string("com.tencent.xin")), c.answer);
        ASSERT_EQ(messaging->openedURLs().size(), 1u);
        EXPECT_EQ(messaging->openedURLs()[0].url, c.url);
    }
}

TEST_F(AppDelegateTest, KeyboardStateFollowsTheKeyboardNotifications) {
    auto delegate = launch();
    auto switches = NUV_SupportFunManager::shareInstance();
    auto& center = platform::NotificationCenter::defaultCenter();
    auto manager = platform::ui::KeyboardManager::shared();
    EXPECT_TRUE(manager->enable());
    EXPECT_FALSE(manager->enableAutoToolbar());
    EXPECT_TRUE(manager->shouldResignOnTouchOutside());

    center.post(platform::ui::kKeyboardDidShowNotification);
    EXPECT_TRUE(switches->bKeyboardShow);
    center.post(platform::ui::kKeyboardWillHideNotification);
    EXPECT_FALSE(switches->bKeyboardShow);
    center.post(platform::ui::kKeyboardDidShowNotification);
    center.post(platform::ui::kKeyboardDidHideNotification);
    EXPECT_FALSE(switches->bKeyboardShow);
}

TEST_F(AppDelegateTest, ReachabilityStatusIsKeptInTheFeatureSwitches) {
    platform::Reachability::setStatusForTesting(platform::ReachableViaWiFi);
    auto delegate = launch();
    auto switches = NUV_SupportFunManager::shareInstance();
    EXPECT_EQ(switches->netWorkstatus, 2);

    platform::Reachability::setStatusForTesting(platform::ReachableViaWWAN);
    advanceAndWaitForReplies(platform::Reachability::kPollInterval);
    EXPECT_EQ(switches->netWorkstatus, 1);
    platform::Reachability::setStatusForTesting(platform::NotReachable);
    advanceAndWaitForReplies(platform::Reachability::kPollInterval);
    EXPECT_EQ(switches->netWorkstatus, 0);
    platform::Reachability::setStatusForTesting(std::nullopt);
}

TEST_F(AppDelegateTest, StatusBarStyleFollowsTheSkin) {
    using platform::ui::StatusBarStyle;
    for (auto [style, expected] :
         {std::pair{"NIGHT", StatusBarStyle::LightContent}, std::pair{"DAY", StatusBarStyle::Default}}) {
        SCOPED_TRACE(style);
        platform::LaunchScope::begin();
        NUV_SettingManager::shareInstance(); // a first open drops the keys it does not keep
        platform::UserDefaults::standard().set(kUQSkinCurrentStyleKey, style);
        platform::ui::StatusBar::shared().setStyle(expected == StatusBarStyle::Default ? StatusBarStyle::LightContent
                                                                                       : StatusBarStyle::Default);
        auto delegate = launch();
        EXPECT_EQ(UQ_SkinSupport::sharedSupport()->skinStyle(), std::optional<std::string>(style));
        EXPECT_EQ(Application::shared()->statusBarStyle(), expected);
    }
}

TEST_F(AppDelegateTest, TheSkinProfileKeyIsDroppedWhenTheAppShipsNoProfile) {
    platform::UserDefaults::standard().set(kUQSkinInfoProfilePathKey, "/nowhere/UQ_Skin_configure.plist");
    auto delegate = launch();
    EXPECT_FALSE(platform::UserDefaults::standard().object(kUQSkinInfoProfilePathKey));
    EXPECT_TRUE(UQ_SkinSupport::sharedSupport()->skinStyle());
}

TEST_F(AppDelegateTest, AShippedSkinProfileIsStoredForTheSkinEngine) {
    const std::string bundle = platform::AppHome::tmp() + "/bundle";
    ASSERT_TRUE(platform::files::createDirectories(bundle).ok());
    ASSERT_TRUE(platform::files::copyItem(testsupport::sourcePath("/resources/skinInfo.plist"),
                                          bundle + "/UQ_Skin_configure.plist")
                    .ok());
    platform::Bundle::setMainBundlePath(bundle);
    AppDelegate::create()->skinManagerConfig();
    EXPECT_EQ(platform::UserDefaults::standard().string(kUQSkinInfoProfilePathKey),
              std::optional<std::string>(bundle + "/UQ_Skin_configure.plist"));
    platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
}

TEST_F(AppDelegateTest, ExitAlertsEndTheProcessWithStatusZero) {
    auto delegate = launch();
    std::vector<int> codes;
    platform::ProcessExit::setHandler([&](int code) { codes.push_back(code); });
    auto alert = [&](int64_t tag) {
        return NUV_AlertView::createAlertViewWithTitle(std::string("提示"), std::string("取消"), std::string("确定"),
                                                       std::nullopt, tag, delegate);
    };
    delegate->alertViewCancelWithAlertView(*alert(200002));
    EXPECT_TRUE(codes.empty());
    delegate->alertViewCancelWithAlertView(*alert(AppDelegate::kExitOnCancelAlertTag));
    delegate->alertViewOK({}, *alert(200002));
    EXPECT_EQ(codes, (std::vector<int>{0, 0}));
    platform::ProcessExit::setHandler(nullptr);
}

// --- The start-up configuration steps ---------------------------------------------------------------------------

std::string documentsPath(const std::string& name) { return NUV_PublicMethod::getDocumentPathWithFileName(name); }

void writeVersion(const std::string& folder, const std::string& version) {
    ASSERT_TRUE(platform::files::createDirectories(folder).ok());
    ASSERT_TRUE(platform::files::writeAtomically(folder + "/config.txt", R"({"version":")" + version + R"("})").ok());
}

std::optional<std::string> versionIn(const std::string& folder) {
    return NUV_PublicMethod::h5FileVersion(folder + "/config.txt");
}

TEST_F(AppDelegateTest, ConfigurationFilesAreRenewedOnlyForANewerBuild) {
    const std::string current = NUV_SettingManager::shareInstance()->getVersionInformation();
    ASSERT_EQ(current.rfind("1.0.0.", 0), 0u) << current;
    struct Case {
        std::optional<std::string> stored;
        bool renewed;
    };
    // Compared by segment: "1.0.0" has fewer segments and is older, "9.0.0" and "10.0.0" are newer.
    for (const Case& c : {Case{std::nullopt, true}, Case{current, false}, Case{"0.9.9", true}, Case{"1.0.0", true},
                          Case{"10.0.0", false}, Case{"9.0.0", false}}) {
        SCOPED_TRACE(c.stored.value_or("(none)"));
        platform::LaunchScope::begin();
        auto settings = NUV_SettingManager::shareInstance();
        settings->sVersionNum = "37";
        auto& defaults = platform::UserDefaults::standard();
        if (c.stored)
            defaults.set(AppDelegate::kAppVersionInfoKey, *c.stored);
        else
            defaults.remove(AppDelegate::kAppVersionInfoKey);
        const std::string kept = NUV_ConfigManager::getInstance()->getConfigFilePathWithConfigFileType(11);
        ASSERT_TRUE(platform::files::writeAtomically(kept, R"({"marker":"kept"})").ok());

        auto delegate = launch();
        EXPECT_EQ(settings->sVersionNum, c.renewed ? "0" : "37");
        EXPECT_EQ(platform::files::readText(kept) == std::optional<std::string>(R"({"marker":"kept"})"), !c.renewed);
        EXPECT_EQ(defaults.string(AppDelegate::kAppVersionInfoKey), c.renewed ? std::optional(current) : c.stored);
        platform::files::removeItem(kept);
    }
}

TEST_F(AppDelegateTest, TheDefaultStationsComeFromTheSettings) {
    auto settings = NUV_SettingManager::shareInstance();
    settings->sSiteIP = "127.0.0.1:1,127.0.0.1:2";
    settings->sSiteName = "甲站,乙站";
    settings->sHttpsPort = "1443,2443";
    settings->sSiteFunCode = "1,1";
    auto delegate = launch();
    std::vector<std::string> names;
    for (const auto& station : NUV_ServerManager::serverManager()->getServerArray())
        names.push_back(station->sStationName);
    EXPECT_NE(std::find(names.begin(), names.end(), "甲站"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "乙站"), names.end());
}

TEST_F(AppDelegateTest, AWaitingPackageIsMovedIntoPlaceAtLaunch) {
    auto settings = NUV_SettingManager::shareInstance();
    writeVersion(documentsPath("trade"), "1.0.0");
    writeVersion(documentsPath("H5FileTempDir/trade"), "9.9.9");
    settings->bNewH5FilesEffect = true;
    settings->writeUserDefaultDataWithKey(kH5FilesEffect);

    auto delegate = launch();
    ASSERT_TRUE(
        platform::RunLoop::main().runUntil([&] { return !settings->bNewH5FilesEffect; }, testsupport::kRealTimeWait));
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(versionIn(documentsPath("trade")), std::optional<std::string>("9.9.9"));
    EXPECT_FALSE(platform::files::exists(documentsPath("H5FileTempDir")));
    auto& defaults = platform::UserDefaults::standard();
    EXPECT_TRUE(defaults.boolean(kDocumentTradeFilesExist));
    EXPECT_FALSE(defaults.boolean(kH5FilesEffect));
    // The downloaded pages are newer than the shipped ones, so they are used.
    EXPECT_TRUE(settings->bDocumentTradeFilesExist);
}

TEST_F(AppDelegateTest, AFailedMoveKeepsThePagesInUseAndTheFlagForTheNextLaunch) {
    auto settings = NUV_SettingManager::shareInstance();
    writeVersion(documentsPath("trade"), "9.0.0");
    settings->bNewH5FilesEffect = true; // the package itself is missing, so the move fails
    settings->writeUserDefaultDataWithKey(kH5FilesEffect);
    settings->bDocumentTradeFilesExist = true;
    settings->writeUserDefaultDataWithKey(kDocumentTradeFilesExist);

    auto delegate = launch();
    // A second try on the same serial queue ends after the launch's own.
    bool done = false;
    delegate->handleEffectTradeFilesWithCompleteBlock([&] { done = true; });
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return done; }, testsupport::kRealTimeWait));
    EXPECT_EQ(versionIn(documentsPath("trade")), std::optional<std::string>("9.0.0"));
    EXPECT_TRUE(settings->bNewH5FilesEffect);
    EXPECT_TRUE(platform::UserDefaults::standard().boolean(kH5FilesEffect));
    // The pages in use are still there, so they stay the ones in use.
    EXPECT_TRUE(settings->bDocumentTradeFilesExist);
    EXPECT_TRUE(platform::UserDefaults::standard().boolean(kDocumentTradeFilesExist));
}

TEST_F(AppDelegateTest, TheShippedPagesAreUsedWhenTheirVersionSortsAfterTheDownloadedOnes) {
    const std::string bundle = platform::AppHome::tmp() + "/bundle";
    struct Case {
        std::optional<std::string> shipped;
        std::optional<std::string> downloaded;
        bool useDownloaded;
    };
    for (const Case& c : {Case{"2.0.1", "2.0.0", false}, Case{"2.0.10", "2.0.9", true}, Case{"2.0.0", "2.0.0", true},
                          Case{"2.0.0", "2.0.1", true}, Case{"2.0.0", "2.0.0a", true}, Case{std::nullopt, "1.0", true},
                          Case{"2.0.0", std::nullopt, false}}) {
        SCOPED_TRACE(c.shipped.value_or("-") + " / " + c.downloaded.value_or("-"));
        platform::files::removeItem(bundle);
        platform::files::removeItem(documentsPath("trade"));
        ASSERT_TRUE(platform::files::createDirectories(bundle).ok());
        if (c.shipped) writeVersion(bundle + "/trade", *c.shipped);
        if (c.downloaded) writeVersion(documentsPath("trade"), *c.downloaded);
        platform::Bundle::setMainBundlePath(bundle);
        auto settings = NUV_SettingManager::shareInstance();
        settings->bDocumentTradeFilesExist = true;
        settings->writeUserDefaultDataWithKey(kDocumentTradeFilesExist);

        AppDelegate::create()->compareH5Version();
        EXPECT_EQ(settings->bDocumentTradeFilesExist, c.useDownloaded);
        // Only this run changes: the stored flag stays, so every launch compares again.
        EXPECT_TRUE(platform::UserDefaults::standard().boolean(kDocumentTradeFilesExist));
    }
    platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
}

} // namespace

TEST_F(AppDelegateTest, TheRealLaunchControllerHandsANormalLaunchOverToTheMainController) {
    classes.add(AppDelegate::kInitViewControllerClass,
                [] { return std::static_pointer_cast<platform::Object>(NUV_InitViewController::create()); });
    // A guide already shown for this version: a normal launch, handed over while the launch screen loads.
    auto settings = NUV_SettingManager::shareInstance();
    settings->sShowedOperGuideAppVersion =
        platform::Bundle::main()->infoDictionary()["CFBundleShortVersionString"].asString();
    settings->writeUserDefaultDataWithKey(NUV_SettingKeys::kShowedOperGuideAppVersion);

    auto delegate = launch();
    platform::RunLoop::main().runOnce();
    EXPECT_TRUE(delegate->bFinishInit);
    EXPECT_TRUE(std::dynamic_pointer_cast<FakeMainViewController>(delegate->window()->rootViewController()));
    EXPECT_TRUE(trade->loads.empty());
    delegate->mainControllerDidFirstAppear();
    EXPECT_EQ(trade->loads, (std::vector<std::string>{"trade", "rzrq"}));
}
