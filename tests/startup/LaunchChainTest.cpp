// Whole launches of the app: the application delegate started the way the system starts it, against two
// development stations on this machine, on the test clock, in a fresh app home, driven by a person's taps.

#include "account/RegisterScreenSetup.h"
#include "foundation/NSString+NUV_QSTDifferentSwitch.h"
#include "foundation/NUV_LocalizedKeys.h"
#include "foundation/NUV_LocalizedText.h"
#include "foundation/NUV_PublicMethod.h"
#include "net/NUV_ConnectionManager.h"
#include "net/NUV_ServerManager.h"
#include "net/NUV_StationServerInfo.h"
#include "net/UQ_HTTPSCerTrustManager.h"
#include "platform/core/AppHome.h"
#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "platform/core/Reachability.h"
#include "platform/core/RunLoop.h"
#include "platform/core/URLOpener.h"
#include "platform/core/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/network/HTTPClient.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"
#include "platform/ui/testing/ScreenInput.h"
#include "shell/AppDelegate.h"
#include "shell/NUV_AppOperateGuideView.h"
#include "shell/NUV_MainViewController.h"
#include "shell/UQ_AutoRefreshHandle.h"
#include "shell/UQ_MainTabbarController.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/NUV_InitViewController.h"
#include "startup/UQ_DownLoadADImage.h"
#include "startup/UQ_InitStartAdImageView.h"
#include "startup/UQ_KeepInitResData.h"
#include "startup/UQ_UpdateGlobalData.h"
#include "startup/settings/store/NUV_SettingKeys.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "station/TlsIdentity.h"
#include "support/Pixels.h"
#include "support/RealTimeWait.h"
#include "support/ScopedClasses.h"
#include "support/SnapshotOutput.h"
#include "support/SourcePaths.h"
#include "support/StationFixture.h"
#include "support/TempAppHome.h"
#include "watchlist/store/NUV_ZiXuanDataStroe.h"
#include "widgets/NUV_AlertView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui = platform::ui;
namespace drive = platform::ui::drive;
using NUV_SettingKeys::kFisrtOpenApp;
using NUV_SettingKeys::kShowedOperGuideAppVersion;

namespace {

constexpr const char* kInitPath = "/api/system/init/*";
constexpr const char* kSpeedTestPath = "/api/system/sitestatus/*";

// The application delegate with every start-up step its own, except that the certificate it pins is the
// development station's (the app ships the one of its real servers); it counts the hand-overs it is told of.
class StationAppDelegate : public AppDelegate {
    APP_OBJECT(StationAppDelegate, AppDelegate)
public:
    platform::Data pinned;
    int handOvers = 0;
    // Called as the hand-over begins, before the main screen starts its own exchange.
    std::function<void()> atHandOver;
    void pinCertificate() override {
        AppDelegate::pinCertificate();
        UQ_HTTPSCerTrustManager::shareInstance()->setCers({pinned});
    }
    void initViewControllerComplete() override {
        if (atHandOver) atHandOver();
        ++handOvers;
        AppDelegate::initViewControllerComplete();
    }

protected:
    StationAppDelegate() = default;
};

// The registration screen as the launch meets it.
class RecordingRegisterScreen : public ui::ViewController, public RegisterScreenSetup {
    APP_OBJECT(RecordingRegisterScreen, ui::ViewController)

protected:
    RecordingRegisterScreen() = default;
};

template <class T>
std::shared_ptr<T> findIn(const std::shared_ptr<ui::View>& view) {
    if (!view) return nullptr;
    if (auto found = std::dynamic_pointer_cast<T>(view)) return found;
    for (const auto& v : view->subviews())
        if (auto found = findIn<T>(v)) return found;
    return nullptr;
}

void collectTexts(const std::shared_ptr<ui::View>& view, std::string& out) {
    if (auto label = std::dynamic_pointer_cast<ui::Label>(view)) out += label->text() + "\n";
    for (const auto& v : view->subviews()) collectTexts(v, out);
}

class LaunchChainTest : public testsupport::StationFixture {
protected:
    void SetUp() override {
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        clock();
    }
    void TearDown() override {
        finish();
        platform::Reachability::setStatusForTesting(std::nullopt);
        platform::ProcessExit::setHandler(nullptr);
        StationFixture::TearDown();
    }

