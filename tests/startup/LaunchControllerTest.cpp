/*
 * Drives the launch controller against test stations and checks when, and how often, it hands over
 * to the application. Dismissing the guide records the version and starts the exchange: a speed
 * test if there are two stations, then the init login, whose answer may lead to a hand-over, an
 * alert or the registration screen. Time, reachability, process exit and URL opening are replaced
 * or recorded, so retries and pauses run when a test moves the clock. Settings, site table and
 * user defaults are shared objects, so tests that loop over cases reset what the previous case
 * left there. In each test the scenario has to start before launch().
 */
#include "startup/NUV_InitViewController.h"

#include "account/RegisterScreenSetup.h"
#include "foundation/NUV_PublicMethod.h"
#include "net/NUV_ServerManager.h"
#include "net/NUV_StationServerInfo.h"
#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "platform/core/Reachability.h"
#include "platform/core/URLOpener.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "shell/NUV_AppOperateGuideView.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/NUV_InitViewControllerDelegate.h"
#include "startup/NUV_UpgradeInfoData.h"
#include "startup/UQ_DownLoadADImage.h"
#include "startup/UQ_InitStartAdImageView.h"
#include "startup/UQ_KeepInitResData.h"
#include "startup/settings/store/NUV_SettingKeys.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "support/Pixels.h"
#include "support/ScopedClasses.h"
#include "support/ScreenFixture.h"
#include "support/SnapshotOutput.h"
#include "support/SourcePaths.h"
#include "widgets/NUV_AlertView.h"

#include <gtest/gtest.h>

namespace ui = platform::ui;