    // The person taps the app's icon: the stations of the profile are the app's stations, and the system
    // launches the app with the reachability given.
    void launch(platform::NetworkStatus network = platform::ReachableViaWiFi) {
        auto settings = NUV_SettingManager::shareInstance();
        settings->sSiteIP = group->siteIPList();
        settings->sSiteName = group->siteNameList();
        settings->sHttpsPort = group->httpsPortList();
        settings->sSiteFunCode = group->siteFunCodeList();
        platform::Reachability::setStatusForTesting(network);
        // The process's end belongs to the launch: here it is only recorded.
        platform::ProcessExit::setHandler([this](int code) { exited(code); });
        delegate = StationAppDelegate::create();
        delegate->pinned = pinned.value_or(identity().certificateDER);
        ASSERT_TRUE(ui::Application::shared()->launch(delegate));
        handOversDuringLaunch = delegate->handOvers;
        platform::RunLoop::main().runOnce();
    }
    // The app ends (what is in flight answered, timers stopped) and a new launch of the same home begins.
    void relaunch() {
        finish();
        platform::AppHome::setRoot(platform::AppHome::root());
    }
    void finish() {
        if (!delegate) return;
        if (auto screen = launchScreen()) screen->startNoNetworkTimer(false);
        if (auto m = main()) {
            if (m->updateData && m->updateData->homeCardTask()) {
                auto task = m->updateData->homeCardTask();
                platform::RunLoop::main().runUntil(
                    [&] { return task->state() == platform::HTTPTask::State::Completed; }, testsupport::kRealTimeWait);
            }
            if (m->autoRefreshHandle) m->autoRefreshHandle->uq_stopRefresh();
        }
        UQ_DownLoadADImage::waitForDownloads();
        // What is still in flight gets a moment; a stalled peer is not waited for: its requests end now.
        for (size_t i = 0; group && i < group->size(); ++i)
            if (at(i).isRunning()) at(i).releaseStalls();
        platform::RunLoop::main().runUntil(
            [] { return NUV_ConnectionManager::connection()->connectionArray().empty(); }, 1);
        if (window()) window()->setHidden(true);
        delegate.reset();
    }

    std::shared_ptr<ui::Window> window() const { return delegate ? delegate->window() : nullptr; }
    std::shared_ptr<ui::NavigationController> launchNavigation() const {
        return window() ? std::dynamic_pointer_cast<ui::NavigationController>(window()->rootViewController()) : nullptr;
    }
    std::shared_ptr<NUV_InitViewController> launchScreen() const {
        auto navigation = launchNavigation();
        if (!navigation || navigation->viewControllers().empty()) return nullptr;
        return std::dynamic_pointer_cast<NUV_InitViewController>(navigation->viewControllers().front());
    }
    std::shared_ptr<NUV_MainViewController> main() const {
        return delegate ? std::dynamic_pointer_cast<NUV_MainViewController>(delegate->mainViewControllerScreen())
                        : nullptr;
    }
    bool mainIsRoot() const { return main() && window()->rootViewController() == main(); }
    std::shared_ptr<NUV_AlertView> alert() const {
        if (!window()) return nullptr;
        for (const auto& view : window()->subviews())
            if (auto a = std::dynamic_pointer_cast<NUV_AlertView>(view)) return a;
        return nullptr;
    }
    std::shared_ptr<NUV_AppOperateGuideView> guide() const {
        return launchScreen() ? findIn<NUV_AppOperateGuideView>(launchScreen()->view()) : nullptr;
    }
    std::shared_ptr<UQ_InitStartAdImageView> advert() const {
        return launchScreen() ? findIn<UQ_InitStartAdImageView>(launchScreen()->view()) : nullptr;
    }

    // The person pages the guide to its end and taps the last page's button.
    void dismissGuide() {
        auto shown = guide();
        ASSERT_TRUE(shown);
        const double width = shown->bounds().size.width;
        const double pages = double(shown->pageImageNames().size());
        ASSERT_TRUE(drive::dragScrollView(*shown->scrollView(), {width * (pages - 1), 0}, false));
        clock().advance(1);
        platform::RunLoop::main().runOnce();
        ASSERT_DOUBLE_EQ(shown->scrollView()->contentOffset().x, width * (pages - 1));
        ASSERT_TRUE(drive::tap(*shown->dismissButton()));
    }
    // Runs the exchange on the clock until the condition holds; false when it never did.
    // Each second of the clock waits briefly for the replies in flight, so that a stalled peer costs no real time
    // beyond that.
    bool settle(const std::function<bool()>& done, int seconds = 20, double realWait = 0.3) {
        auto manager = NUV_ConnectionManager::connection();
        for (int i = 0; i < seconds && !done(); ++i) {
            clock().advance(1);
            platform::RunLoop::main().runUntil([&] { return done() || manager->connectionArray().empty(); }, realWait);
            platform::RunLoop::main().runOnce();
        }
        return done();
    }
    size_t requestsTo(const char* path) {
        size_t n = 0;
        for (size_t i = 0; i < group->size(); ++i)
            if (at(i).isRunning()) n += at(i).capturedRequests(path).size();
        return n;
    }
    static std::optional<std::string> stored(const char* key) { return platform::UserDefaults::standard().string(key); }
    static std::string keptPath() { return NUV_PublicMethod::getDocumentPathWithFileName("app-init-config.json"); }
    // The file as the answers handed over so far leave it (it is written on its own queue).
    static std::optional<std::string> keptText() {
        UQ_KeepInitResData::waitUntilWritten();
        return platform::files::readText(keptPath());
    }
    static std::string appVersion() {
        return platform::Bundle::main()->infoDictionary()["CFBundleShortVersionString"].asString();
    }
    void exited(int code) {
        exitCodes.push_back(code);
        // What the defaults hold must be on disk by then: the process ends here.
        auto& defaults = platform::UserDefaults::standard();
        defaultsOnDiskAtExit = platform::UserDefaults(defaults.path()).storedValues() == defaults.storedValues();
    }

    std::shared_ptr<StationAppDelegate> delegate;
    std::optional<platform::Data> pinned;
    std::vector<int> exitCodes;
    bool defaultsOnDiskAtExit = false;
    int handOversDuringLaunch = 0;
};

} // namespace

TEST_F(LaunchChainTest, TheFirstRunGoesFromTheGuideThroughBothStationsToTheMainScreen) {
    startScenario("default");
    launch();
    auto navigation = launchNavigation();
    ASSERT_TRUE(navigation);
    EXPECT_TRUE(navigation->navigationBarHidden());
    ASSERT_TRUE(launchScreen());
    ASSERT_TRUE(guide());
    EXPECT_FALSE(advert());
    EXPECT_EQ(at(0).capturedCount() + at(1).capturedCount(), 0u);
    EXPECT_EQ(stored(kShowedOperGuideAppVersion).value_or(""), "");

    dismissGuide();
    EXPECT_EQ(stored(kShowedOperGuideAppVersion), appVersion());
    // The advert lies over the guide, which stays until the hand-over.
    const auto& layers = launchScreen()->view()->subviews();
    auto guideAt = std::find(layers.begin(), layers.end(), guide());
    auto advertAt = std::find(layers.begin(), layers.end(), advert());
    ASSERT_NE(advertAt, layers.end());
    EXPECT_LT(guideAt, advertAt);
    EXPECT_EQ(delegate->handOvers, 0);

    // Counted as the hand-over begins: the main screen's own exchange logs in again right after it, sometimes
    // before the wait below notices the hand-over.
    size_t logins = 0;
    delegate->atHandOver = [&] { logins = requestsTo(kInitPath); };
    ASSERT_TRUE(settle([&] { return delegate->handOvers > 0; }));
    // Both stations were timed, then one init login went out over TLS.
    EXPECT_FALSE(at(0).capturedRequests(kSpeedTestPath).empty());
    EXPECT_FALSE(at(1).capturedRequests(kSpeedTestPath).empty());
    EXPECT_EQ(logins, 1u);
    for (size_t i = 0; i < 2; ++i)
        for (const auto& request : at(i).capturedRequests(kInitPath)) EXPECT_TRUE(request.secure);
    // The answer was kept, and its settings, stations and default watch-list applied.
    auto kept = keptText();
    ASSERT_TRUE(kept);
    EXPECT_NE(kept->find("127.0.0.1"), std::string::npos);
    EXPECT_EQ(NUV_ZiXuanDataStroe::getZiXuanCount(), 5) << "the first five stocks of the market";
    EXPECT_TRUE(NUV_SupportFunManager::shareInstance()->binitFinish);
    // No upgrade was offered: what shows is the main screen's new-feature note for this version.
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->tag(), NUV_MainViewController::kNewFeatureAlertTag);

    // The main controller is the root, under a cover that takes every touch.
    EXPECT_EQ(delegate->handOvers, 1);
    ASSERT_TRUE(mainIsRoot());
    auto cover = delegate->coverView();
    ASSERT_TRUE(cover);
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(drive::hitView(window(), {187, 640}), cover);
    EXPECT_EQ(platform::UserDefaults::standard().object(kFisrtOpenApp), platform::Value(false));
}