namespace {

// The application delegate's part: counting hand-overs.
struct FakeApp : NUV_InitViewControllerDelegate {
    // Counted rather than flagged, because most expectations are about exactly one hand-over: a
    // second one would be as wrong as none.
    int handOvers = 0;
    void initViewControllerComplete() override { ++handOvers; }
};

// The registration screen as the launch controller meets it.
class FakeRegisterScreen : public ui::ViewController, public RegisterScreenSetup {
    APP_OBJECT(FakeRegisterScreen, ui::ViewController)

protected:
    // Protected, so the screen is made through create(), as the factory registered in the
    // registration test does.
    FakeRegisterScreen() = default;
};

// Holds the controller, its delegate and the recorded exit codes for one test; the window,
// navigation and stations used below come from the base fixtures.
class LaunchControllerTest : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        platform::Reachability::setStatusForTesting(platform::ReachableViaWiFi);
        // Records the exit code instead of ending the test process. The lambda captures this
        // fixture, so TearDown has to remove it before the fixture is gone.
        platform::ProcessExit::setHandler([this](int code) { exitCodes.push_back(code); });
        platform::URLOpener::clearCalls();
    }
    void TearDown() override {
        // The controller is null when a test ended before launch(). The retry timer is stopped
        // here because an offline launch leaves it in place even after the hand-over.
        if (controller) controller->startNoNetworkTimer(false);
        // Advert downloads are waited for before the base class takes the fixture down, so none is
        // still running at that point.
        UQ_DownLoadADImage::waitForDownloads();
        platform::Reachability::setStatusForTesting(std::nullopt);
        platform::ProcessExit::setHandler(nullptr);
        ScreenFixture::TearDown();
    }

    // Makes the launch controller with the fake application as its delegate and shows it; the guide counts as
    // shown for the app's version (1.0.0) when asked.
    void launch(bool guideShown, bool withDelegate = true) {
        // An empty string counts as older than the app's version and brings up the guide, while
        // "1.0.0" equals the version and gives a normal launch.
        NUV_SettingManager::shareInstance()->sShowedOperGuideAppVersion = guideShown ? "1.0.0" : "";
        // Made by class name, as the application delegate makes it.
        controller = std::dynamic_pointer_cast<NUV_InitViewController>(
            platform::ClassRegistry::create("NUV_InitViewController"));
        ASSERT_TRUE(controller);
        // Has to come before show(): a normal launch hands over while it loads, and without a
        // delegate that hand-over would not be counted. Leaving it out keeps the launch screen in
        // place for the retry test.
        if (withDelegate) controller->initDelegate = app;
        show(controller);
    }
    // Runs the exchange until the launch has moved on: handed over, or an alert or another screen is up.
    void settle() {
        // More than one view controller means that registration was pushed. The limit of 20 rounds
        // ends the loop for a launch that never moves on, so the test fails in its expectations
        // instead of hanging.
        for (int i = 0; i < 20 && app->handOvers == 0 && !alert() && navigation->viewControllers().size() == 1; ++i)
            advanceAndWaitForReplies(1);
    }
    // Searches the window's direct subviews, since the alert lies over the launch screen and not
    // inside its view. Returns the first one found, or null.
    std::shared_ptr<NUV_AlertView> alert() const {
        for (const auto& view : window->subviews())
            if (auto a = std::dynamic_pointer_cast<NUV_AlertView>(view)) return a;
        return nullptr;
    }
    // Finds the button by its tag and calls the alert's action directly, so no touch has to be
    // simulated. A tag without a button fails with that tag in the message.
    void tap(const std::shared_ptr<NUV_AlertView>& a, int64_t buttonTag) {
        auto button = std::dynamic_pointer_cast<ui::Button>(a->viewWithTag(buttonTag));
        ASSERT_TRUE(button) << buttonTag;
        a->buttonAction(*button);
    }
    template <class T>
    bool has() const {
        // Looks at direct subviews only; a view nested deeper would be reported as absent.
        for (const auto& view : controller->view()->subviews())
            if (std::dynamic_pointer_cast<T>(view)) return true;
        return false;
    }
    static std::string keptPath() { return NUV_PublicMethod::getDocumentPathWithFileName("app-init-config.json"); }
    // The file as the answers handed over so far leave it (it is written on its own queue).
    static std::optional<std::string> keptText() {
        UQ_KeepInitResData::waitUntilWritten();
        return platform::files::readText(keptPath());
    }
    static std::optional<std::string> stored(const char* key) { return platform::UserDefaults::standard().string(key); }

    // Tests that loop over cases put a new object here before each launch, so that the count
    // starts again from zero.
    std::shared_ptr<FakeApp> app = std::make_shared<FakeApp>();
    std::shared_ptr<NUV_InitViewController> controller;
    std::vector<int> exitCodes;
};

TEST(LaunchDecision, TheGuideShowsUntilItWasShownForThisVersionBySegment) {
    struct Case {
        const char *shown, *app;
        bool normal;
    };
    // Segments compare as numbers: for "1.9" against "1.10", 9 is below 10, so the guide is due
    // again, whereas a plain text comparison would put "1.9" last. "1.0A" and "1.0a" count as
    // equal, and an empty stored version is older than "1.0.0".
    for (const auto& c : std::vector<Case>{{"1.2.0", "1.2.0", true},
                                           {"1.2.0", "1.3.0", false},
                                           {"1.9", "1.10", false},
                                           {"1.10", "1.9", true},
                                           {"1.0A", "1.0a", true},
                                           {"", "1.0.0", false}}) {
        SCOPED_TRACE(std::string(c.shown) + " / " + c.app);
        EXPECT_EQ(NUV_InitViewController::guideShownForVersion(c.shown, c.app), c.normal);
    }
}