TEST_F(LaunchChainTest, ALaunchAfterTheFirstShowsTheMainScreenAtOnceWithoutTheGuide) {
    startScenario("default");
    launch();
    dismissGuide();
    ASSERT_TRUE(settle([&] { return mainIsRoot(); }));
    const auto kept = keptText();
    relaunch();

    for (size_t i = 0; i < 2; ++i) at(i).clearCaptured();
    launch();
    // Handed over once, while the launch screen loaded within the launch: the main screen is already the root.
    EXPECT_EQ(handOversDuringLaunch, 1);
    EXPECT_EQ(delegate->handOvers, 1);
    EXPECT_TRUE(mainIsRoot());
    EXPECT_FALSE(guide());
    // The launch screen's view is not left under the main screen's, where it would still be laid out.
    EXPECT_FALSE(findIn<UQ_InitStartAdImageView>(window()));
    // The launch screen asks nothing; at most the main screen's own exchange has begun logging in.
    EXPECT_LE(requestsTo(kInitPath), 1u);
    // The delayed call after the launch screen's load finds the hand-over done.
    clock().advance(NUV_InitViewController::kDelayedHandOverSeconds + 0.1);
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(delegate->handOvers, 1);
    EXPECT_EQ(keptText(), kept);
}

TEST_F(LaunchChainTest, OfflineWhenTheGuideIsDismissedHandsOverAtOnceWithTheKeptConfiguration) {
    startScenario("default");
    launch();
    platform::Reachability::setStatusForTesting(platform::NotReachable);
    dismissGuide();
    EXPECT_EQ(delegate->handOvers, 1);
    EXPECT_TRUE(mainIsRoot());
    EXPECT_EQ(stored(kShowedOperGuideAppVersion), appVersion());
    EXPECT_FALSE(NUV_SupportFunManager::shareInstance()->binitFinish);
    // The seed shipped with the app is the kept configuration now, its station in the table.
    EXPECT_TRUE(platform::files::exists(keptPath()));
    bool seededStation = false;
    for (const auto& station : NUV_ServerManager::serverManager()->getServerArray())
        seededStation = seededStation || station->sStationIp.find(":8686/") != std::string::npos;
    EXPECT_TRUE(seededStation);
    EXPECT_EQ(requestsTo(kSpeedTestPath) + requestsTo(kInitPath), 0u);
}

TEST_F(LaunchChainTest, AFailedStartUpHandsOverWithTheKeptConfiguration) {
    enum class Twist { None, OtherCertificate, NoStationRunning };
    struct Case {
        const char* profile;
        Twist twist;
        bool finished;   // the init login answered and was applied
        bool busyAlert;  // alert 200002 with the busy text
        int seconds;     // how long the exchange may take on the clock
        double realWait; // per second of the clock (none where every station holds its answers back)
    };
    const Case cases[] = {
        {"dead-second", Twist::None, true, false, 20, 0.3},
        {"dead-second", Twist::NoStationRunning, false, false, 20, 0.3},
        {"bad-init-500", Twist::None, false, false, 20, 0.3},
        {"bad-init-empty", Twist::None, false, true, 20, 0.3},
        {"bad-init-not-json", Twist::None, false, false, 20, 0.3},
        {"slow", Twist::None, false, false, 60, 0},
        {"default", Twist::OtherCertificate, false, false, 20, 0.3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.profile) + " twist " + std::to_string(int(c.twist)));
        testsupport::TempAppHome home; // a fresh install for each
        startScenario(c.profile);
        pinned.reset();
        if (c.twist == Twist::OtherCertificate) pinned = station::TlsIdentity::generate({"127.0.0.1"})->certificateDER;
        if (c.twist == Twist::NoStationRunning) at(0).stop();
        exitCodes.clear();
        launch();
        dismissGuide();
        const auto kept = keptText();
        ASSERT_TRUE(kept);
        EXPECT_TRUE(settle([&] { return delegate->handOvers > 0; }, c.seconds, c.realWait));
        EXPECT_EQ(delegate->handOvers, 1);
        EXPECT_TRUE(mainIsRoot());
        EXPECT_EQ(NUV_SupportFunManager::shareInstance()->binitFinish, c.finished);
        if (c.finished) {
            // The live station answered everything.
            EXPECT_FALSE(at(0).capturedRequests(kInitPath).empty());
            EXPECT_NE(keptText(), kept);
        } else {
            EXPECT_EQ(keptText(), kept);
        }
        auto shown = alert();
        if (c.busyAlert) {
            ASSERT_TRUE(shown);
            EXPECT_EQ(shown->tag(), NUV_InitViewController::kInitErrorAlertTag);
            std::string texts;
            collectTexts(shown, texts);
            const auto busy =
                NUV_QSTDifferentSwitch::nuv_characterDisplayQSTDiffWithKey(NUV_LocalizedKeys::kNetWorkBusy);
            EXPECT_NE(texts.find(busy), std::string::npos) << texts;
        } else if (shown) {
            EXPECT_NE(shown->tag(), NUV_InitViewController::kInitErrorAlertTag);
        }
        EXPECT_TRUE(exitCodes.empty());
        finish();
        group->stop();
    }
}

TEST_F(LaunchChainTest, AnOptionalUpgradeDeclinedHandsOverHalfASecondLater) {
    startScenario("app-upgrade-optional");
    launch();
    dismissGuide();
    ASSERT_TRUE(settle([&] { return alert() != nullptr; }));
    auto shown = alert();
    EXPECT_EQ(shown->tag(), NUV_InitViewController::kOptionalUpgradeAlertTag);
    auto decline = shown->viewWithTag(NUV_AlertView::kLeftButtonTag);
    ASSERT_TRUE(decline);
    EXPECT_EQ(std::dynamic_pointer_cast<ui::Button>(decline)->currentTitle(),
              std::optional<std::string>(NUV_LocalizedText("nuv_NextUpgrade")));
    ASSERT_TRUE(drive::tap(*decline));
    clock().advance(NUV_InitViewController::kUpgradePauseSeconds - 0.1);
    EXPECT_EQ(delegate->handOvers, 0);
    clock().advance(0.1);
    EXPECT_EQ(delegate->handOvers, 1);
    EXPECT_TRUE(mainIsRoot());
    EXPECT_TRUE(exitCodes.empty());
    EXPECT_TRUE(platform::URLOpener::calls().empty());
}

TEST_F(LaunchChainTest, AnUpgradeTakenOpensTheHttpsAddressAndEndsTheProcessWithTheDefaultsWritten) {
    struct Case {
        const char* profile;
        int64_t tag, button;
    };
    const Case cases[] = {
        {"app-upgrade-optional", NUV_InitViewController::kOptionalUpgradeAlertTag, NUV_AlertView::kRightButtonTag},
        {"app-upgrade-forced", NUV_InitViewController::kForcedUpgradeAlertTag, NUV_AlertView::kSingleButtonTag},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        testsupport::TempAppHome home;
        startScenario(c.profile);
        exitCodes.clear();
        defaultsOnDiskAtExit = false;
        platform::URLOpener::clearCalls();
        launch();
        dismissGuide();
        ASSERT_TRUE(settle([&] { return alert() != nullptr; }));
        auto shown = alert();
        EXPECT_EQ(shown->tag(), c.tag);
        auto button = shown->viewWithTag(c.button);
        ASSERT_TRUE(button);
        EXPECT_EQ(std::dynamic_pointer_cast<ui::Button>(button)->currentTitle(),
                  std::optional<std::string>(NUV_LocalizedText("nuv_Upgrade")));
        ASSERT_TRUE(drive::tap(*button));
        std::vector<std::string> opened;
        for (const auto& call : platform::URLOpener::calls())
            if (call.kind == platform::URLOpener::Call::Kind::Open && call.result) opened.push_back(call.url);
        EXPECT_EQ(opened, std::vector<std::string>{"https://apps.example.invalid/app/1.0.10"});
        clock().advance(NUV_InitViewController::kUpgradePauseSeconds - 0.1);
        EXPECT_TRUE(exitCodes.empty());
        clock().advance(0.1);
        EXPECT_EQ(exitCodes, std::vector<int>{0});
        EXPECT_TRUE(defaultsOnDiskAtExit);
        EXPECT_EQ(delegate->handOvers, 0);
        finish();
        group->stop();
    }
}