TEST(LaunchDecision, AnUpgradeIsOfferedForANewerVersionBySegmentAndAModeNotZero) {
    struct Case {
        std::optional<std::string> version, mode;
        bool offered;
    };
    // Each row is compared with the installed version 2.9.0. "2.10.0" is newer because 10 exceeds
    // 9 in the second segment; the same version is not offered even with mode "2"; a missing
    // version or mode rules the offer out.
    for (const auto& c : std::vector<Case>{{"2.9.1", "1", true},
                                           {"2.10.0", "1", true},
                                           {"2.8.9", "1", false},
                                           {"2.9.0", "2", false},
                                           {"2.9.1", "0", false},
                                           {std::nullopt, "1", false},
                                           {"2.9.1", std::nullopt, false}}) {
        auto info = NUV_UpgradeInfoData::create();
        info->version = c.version;
        info->upgradeMode = c.mode;
        SCOPED_TRACE(c.version.value_or("-") + " mode " + c.mode.value_or("-"));
        EXPECT_EQ(NUV_InitViewController::offersUpgrade(info.get(), "2.9.0"), c.offered);
    }
    // An answer without an upgrade record reaches this function as null and must give no offer.
    EXPECT_FALSE(NUV_InitViewController::offersUpgrade(nullptr, "2.9.0"));
}

TEST_F(LaunchControllerTest, ANormalLaunchHandsOverOnceWhileLoadingWithTheKeptConfiguration) {
    startScenario("default");
    launch(true);
    // No clock step comes between launch() and this line, so the hand-over must have happened
    // while the view was loading.
    EXPECT_EQ(app->handOvers, 1);
    EXPECT_TRUE(has<UQ_InitStartAdImageView>());
    EXPECT_FALSE(has<NUV_AppOperateGuideView>());
    EXPECT_TRUE(platform::files::exists(NUV_PublicMethod::getDocumentPathWithFileName("app-init-config.json")));
    // A missing key is read as true here, so the check passes only if the launch really wrote
    // false.
    EXPECT_EQ(platform::UserDefaults::standard().object(NUV_SettingKeys::kFisrtOpenApp).value_or(platform::Value(true)),
              platform::Value(false));
    // The kept configuration was used without an init login, so start-up does not count as
    // finished although the application has taken over.
    EXPECT_FALSE(NUV_SupportFunManager::shareInstance()->binitFinish);
    // The delayed hand-over finds the launch already handed over; nothing was sent.
    clock().advance(1);
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(app->handOvers, 1);
    EXPECT_EQ(at(0).capturedCount() + at(1).capturedCount(), 0u);
}

TEST_F(LaunchControllerTest, TheFirstRunShowsTheGuideThenTestsSpeedLogsInAndHandsOver) {
    startScenario("default");
    launch(false);
    EXPECT_TRUE(has<NUV_AppOperateGuideView>());
    EXPECT_EQ(app->handOvers, 0);
    // Dismissal does the work of several steps at once: it stores the version, replaces the guide
    // with the advert view and starts the exchange, all checked before any reply is awaited.
    controller->dismissAppOperateGuideView();
    EXPECT_EQ(stored(NUV_SettingKeys::kShowedOperGuideAppVersion), "1.0.0");
    EXPECT_TRUE(has<UQ_InitStartAdImageView>());
    ASSERT_TRUE(controller->siteSelectHandle); // two stations: the speed test first
    EXPECT_EQ(app->handOvers, 0);
    settle();
    EXPECT_EQ(app->handOvers, 1);
    EXPECT_TRUE(NUV_SupportFunManager::shareInstance()->binitFinish);
    EXPECT_EQ(controller->authType(), 0);
    EXPECT_FALSE(alert());
    // The speed test decides which station gets the init login, so the test accepts a request at
    // either one.
    EXPECT_FALSE(at(0).capturedRequests("/api/system/init/*").empty() &&
                 at(1).capturedRequests("/api/system/init/*").empty());
    // The answer was kept for the next launch.
    auto kept = keptText();
    ASSERT_TRUE(kept);
    // The second station's port in the file shows that the answer's station list was written,
    // whichever station sent it.
    EXPECT_NE(kept->find(std::to_string(at(1).port())), std::string::npos);
}