TEST_F(LaunchChainTest, RegistrationRequiredPushesTheRegistrationScreenWhoseCompletionHandsOver) {
    testsupport::ScopedClasses classes;
    classes.add("NUV_RegisterViewController", [] { return RecordingRegisterScreen::create(); });
    startScenario("register");
    launch();
    dismissGuide();
    ASSERT_TRUE(settle([&] { return launchNavigation()->viewControllers().size() > 1; }));
    auto registration = std::dynamic_pointer_cast<RecordingRegisterScreen>(launchNavigation()->topViewController());
    ASSERT_TRUE(registration);
    EXPECT_FALSE(registration->bTradeInput);
    EXPECT_EQ(delegate->handOvers, 0);
    EXPECT_TRUE(NUV_SupportFunManager::shareInstance()->binitFinish);
    auto registerDelegate = registration->registerDelegate.lock();
    ASSERT_TRUE(registerDelegate);
    registerDelegate->registerViewControllerComplete();
    EXPECT_EQ(platform::UserDefaults::standard().object(kFisrtOpenApp), platform::Value(false));
    EXPECT_EQ(delegate->handOvers, 1);
    EXPECT_TRUE(mainIsRoot());
}

TEST_F(LaunchChainTest, TheAdvertTappedBeforeStartUpFinishedHoldsTheMainScreenUntilItsPageIsClosed) {
    startScenario("default");
    // An advert an earlier install kept, valid today, with its page.
    const std::string folder = NUV_PublicMethod::getDocumentPathWithFileName(UQ_InitStartAdImageView::kADPicDir);
    ASSERT_TRUE(platform::files::createDirectories(folder).ok());
    auto picture = platform::Image::withColor(platform::Color::rgba(0.8, 0.2, 0.2), {375, 667}, 1);
    ASSERT_TRUE(
        platform::files::writeAtomically(folder + "/" + UQ_InitStartAdImageView::kADPicName, *picture->pngData()).ok());
    launch();
    auto& defaults = platform::UserDefaults::standard();
    defaults.set(NUV_InitViewController::kInitADKey, platform::Value("2026-03-01_2026-03-31"));
    defaults.set("adLink", platform::Value("https://www.example.invalid/ad"));
    dismissGuide();
    auto shown = advert();
    ASSERT_TRUE(shown);
    ASSERT_TRUE(shown->bValidInitAD());
    const auto layers = window()->subviews().size();
    ASSERT_TRUE(drive::tap(*shown));
    ASSERT_EQ(window()->subviews().size(), layers + 1);
    auto page = std::dynamic_pointer_cast<ui::NavigationController>(window()->subviews().back()->viewController());
    EXPECT_TRUE(NUV_SupportFunManager::shareInstance()->bClickAD);

    // Start-up finishes behind the page: nothing replaces it.
    ASSERT_TRUE(settle([&] { return NUV_SupportFunManager::shareInstance()->binitFinish; }));
    advanceAndWaitForReplies(1);
    EXPECT_TRUE(delegate->bFinishInit);
    EXPECT_FALSE(main());
    EXPECT_EQ(window()->subviews().size(), layers + 1);

    // Its back button takes it off, and the main screen arrives.
    ASSERT_TRUE(page);
    auto back = page->topViewController()->navigationItem()->leftBarButtonItem();
    ASSERT_TRUE(back);
    ASSERT_TRUE(drive::tapBarButtonItem(*back));
    platform::RunLoop::main().runOnce();
    EXPECT_FALSE(NUV_SupportFunManager::shareInstance()->bClickAD);
    EXPECT_TRUE(mainIsRoot());
    EXPECT_EQ(delegate->handOvers, 2);
}

// --- What a person sees of the launched app, in the day and the night style ----------------------------------------