TEST_F(LaunchControllerTest, OneStationLogsInWithoutASpeedTest) {
    startStations({testsupport::serving({201, 202, 203, 204, 208})});
    launch(false);
    controller->dismissAppOperateGuideView();
    // With a single station there is nothing to compare, so no speed test handle is made and the
    // init login goes out directly.
    EXPECT_FALSE(controller->siteSelectHandle);
    settle();
    EXPECT_EQ(app->handOvers, 1);
    EXPECT_TRUE(NUV_SupportFunManager::shareInstance()->binitFinish);
    EXPECT_FALSE(at(0).capturedRequests("/api/system/init/*").empty());
}

TEST_F(LaunchControllerTest, AnAnswerAskingForRegistrationOpensItAndHandsOverWhenItCompletes) {
    testsupport::ScopedClasses classes;
    // The controller finds the registration screen by this class name, so the fake has to be
    // registered before the launch reaches it. ScopedClasses limits the registration to this test.
    classes.add("NUV_RegisterViewController", [] { return FakeRegisterScreen::create(); });
    startScenario("register");
    launch(false);
    controller->dismissAppOperateGuideView();
    settle();
    EXPECT_EQ(controller->authType(), 1);
    // The init login has succeeded, but an answer that asks for registration holds the hand-over
    // back until the screen reports completion.
    EXPECT_EQ(app->handOvers, 0);
    auto registration = std::dynamic_pointer_cast<FakeRegisterScreen>(navigation->topViewController());
    ASSERT_TRUE(registration);
    EXPECT_FALSE(registration->bTradeInput);
    // Set back to true, so that the false expected at the end can only come from the completion
    // call and not from an earlier step of the launch.
    platform::UserDefaults::standard().set(NUV_SettingKeys::kFisrtOpenApp, platform::Value(true));
    // The screen holds its delegate weakly; lock() works because the launch controller is still
    // kept alive by the fixture.
    registration->registerDelegate.lock()->registerViewControllerComplete();
    EXPECT_EQ(app->handOvers, 1);
    EXPECT_EQ(platform::UserDefaults::standard().object(NUV_SettingKeys::kFisrtOpenApp), platform::Value(false));
}

TEST_F(LaunchControllerTest, OfflineAtTheGuidesDismissalHandsOverAtOnceAndTheNextLaunchIsNormal) {
    startScenario("default");
    // Set after SetUp chose Wi-Fi and before the launch, so the attempt made at the guide's
    // dismissal already finds no network.
    platform::Reachability::setStatusForTesting(platform::NotReachable);
    launch(false);
    controller->dismissAppOperateGuideView();
    EXPECT_EQ(app->handOvers, 1);
    EXPECT_FALSE(NUV_SupportFunManager::shareInstance()->binitFinish);
    // This stored version is what makes the next launch normal: it is written at dismissal,
    // whether or not the exchange can run.
    EXPECT_EQ(stored(NUV_SettingKeys::kShowedOperGuideAppVersion), "1.0.0");
    // The retry timer exists even though the application has taken over, so the test stops it
    // before counting requests.
    EXPECT_FALSE(controller->NoNetworkTimer() == nullptr);
    controller->startNoNetworkTimer(false);
    EXPECT_EQ(at(0).capturedCount() + at(1).capturedCount(), 0u);
}

TEST_F(LaunchControllerTest, AFailedExchangeHandsOverWithTheKeptConfiguration) {
    struct Case {
        const char* profile;
        bool errorAlert, stalls;
    };
    // All four profiles end in the same hand-over. Only the empty answer also raises the error
    // alert; the 500, the unreadable body and the stall pass without one.
    for (const auto& c : std::vector<Case>{{"bad-init-empty", true, false},
                                           {"bad-init-500", false, false},
                                           {"bad-init-not-json", false, false},
                                           {"slow", false, true}}) {
        SCOPED_TRACE(c.profile);
        // The site table is shared, and stations from the previous case would otherwise still be
        // listed when this one starts.
        NUV_ServerManager::serverManager()->cleanServerList();
        startScenario(c.profile);
        // Also shared: a true value left by an earlier launch would hide whether this failed
        // exchange set it.
        NUV_SupportFunManager::shareInstance()->binitFinish = false;
        app = std::make_shared<FakeApp>();
        launch(false);
        controller->dismissAppOperateGuideView();
        // Read before any reply is processed, so the later comparison shows that the failed
        // exchange left the file untouched.
        const auto kept = keptText();
        if (c.stalls) {
            // Nothing answers: only the time-outs on the test clock end the speed test and the init login.
            for (int i = 0; i < 30 && app->handOvers == 0; ++i) {
                // Each round waits up to 0.2 for the hand-over and then moves the test clock 2
                // seconds, so 30 rounds cover at most 60 seconds of time-outs.
                platform::RunLoop::main().runUntil([&] { return app->handOvers > 0; }, 0.2);
                clock().advance(2);
            }
            advanceAndWaitForReplies();
        }
        settle();
        EXPECT_EQ(app->handOvers, 1);
        EXPECT_FALSE(NUV_SupportFunManager::shareInstance()->binitFinish);
        EXPECT_EQ(keptText(), kept);
        auto shown = alert();
        EXPECT_EQ(bool(shown), c.errorAlert);
        if (shown) {
            EXPECT_EQ(shown->tag(), NUV_InitViewController::kInitErrorAlertTag);
            // After the hand-over its button starts no retry.
            const auto before = at(0).capturedCount() + at(1).capturedCount();
            tap(shown, NUV_AlertView::kSingleButtonTag);
            advanceAndWaitForReplies(3);
            EXPECT_EQ(at(0).capturedCount() + at(1).capturedCount(), before);
            EXPECT_EQ(app->handOvers, 1);
        }
        // Hides this case's window and stops its stations before the next case starts its own.
        window->setHidden(true);
        group->stop();
    }
}

TEST_F(LaunchControllerTest, AnAnswerWithAnErrorCodeOrWithoutStationsHandsOverWithTheKeptConfiguration) {
    // Sent with both 200 and 401, because the error code in the body has to be noticed even when
    // the HTTP status reports success. The other two bodies carry no error but name no station.
    const std::string failed = R"({"errCode":"500","errMsg":"internal error"})";
    for (const auto& [status, body] : std::vector<std::pair<int, std::string>>{
             {200, failed}, {401, failed}, {200, "{}"}, {200, R"({"station":[]})"}}) {
        SCOPED_TRACE(std::to_string(status) + " " + body);
        NUV_ServerManager::serverManager()->cleanServerList();
        startStations({testsupport::serving({201, 202, 203, 204, 208})});
        // Only the init path is overridden. With one station no speed test comes first, so this
        // answer is the one that decides the launch.
        at(0).setFault("/api/system/init/*", station::Fault::statusCode(status, body));
        NUV_SupportFunManager::shareInstance()->binitFinish = false;
        app = std::make_shared<FakeApp>();
        launch(false);
        controller->dismissAppOperateGuideView();
        const auto kept = keptText();
        settle();
        // Shows that the exchange reached the station; an offline launch would also hand over once
        // with the same file.
        EXPECT_FALSE(at(0).capturedRequests("/api/system/init/*").empty());
        EXPECT_EQ(app->handOvers, 1);
        EXPECT_FALSE(NUV_SupportFunManager::shareInstance()->binitFinish);
        EXPECT_EQ(keptText(), kept);
        window->setHidden(true);
        group->stop();
    }
}