namespace {

struct Style {
    const char* name;
    int64_t skinType;
};
constexpr Style kStyles[] = {{"DAY", 0}, {"NIGHT", 1}};

double luminance(const platform::Color& c) { return 0.299 * c.red + 0.587 * c.green + 0.114 * c.blue; }

class LaunchSnapshotTest : public LaunchChainTest {
protected:
    // A fresh install whose user chose the style before.
    void install(const Style& style) {
        home.reset(); // the home before comes back first, then the new one replaces it
        home = std::make_unique<testsupport::TempAppHome>();
        // Both skin engines keep the choice: the framework's type with the settings, the style with the defaults.
        auto settings = NUV_SettingManager::shareInstance(); // a first open drops the keys it does not keep
        NUV_Skin::setSkinType(style.skinType);
        settings->writeUserDefaultDataWithKey(NUV_SettingKeys::kSKin);
        platform::UserDefaults::standard().set(kUQSkinCurrentStyleKey, style.name);
    }
    void TearDown() override {
        finish();
        home.reset();
        LaunchChainTest::TearDown();
    }
    std::shared_ptr<platform::Image> shoot(const std::string& variant) {
        platform::RunLoop::main().runOnce();
        auto shot = ui::snapshotImage(*window(), 2);
        if (shot) path = testsupport::writeSnapshotPNG(*shot, variant);
        return shot;
    }

    platform::ScopedTextMeasurer pango{platform::TextMeasurer::makePango()};
    std::unique_ptr<testsupport::TempAppHome> home;
    std::string path;
};

} // namespace

TEST_F(LaunchSnapshotTest, TheAdvertCountsDownOverTheGuideWhileStartUpRuns) {
    const auto red = testsupport::hex(0xD23C3C);
    for (const auto& style : kStyles) {
        SCOPED_TRACE(style.name);
        install(style);
        startScenario("slow"); // start-up keeps running while the advert counts
        const std::string folder = NUV_PublicMethod::getDocumentPathWithFileName(UQ_InitStartAdImageView::kADPicDir);
        ASSERT_TRUE(platform::files::createDirectories(folder).ok());
        auto picture = platform::Image::withColor(red, {375, 667}, 1);
        ASSERT_TRUE(
            platform::files::writeAtomically(folder + "/" + UQ_InitStartAdImageView::kADPicName, *picture->pngData())
                .ok());
        platform::UserDefaults::standard().set(NUV_InitViewController::kInitADKey,
                                               platform::Value("2026-03-01_2026-03-31"));
        launch();
        dismissGuide();
        auto shown = advert();
        ASSERT_TRUE(shown && shown->bValidInitAD());
        // The picture is decoded off the main thread once the advert has stayed a turn.
        platform::RunLoop::main().runOnce();
        UQ_InitStartAdImageView::waitForAdImages();
        clock().advance(1);
        auto shot = shoot(style.name);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(path);
        EXPECT_EQ(shown->countText()->text(), "2秒后进入");
        // The picture covers the guide; the skip button and the count read white on it.
        EXPECT_TRUE(testsupport::near(testsupport::at(*shot, 187, 400), red, 0.05));
        const auto white = platform::Color::whiteColor();
        EXPECT_GT(testsupport::count(*shot, shown->jumpBtn()->frame(), white, 0.1), 20);
        EXPECT_GT(testsupport::count(*shot, shown->countText()->frame(), white, 0.1), 20);
        EXPECT_EQ(delegate->handOvers, 0);
        finish();
        group->stop();
    }
}

TEST_F(LaunchSnapshotTest, BothUpgradeOffersOverTheLaunchScreen) {
    for (const auto& style : kStyles)
        for (const char* profile : {"app-upgrade-optional", "app-upgrade-forced"}) {
            SCOPED_TRACE(std::string(style.name) + " " + profile);
            install(style);
            startScenario(profile);
            launch();
            dismissGuide();
            ASSERT_TRUE(settle([&] { return alert() != nullptr; }));
            clock().advance(0.6); // the alert's own animation
            auto shot = shoot(std::string(style.name) + "-" + profile);
            ASSERT_TRUE(shot);
            SCOPED_TRACE(path);
            // The panel in the skin's colour over the dark launch screen, its title and buttons readable on it.
            const auto panel = testsupport::at(*shot, 40, 300);
            if (style.skinType == 0)
                EXPECT_GT(luminance(panel), 0.9);
            else
                EXPECT_LT(luminance(panel), 0.15);
            EXPECT_GT(testsupport::count(
                          *shot, {100, 260, 175, 30},
                          [&](const platform::Color& c) { return std::fabs(luminance(c) - luminance(panel)) > 0.4; }),
                      50);
            EXPECT_LT(luminance(testsupport::at(*shot, 10, 60)), 0.4);
            finish();
            group->stop();
        }
}