TEST_F(LaunchControllerTest, TheErrorAlertsButtonRetriesEveryTwoSecondsUntilAnAttemptStarts) {
    startScenario("bad-init-empty");
    launch(false, false); // no application to hand over to: the launch stays
    controller->dismissAppOperateGuideView();
    settle();
    auto shown = alert();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->tag(), NUV_InitViewController::kInitErrorAlertTag);
    // The network goes away before the tap, so the button's first attempt cannot start and the
    // retry timer has to take over.
    platform::Reachability::setStatusForTesting(platform::NotReachable);
    const auto before = at(0).capturedCount() + at(1).capturedCount();
    tap(shown, NUV_AlertView::kSingleButtonTag);
    ASSERT_TRUE(controller->NoNetworkTimer());
    // Four seconds are two timer periods, and the request count must not move in either.
    clock().advance(4); // offline: each retry applies the kept configuration, the timer keeps running
    EXPECT_EQ(at(0).capturedCount() + at(1).capturedCount(), before);
    platform::Reachability::setStatusForTesting(platform::ReachableViaWiFi);
    // Held in a local variable, so its state can still be read after the controller has stopped
    // it.
    auto timer = controller->NoNetworkTimer();
    clock().advance(2); // online: an attempt starts and the timer stops
    EXPECT_FALSE(timer->isValid());
    advanceAndWaitForReplies();
    // Compares with the count taken before the tap, so the new requests come from the retry and
    // not from the first, failed attempt.
    EXPECT_GT(at(0).capturedCount() + at(1).capturedCount(), before);
}

TEST_F(LaunchControllerTest, AnOptionalUpgradeDeclinedHandsOverHalfASecondLater) {
    startScenario("app-upgrade-optional");
    launch(false);
    controller->dismissAppOperateGuideView();
    settle();
    auto shown = alert();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->tag(), NUV_InitViewController::kOptionalUpgradeAlertTag);
    EXPECT_EQ(app->handOvers, 0);
    // The left button declines. The hand-over waits for a pause on the test clock, so the count is
    // still zero right after the tap and becomes one when 0.5 seconds have passed.
    tap(shown, NUV_AlertView::kLeftButtonTag);
    EXPECT_EQ(app->handOvers, 0);
    clock().advance(0.5);
    EXPECT_EQ(app->handOvers, 1);
    // The init login itself succeeded; declining the upgrade does not undo that.
    EXPECT_TRUE(NUV_SupportFunManager::shareInstance()->binitFinish);
    EXPECT_TRUE(exitCodes.empty());
}

TEST_F(LaunchControllerTest, AnUpgradeAcceptedOpensItsAddressAndEndsTheProcess) {
    struct Case {
        const char* profile;
        int32_t tag;
        int64_t button;
    };
    // An optional upgrade is accepted with the right of two buttons, a forced one with its only
    // button. Both must lead to the same address and the same exit.
    for (const auto& c : std::vector<Case>{
             {"app-upgrade-optional", NUV_InitViewController::kOptionalUpgradeAlertTag, NUV_AlertView::kRightButtonTag},
             {"app-upgrade-forced", NUV_InitViewController::kForcedUpgradeAlertTag, NUV_AlertView::kSingleButtonTag}}) {
        SCOPED_TRACE(c.profile);
        NUV_ServerManager::serverManager()->cleanServerList();
        startScenario(c.profile);
        exitCodes.clear();
        platform::URLOpener::clearCalls();
        app = std::make_shared<FakeApp>();
        launch(false);
        controller->dismissAppOperateGuideView();
        settle();
        auto shown = alert();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->tag(), c.tag);
        tap(shown, c.button);
        const auto calls = platform::URLOpener::calls();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back().url, "https://apps.example.invalid/app/1.0.10");
        // Order matters: the address is opened first and the process ends half a second later, so
        // no exit code may be recorded yet.
        EXPECT_TRUE(exitCodes.empty());
        clock().advance(0.5);
        EXPECT_EQ(exitCodes, std::vector<int>{0});
        // Accepting ends the process instead of the launch, so the application never takes over.
        EXPECT_EQ(app->handOvers, 0);
        window->setHidden(true);
        group->stop();
    }
}

TEST_F(LaunchControllerTest, TheAdvertTappedBeforeStartUpFinishedOpensItsPageAndSkipWaits) {
    startScenario("default");
    // The advert's link is read from the user defaults, so it is stored before the launch starts.
    platform::UserDefaults::standard().set("adLink", platform::Value("https://www.example.invalid/ad"));
    launch(false);
    controller->dismissAppOperateGuideView();
    // Counted after the guide's dismissal, so that the single added view can only be the advert
    // page.
    const auto before = window->subviews().size();
    controller->uq_clickAD();
    EXPECT_EQ(window->subviews().size(), before + 1); // the advert page, laid over everything
    controller->uq_jumpAD();                          // start-up not finished: the skip waits
    EXPECT_EQ(app->handOvers, 0);
    // The waiting skip and the finished exchange must together give one hand-over, not two.
    settle();
    EXPECT_EQ(app->handOvers, 1);
    controller->uq_jumpAD(); // once handed over, nothing more
    EXPECT_EQ(app->handOvers, 1);
}

} // namespace

TEST_F(LaunchControllerTest, TheLaunchScreenHidesTheStatusBarAndTheNavigationBarWhileItShows) {
    startScenario("default");
    launch(true);
    EXPECT_TRUE(controller->prefersStatusBarHidden());
    EXPECT_TRUE(ui::Application::shared()->statusBarHidden());
    EXPECT_TRUE(navigation->navigationBarHidden());
    // The kept configuration is in the site table: the seeded file's station.
    bool keptStation = false;
    // The station entry holds more than a host, so the seeded port is searched for together with
    // its colon and slash.
    for (const auto& station : NUV_ServerManager::serverManager()->getServerArray())
        keptStation = keptStation || station->sStationIp.find(":8686/") != std::string::npos;
    EXPECT_TRUE(keptStation);
    // Covering the launch screen with a plain controller makes it disappear; one run loop pass
    // later the status bar must be back.
    navigation->pushViewController(ui::ViewController::create(), false);
    platform::RunLoop::main().runOnce();
    EXPECT_FALSE(ui::Application::shared()->statusBarHidden());
}

TEST_F(LaunchControllerTest, SnapshotOfTheOptionalUpgradeOverTheLaunchScreen) {
    // Both skin settings are shared, so they are fixed here to keep the colours independent of
    // tests that ran earlier.
    UQ_SkinSupport::sharedSupport()->uq_setSkinStyle("DAY");
    NUV_Skin::setSkinType(0);
    startScenario("app-upgrade-optional");
    launch(false);
    controller->dismissAppOperateGuideView();
    settle();
    auto shown = alert();
    ASSERT_TRUE(shown);
    // Gives pending layout and drawing one pass before the window is captured.
    platform::RunLoop::main().runOnce();
    auto shot = ui::snapshotImage(*window, 2);
    ASSERT_TRUE(shot);
    // Writes the image out and puts the returned text into the trace, so a failed check below
    // names the picture to look at.
    SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, "day"));
    // The light panel covers the middle of the dark launch screen.
    EXPECT_GT(testsupport::count(*shot, {40, 290, 290, 40}, platform::Color::whiteColor(), 0.1), 1000);
    auto left = shown->viewWithTag(NUV_AlertView::kLeftButtonTag);
    auto right = shown->viewWithTag(NUV_AlertView::kRightButtonTag);
    ASSERT_TRUE(left && right);
    // The titles are checked by tag, which ties the declining text to the left button and the
    // accepting text to the right one, as the tap tests assume.
    EXPECT_EQ(std::dynamic_pointer_cast<ui::Button>(left)->currentTitle(), std::optional<std::string>("下次再说"));
    EXPECT_EQ(std::dynamic_pointer_cast<ui::Button>(right)->currentTitle(), std::optional<std::string>("立即升级"));
}