TEST_F(LaunchSnapshotTest, TheMainScreenOnEachTab) {
    const auto selected = testsupport::hex(0x2B6DE5), normal = testsupport::hex(0x80868F);
    for (const auto& style : kStyles) {
        SCOPED_TRACE(style.name);
        install(style);
        startScenario("default");
        launch();
        dismissGuide();
        ASSERT_TRUE(settle([&] { return mainIsRoot(); }));
        advanceAndWaitForReplies(1);
        // The start-up pop-ups are closed first; the cover stays clear.
        while (auto shown = alert()) shown->removeFromSuperview();
        auto tabs = main()->mainTabBarController();
        ASSERT_EQ(tabs->viewControllers().size(), 5u);
        const double barTop = ui::Screen::main().bounds().size.height - ui::TabBar::barHeight();
        for (int64_t i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            main()->dispatchData({}, NUV_MainViewController::kMsgHome + i, NUV_MainViewController::kFrameSelf);
            ASSERT_EQ(tabs->selectedIndex(), i);
            // The stand-in's skinned background between the bars; on the Me screen, its account area's ground between
            // the header's wave and the avatar. A tab showing a web page is shot again until the page has drawn its
            // ground: before its first frame the view shows none, and a slow web process leaves that in a shot.
            std::shared_ptr<platform::Image> shot;
            double light = 0;
            auto groundDrawn = [&] {
                shot = shoot(std::string(style.name) + "-tab" + std::to_string(i));
                if (!shot) return true;
                light = luminance(testsupport::at(*shot, 187, i == 4 ? 160 : 300));
                return style.skinType == 0 ? light > 0.8 : light < 0.2;
            };
            // The web process works on real time: each look waits a moment for its next frame.
            const auto until =
                std::chrono::steady_clock::now() + std::chrono::duration<double>(testsupport::kRealTimeWait);
            while (!groundDrawn() && std::chrono::steady_clock::now() < until)
                platform::RunLoop::main().runUntil([] { return false; }, 0.1);
            ASSERT_TRUE(shot);
            SCOPED_TRACE(path);
            EXPECT_TRUE(
                testsupport::near(testsupport::at(*shot, 2, barTop + 46), *NUV_Skin::color("TabBar_Color_Background")));
            for (int64_t j = 0; j < 5; ++j) {
                const platform::Rect icon(75.0 * j + 20, barTop + 2, 35, 30);
                EXPECT_GT(testsupport::count(*shot, icon, j == i ? selected : normal, 0.08), 40) << "icon " << j;
            }
            if (style.skinType == 0)
                EXPECT_GT(light, 0.8);
            else
                EXPECT_LT(light, 0.2);
        }
        finish();
        group->stop();
    }
}

TEST_F(LaunchSnapshotTest, TheNewFeatureNoteOverTheMainScreen) {
    for (const auto& style : kStyles) {
        SCOPED_TRACE(style.name);
        install(style);
        startScenario("default");
        launch();
        dismissGuide();
        ASSERT_TRUE(settle([&] { return mainIsRoot() && alert() != nullptr; }));
        ASSERT_EQ(alert()->tag(), NUV_MainViewController::kNewFeatureAlertTag);
        clock().advance(0.6);
        auto shot = shoot(style.name);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(path);
        // The panel in the skin's colour over the shaded main screen, its title readable on it.
        const auto panel = testsupport::at(*shot, 40, 330);
        if (style.skinType == 0)
            EXPECT_GT(luminance(panel), 0.9);
        else
            EXPECT_LT(luminance(panel), 0.15);
        EXPECT_GT(testsupport::count(
                      *shot, {100, 260, 175, 30},
                      [&](const platform::Color& c) { return std::fabs(luminance(c) - luminance(panel)) > 0.4; }),
                  50);
        // The tab bar lies under the shade.
        const double barTop = ui::Screen::main().bounds().size.height - ui::TabBar::barHeight();
        EXPECT_LT(luminance(testsupport::at(*shot, 2, barTop + 46)),
                  luminance(*NUV_Skin::color("TabBar_Color_Background")));
        finish();
        group->stop();
    }
}
