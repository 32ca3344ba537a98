#include "app/Runner.h"

#include "account/WXApiManager.h"
#include "app/Openers.h"
#include "app/Options.h"
#include "app/ScreenSearch.h"
#include "app/ShotChecks.h"
#include "app/Tour.h"
#include "app/WatchedInitViewController.h"
#include "net/NUV_ConnectionManager.h"
#include "net/NUV_ServerManager.h"
#include "new_shares/NUV_MainNewStrockTit.h"
#include "news/data/TavGAOTimeRequest.h"
#include "platform/core/AppHome.h"
#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/core/URLOpener.h"
#include "platform/core/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/network/DeviceTrust.h"
#include "platform/network/URLConnection.h"
#include "platform/services/MessagingApp.h"
#include "platform/services/ReviewPrompt.h"
#include "platform/services/SystemPush.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "platform/ui/backend/DisplayWindow.h"
#include "platform/ui/testing/AlertInput.h"
#include "platform/ui/testing/Finger.h"
#include "platform/ui/testing/Input.h"
#include "platform/ui/testing/ScreenInput.h"
#include "platform/ui/testing/WebViewWaits.h"
#include "shell/AppDelegate.h"
#include "shell/NUV_AppOperateGuideView.h"
#include "shell/NUV_BaseNavigationController.h"
#include "shell/NUV_FunctionID.h"
#include "shell/NUV_MainViewController.h"
#include "shell/UQ_MainTabbarController.h"
#include "shell/UQ_ShowNoticeView.h"
#include "shell/language/NUV_LanguageManager.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/NUV_InitViewController.h"
#include "startup/UQ_InitStartAdImageView.h"
#include "startup/assembly/AppAssembly.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "startup/settings/store/NUV_SettingKeys.h"
#include "station/sites/StartupScenarios.h"
#include "station/sites/StationGroup.h"
#include "web/NUV_WebInterface.h"
#include "widgets/DesignScale.h"
#include "widgets/HOLV_AlertView.h"
#include "widgets/NUV_AlertView.h"
#include "widgets/UQ_ActionAlertView.h"

#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <tuple>
#include <unistd.h>

namespace app {

namespace {

using platform::ui::View;

constexpr double kStartUpLimitSeconds = 30;
constexpr double kSettleLimitSeconds = 10;
constexpr double kStep = 0.1;
constexpr double kPageTextWaitSeconds = 10;
// The longest a shot waits for a shown page to have drawn what it holds.
constexpr double kPageDrawnWaitSeconds = 10;
// A long-press drag moves in even steps, a frame apart, over half a second.
constexpr int kDragMoves = 30;
constexpr double kDragMoveSeconds = 1.0 / 60;
// A tour refused for what it says is a bad option, as a bad option's value is.
constexpr int kBadOptionStatus = 2;
// Far more than any tour takes, and a bound on what a wrong file (a device, a log) costs to read.
constexpr uint64_t kMaxTourBytes = 1 << 20;
// The device's push token, in the home beside the app's folders.
constexpr const char* kDeviceTokenFile = ".device-token";
constexpr size_t kDeviceTokenBytes = 32;

// The names that stand in for screens not built yet.
bool isStandIn(const platform::ui::ViewController& controller) {
    const std::string name = controller.className();
    return name == "NUV_BaseViewController" || name == "TavBaseViewController";
}

// The record of the PNGs the runner wrote in its shots folder, one name a line: the next run removes them and no
// other file.
constexpr const char* kShotsRecord = ".broker-app-shots";
// How far the tour came, for the scripts that run many tours: "R/T", then where it stopped when it did.
constexpr const char* kStepsRecord = "steps.txt";

// A name the runner could have written in its shots folder: no folder, no hidden file.
bool isShotFile(const std::string& name) {
    return name.size() > 4 && name[0] != '.' && name.find('/') == std::string::npos &&
           name.compare(name.size() - 4, 4, ".png") == 0;
}

// A tour's point on the screen: a negative coordinate counts from the right or the bottom edge of the area the app
// lays out in, inside the home indicator's strip of a notch screen (at the bottom, or at the right when turned).
platform::Point onScreen(double x, double y) {
    const auto bounds = platform::ui::Screen::main().bounds();
    const double inset = design_scale::bottomInset();
    const double right = bounds.maxX() - (bounds.size.width > bounds.size.height ? inset : 0);
    return {x < 0 ? right + x : x, y < 0 ? bounds.maxY() - inset + y : y};
}

// A home card's body in a screen of its own, where the home page shows the card: the width of the screen, at the
// card's height under the bar.
std::shared_ptr<platform::ui::ViewController> cardHost(const std::shared_ptr<platform::ui::ViewController>& body) {
    auto host = platform::ui::ViewController::create();
    UQ_Skin::setUq_backgroundColorCollector(*host->view(), UQ_SkinCollector::skinCollectorWithCollectorKey(
                                                               "HangQing_background_color", UQ_SkinResolverTypeColor));
    host->addChildViewController(body);
    body->view()->setFrame(platform::Rect(0, kCardHostBodyY, host->view()->bounds().size.width, kCardHostBodyHeight));
    // The card keeps its height; only its width follows the screen's.
    body->view()->setAutoresizingMask(platform::ui::AutoresizingFlexibleWidth);
    host->view()->addSubview(body->view());
    body->didMoveToParentViewController(host.get());
    return host;
}

platform::ui::SwipeDirection swipeDirection(TourStep::Direction direction) {
    switch (direction) {
    case TourStep::Direction::Left: return platform::ui::SwipeDirectionLeft;
    case TourStep::Direction::Right: return platform::ui::SwipeDirectionRight;
    case TourStep::Direction::Up: return platform::ui::SwipeDirectionUp;
    case TourStep::Direction::Down: return platform::ui::SwipeDirectionDown;
    }
    return platform::ui::SwipeDirectionLeft;
}

// The texts that stand for one another in a step: both scripts' string tables of the bundle, paired by key, and the
// name pairs of the configuration files the bundle ships and of the page configuration in force (which the station
// may have sent), so one tour runs under either language and after the app's language changes.
TextForms textFormsOfTheApp() {
    TextForms forms;
    const auto main = platform::Bundle::main();
    if (!main) return forms;
    const std::string table = main->localizationTableName();
    auto read = [&](const std::string& language) {
        auto bytes = platform::files::readFile(main->bundlePath() + "/" + language + ".lproj/" + table + ".strings");
        auto parsed = bytes ? platform::parseStringsTable(*bytes) : std::nullopt;
        return parsed ? std::move(*parsed) : platform::ValueDictionary{};
    };
    const auto simplified = read("zh-Hans"), traditional = read("zh-Hant");
    for (const auto& [key, value] : simplified) {
        const auto other = traditional.find(key);
        if (other != traditional.end() && value.isString() && other->second.isString())
            forms.addPair(value.asString(), other->second.asString());
    }
    std::function<void(const platform::Value&)> walk = [&](const platform::Value& node) {
        if (const auto* list = node.arrayPtr()) {
            for (const auto& element : *list) walk(element);
        } else if (const auto* entries = node.dictionaryPtr()) {
            for (const auto& [simple, traditionalKey] :
                 {std::pair{"simpleName", "traditionalName"}, std::pair{"simpleDesc", "traditionalDesc"}}) {
                const auto a = entries->find(simple), b = entries->find(traditionalKey);
                if (a != entries->end() && b != entries->end() && a->second.isString() && b->second.isString())
                    forms.addPair(a->second.asString(), b->second.asString());
            }
            for (const auto& [key, value] : *entries) walk(value);
        }
    };
    for (const auto& path : main->pathsForResources("json")) {
        if (auto bytes = platform::files::readFile(path))
            if (auto value = platform::json::parseData(*bytes); value.ok()) walk(value.value());
    }
    if (auto config = NUV_ConfigManager::getInstance()) walk(config->getOtherPageJson());
    return forms;
}

// The start-up's dialogs, the top-most of which is what a shot now shows.
const std::vector<std::string> kStartUpDialogs = {"NUV_AppOperateGuideView", "UQ_InitStartAdImageView",
                                                  "NUV_AlertView"};

// A file name keeps ASCII letters, digits, '-' and '_'; anything else becomes '_'.
std::string asciiName(const std::string& text) {
    std::string name;
    for (unsigned char c : text) name += (std::isalnum(c) && c < 0x80) || c == '-' || c == '_' ? char(c) : '_';
    return name;
}

// The alert's only button, else the one with the tag (its left or right one).
std::shared_ptr<View> alertButton(NUV_AlertView& alert, int64_t tag) {
    auto panel = alert.displayView() ? alert.displayView() : alert.sharedAs<View>();
    for (int64_t wanted : {NUV_AlertView::kSingleButtonTag, tag}) {
        auto button = alert.buttonWithTag(wanted);
        if (button && !button->hidden()) return button;
    }
    auto buttons = buttonsIn(*panel);
    if (buttons.empty()) return nullptr;
    return tag == NUV_AlertView::kLeftButtonTag ? buttons.front() : buttons.back();
}

// One run of the app.
class Run {
public:
    Run(const Options& options, const RunEnvironment& environment)
        : options_(options), env_(environment), out_(environment.out ? *environment.out : std::cout),
          err_(environment.err ? *environment.err : std::cerr) {}
    ~Run() {
        if (replacedLaunchScreen_)
            platform::ClassRegistry::registerClass(kLaunchClass, std::move(*replacedLaunchScreen_));
        if (group_) group_->stop();
        installAppAssembly();
    }

    int run();

private:
    static constexpr const char* kLaunchClass = "NUV_InitViewController";

    // Failures: a line saying what, then the status.
    int fail(const std::string& line, int status = 1) {
        err_ << "broker-app: " << line << "\n";
        return status;
    }

    bool prepareShots();
    // The phone's push token of this device, kept in the home so a kept home stays the same device.
    std::optional<platform::Data> deviceToken();
    // The station pushes a notification of the kind; the app has it (or the system shows it) when this returns.
    std::optional<std::string> push(const std::string& kind);
    void removeEarlierShots();
    std::optional<int> readTour();
    bool startEmbeddedStation();
    bool useRunningStation();
    void handTheStationsToTheApp(const std::string& ips, const std::string& names, const std::string& ports,
                                 const std::string& modules);
    void chooseLanguageAndSkin();
    void assemble();
    void prepareDevice();
    int launch();
    int followTheApp();

    // Time and settling.
    void pass(double seconds);
    double now() const { return platform::Clock::timelineSeconds(); }
    bool requestsPending() const { return !NUV_ConnectionManager::connection()->connectionArray().empty(); }
    // Lets the screen settle: the main loop idle and none of the app's requests pending, at most 10 s; with the
    // pages, also no web page on screen loading or drawing (a screen may load its page twice before it shows it, and
    // a page draws what it fetches after its load).
    void settle(bool withPages = false);
    // What a shot waits for: the screen settled with its pages, and each loaded page drawn.
    void settleForShot();

    bool reachedMainScreen() const;
    void waitForCover();
    std::string lastStage() const;
    std::string startUpRequests() const;

    // The start-up until the main screen: the guide, the advert, an alert.
    std::optional<int> followStartUp();
    std::optional<int> checkInitLogin();
    std::optional<int> closePopUps();
    std::optional<int> visitTabs();
    std::optional<int> followTour();
    // The shots folder's "steps.txt": the steps run and the tour's steps ("12/30"), and where the tour stopped.
    void recordSteps(const std::string& stopped = "");
    std::optional<std::string> runStep(const TourStep& step);
    // What a step names by its text: a view showing it (or the other script's text of its key), else a button with
    // the image of that name, else an element of a page on screen.
    struct Target {
        std::shared_ptr<View> view;
        std::optional<platform::Point> inPage;
        platform::Point centre() const;
    };
    Target findTarget(const std::string& text, int nth);
    // A page shows its texts once the engine has loaded it, in its own time: at most 10 s.
    Target waitForPageTarget(const std::string& text, int nth);
    // A view showing the text (or its other script's) whose centre a finger reaches: on the screen, inside the area
    // the app lays out in and above a tab bar.
    bool reachable(const std::string& text);
    // Scroll strokes at the point until the step's text is reachable.
    std::optional<std::string> scrollUntilShown(const TourStep& step, platform::Point at);
    static std::string notOnScreen(const std::string& text, int nth) {
        return "no \"" + text + "\"" + (nth > 0 ? " number " + std::to_string(nth) : "") + " on the screen";
    }
    // Prints what the app handed the messaging app since the last report: the kind and the scene, nothing else;
    // and each request for the store's review prompt.
    void reportMessagingRequests();
    std::optional<int> showWindow();

    bool shoot(const std::string& name);
    // Reads the exception rules of the shot checks; a line saying what is wrong with them, else nothing.
    std::optional<std::string> prepareChecks();
    // A start-up shot is named after the kind of dialog it shows; a second one of a kind gets "-2", and so on.
    bool shootDialog(const std::string& kind);
    bool exited() const { return appStatus_.has_value(); }
    int endedByApp() {
        out_ << "broker-app: the app ended itself with status " << *appStatus_ << "\n";
        listShots();
        return *appStatus_;
    }
    void listShots();
    std::shared_ptr<UQ_MainTabbarController> tabs() const;

    const Options& options_;
    const RunEnvironment& env_;
    std::ostream& out_;
    std::ostream& err_;
    std::vector<TourStep> tour_;
    // The steps of the tour that ran to their end, as the shots folder's "steps.txt" tells them.
    size_t stepsRun_ = 0;
    std::optional<TextForms> textForms_;
    platform::ValueDictionary launchArguments_;
    // The embedded station's certificate, installed on the device as a profile would be.
    std::vector<platform::Data> deviceCertificates_;
    std::unique_ptr<station::StationGroup> group_;
    // The station the runner asks to push ("/station/push"), and the system's push service address on it.
    std::string pushStation_;
    std::string systemPushAddress_;
    std::optional<platform::ClassRegistry::Factory> replacedLaunchScreen_;
    std::shared_ptr<AppDelegate> delegate_;
    // Opens the tour's web pages as a page opens a new window.
    std::shared_ptr<NUV_WebInterface> webInterface_;
    std::optional<int> appStatus_;
    size_t reportedSends_ = 0;
    size_t reportedAuthorizations_ = 0;
    size_t reportedReviewRequests_ = 0;
    std::vector<std::string> shots_;
    std::map<std::string, int> dialogsShot_;
    std::string shotsFailure_;
    std::unique_ptr<ShotCheckLog> checks_;
};

int Run::run() {
    if (!prepareShots()) return fail("cannot write the shots folder " + options_.shots);
    if (auto status = readTour()) return *status;
    if (auto wrong = prepareChecks()) return fail(*wrong);
    recordSteps();

    if (!options_.resources.empty()) platform::Bundle::setMainBundlePath(options_.resources);
    // The stations start before the launch: their addresses, like the language and the skin, are launch arguments
    // that must stand before the launch's assembly opens the settings store.
    if (options_.station.empty() ? !startEmbeddedStation() : !useRunningStation()) return 1;
    chooseLanguageAndSkin();
    platform::LaunchScope::setAssembly([this] { assemble(); });
    const std::string home = options_.home.empty() ? platform::AppHome::root() : options_.home;
    if (!platform::AppHome::setRoot(home)) return fail("cannot use " + home + " as the app home");
    out_ << "broker-app: home " << platform::AppHome::root() << "\n";

    prepareDevice();
    return launch();
}

std::optional<std::string> Run::prepareChecks() {
    if (!options_.checks) return std::nullopt;
    std::vector<ShotCheckRule> rules;
#ifdef SHOT_CHECK_EXCEPTIONS
    if (platform::files::exists(SHOT_CHECK_EXCEPTIONS)) {
        auto text = platform::files::readText(SHOT_CHECK_EXCEPTIONS);
        auto parsed = parseShotCheckRules(text.value_or(""));
        if (!text || !parsed.ok())
            return std::string("the shot checks' exceptions ") + SHOT_CHECK_EXCEPTIONS + ", " +
                   (text ? parsed.error : "cannot be read");
        rules = std::move(parsed.rules);
    }
#endif
    checks_ = std::make_unique<ShotCheckLog>(options_.shots, std::move(rules), out_);
    return std::nullopt;
}

bool Run::prepareShots() {
    if (!platform::files::createDirectories(options_.shots).ok()) return false;
    if (::access(options_.shots.c_str(), W_OK | X_OK) != 0) return false;
    removeEarlierShots();
    return true;
}

// What an earlier run shot would mix with this run's; files the runner did not write stay.
void Run::removeEarlierShots() {
    const std::string record = platform::text::appendingPathComponent(options_.shots, kShotsRecord);
    auto text = platform::files::readText(record);
    if (!text) return;
    std::istringstream lines(*text);
    for (std::string name; std::getline(lines, name);) {
        const std::string path = platform::text::appendingPathComponent(options_.shots, name);
        if (isShotFile(name) && platform::files::exists(path) && !platform::files::isDirectory(path))
            platform::files::removeItem(path);
    }
    platform::files::removeItem(record);
}

std::optional<int> Run::readTour() {
    if (options_.tour.empty()) return std::nullopt;
    auto text = platform::files::readFile(options_.tour, kMaxTourBytes);
    if (!text && text.error().code == platform::files::kReadTooLarge)
        return fail("tour " + options_.tour + " is longer than " + std::to_string(kMaxTourBytes) + " bytes",
                    kBadOptionStatus);
    if (!text) return fail("cannot read the tour " + options_.tour);
    auto tour = parseTour(std::string(text->begin(), text->end()));
    if (!tour.ok()) return fail("tour " + options_.tour + ", " + tour.error, kBadOptionStatus);
    tour_ = std::move(tour.steps);
    return std::nullopt;
}

bool Run::startEmbeddedStation() {
    std::string folder = env_.tlsDirectory;
#ifdef STATION_TLS_DIR
    if (folder.empty()) folder = STATION_TLS_DIR;
#endif
    auto identity = station::TlsIdentity::load(folder + "/server.pem", folder + "/server.key");
    if (!identity) {
        fail("no TLS identity for the station in " + folder + " (" + identity.error().message +
             "); configuring the build makes it with station/tls/make-identity.sh");
        return false;
    }
    const auto* scenario = station::findStartupScenario(env_.scenario);
    if (!scenario) {
        fail("no start-up profile " + env_.scenario);
        return false;
    }
    station::Station::Options stationOptions;
    stationOptions.tls = *identity;
    stationOptions.seed = options_.seed.value_or(1);
    if (auto key = platform::files::readText(folder + "/palmhall.key")) stationOptions.palmHallKeyPem = *key;
    group_ = std::make_unique<station::StationGroup>(scenario->profiles, stationOptions, scenario->startup);
    if (auto status = group_->start(); !status) {
        fail("the embedded station did not start: " + status.error().message);
        return false;
    }
    if (scenario->apply) scenario->apply(*group_);
    if (env_.stationsStarted) env_.stationsStarted(*group_);
    for (size_t i = 0; i < group_->size(); ++i)
        out_ << "broker-app: station " << (*group_)[i].baseURL() << " and " << (*group_)[i].httpsBaseURL() << "\n";
    handTheStationsToTheApp(group_->siteIPList(), group_->siteNameList(), group_->httpsPortList(),
                            group_->siteFunCodeList());
    launchArguments_[WXApiManager::kWeChatApiHostKey] = (*group_)[0].baseURL();
    pushStation_ = (*group_)[0].baseURL();
    systemPushAddress_ = (*group_)[0].webSocketURL("/system-push/");
    // The business hall is the first station's HTTPS side.
    launchArguments_[NUV_SettingKeys::kKzhangTingAddress] = (*group_)[0].httpsBaseURL() + "palmhall/";
    // The outside news feed is the first station's HTTPS side, trusted as a device trusts an installed profile.
    launchArguments_[TavGAOTimeRequest::kHostKey] = "127.0.0.1:" + std::to_string((*group_)[0].httpsPort());
    deviceCertificates_ = {identity->certificateDER};
    return true;
}

bool Run::useRunningStation() {
    platform::URLRequest request(options_.station + "station/status");
    request.timeoutInterval = 5;
    auto reply = platform::URLConnection::sendSynchronousRequest(request);
    if (reply.error || !reply.response || reply.response->statusCode() != 200) {
        fail("no station answers at " + options_.station +
             (reply.error ? " (" + reply.error->message + ")" : std::string()));
        return false;
    }
    auto status = platform::json::parseData(reply.data);
    if (!status || !status->isDictionary() || (*status)["station"].asString() != "development") {
        fail(options_.station + " is not a development station (its /station/status)");
        return false;
    }
    const int64_t httpsPort = (*status)["httpsPort"].asInteger(0);
    out_ << "broker-app: station " << options_.station << ", https port " << httpsPort << "\n";
    handTheStationsToTheApp(options_.station, station::SiteProfile{}.name, std::to_string(httpsPort),
                            station::SiteProfile{}.moduleText());
    launchArguments_[WXApiManager::kWeChatApiHostKey] = options_.station;
    pushStation_ = options_.station;
    return true;
}

// The station lists reach the app as launch arguments: they sit above the stored lists and are never written, so
// a kept home follows this run's ports.
void Run::handTheStationsToTheApp(const std::string& ips, const std::string& names, const std::string& ports,
                                  const std::string& modules) {
    launchArguments_[NUV_SettingKeys::kSiteIP] = ips;
    launchArguments_[NUV_SettingKeys::kSiteName] = names;
    launchArguments_[NUV_SettingKeys::kHttpsPort] = ports;
    launchArguments_[NUV_SettingKeys::kSiteFunCode] = modules;
}

void Run::chooseLanguageAndSkin() {
    if (!options_.language.empty()) launchArguments_[NUV_LanguageManager::kUserLanguageKey] = options_.language;
    if (!options_.skin.empty()) {
        launchArguments_[kUQSkinCurrentStyleKey] = options_.skin;
        launchArguments_[NUV_SettingKeys::kSKin] = int64_t(options_.skin == "NIGHT" ? 1 : 0);
    }
}

// The launch's arguments belong to the launch, so they are set as it begins, before the app's own assembly.
void Run::assemble() {
    for (const auto& [key, value] : launchArguments_) platform::UserDefaults::setArgumentValue(key, value);
    platform::DeviceTrust::installCertificates(deviceCertificates_);
    assembleApp();
    // The overrides stand in the launch's function table before any screen is made from it.
    for (const auto& [key, className] : options_.functions)
        NUV_FunctionID::getInstance()->dic[key] = platform::Value(className);
}

void Run::prepareDevice() {
    platform::ui::Screen::main().setProfile(options_.screen);
    if (!options_.language.empty()) platform::Bundle::setPreferredLanguages({options_.language});
    // What the app hands to the system stays on this machine: the address is printed, the exit is the run's.
    platform::URLOpener::setHandler([this](const std::string& url) {
        out_ << "broker-app: the app opens " << url << "\n";
        return true;
    });
    platform::ProcessExit::setHandler([this](int code) {
        if (!appStatus_) appStatus_ = code;
    });
}

int Run::launch() {
    replacedLaunchScreen_ = platform::ClassRegistry::registerClass(
        kLaunchClass, [] { return std::static_pointer_cast<platform::Object>(WatchedInitViewController::create()); });
    delegate_ = AppDelegate::create();
    auto token = deviceToken();
    if (!token) return fail("cannot keep the device's push token in " + platform::AppHome::root());
    platform::ui::Application::setDeviceToken(*token);
    platform::SystemPush::shared()->setDeliveryAddress(systemPushAddress_);
    if (!platform::ui::Application::shared()->launch(delegate_, {})) return fail("the app did not finish launching");
    const int status = followTheApp();
    // Calls still on the way (the app's own clients beside its request engine) end before the run does.
    platform::RunLoop::main().runUntil([] { return false; }, 0.15);
    return status;
}

std::optional<platform::Data> Run::deviceToken() {
    const std::string path = platform::AppHome::root() + "/" + kDeviceTokenFile;
    if (auto kept = platform::files::readFile(path, kDeviceTokenBytes); kept && kept->size() == kDeviceTokenBytes)
        return *kept;
    platform::Data token(kDeviceTokenBytes);
    std::random_device random;
    for (auto& byte : token) byte = uint8_t(random());
    if (!platform::files::writeAtomically(path, token).ok()) return std::nullopt;
    return token;
}

std::optional<std::string> Run::push(const std::string& kind) {
    if (pushStation_.empty()) return "no station to push from";
    auto system = platform::SystemPush::shared();
    const size_t handed = system->fetchResults().size(), shown = system->shownNotifications().size();
    // A push the station sends before the device's connection is up reaches no one; on a busy machine a step right
    // after the launch can come before it.
    platform::RunLoop::main().runUntil([&] { return exited() || system->isConnected(); }, kSettleLimitSeconds);
    platform::URLRequest request(pushStation_ + "station/push");
    request.httpMethod = "POST";
    request.setValue("application/json", "Content-Type");
    const auto body = platform::json::write(platform::Value::dictionary({{"kind", kind}}));
    request.setHTTPBody(*body);
    request.timeoutInterval = 5;
    auto reply = platform::URLConnection::sendSynchronousRequest(request);
    if (reply.error || !reply.response || reply.response->statusCode() != 200)
        return "the station did not push " + kind;
    // The notification comes over the system's own socket: a real network hop, waited for in real time.
    auto arrived = [&] {
        return system->fetchResults().size() > handed || system->shownNotifications().size() > shown;
    };
    platform::RunLoop::main().runUntil([&] { return exited() || arrived(); }, kSettleLimitSeconds);
    if (!arrived()) return "no notification reached the device (is push on and the token delivered?)";
    return std::nullopt;
}

int Run::followTheApp() {
    if (auto status = followStartUp()) return *status;
    out_ << "broker-app: the main screen shows\n";
    waitForCover();
    if (auto status = checkInitLogin()) return *status;
    if (auto status = closePopUps()) return *status;
    if (auto status = options_.tour.empty() && !options_.window ? visitTabs() : followTour()) return *status;
    if (exited()) return endedByApp();
    if (!shotsFailure_.empty()) return fail(shotsFailure_);
    listShots();
    if (options_.window) {
        if (auto status = showWindow()) return *status;
    }
    return 0;
}

void Run::pass(double seconds) {
    if (env_.passTime) {
        env_.passTime(seconds);
        return;
    }
    platform::RunLoop::main().runUntil([this] { return exited(); }, seconds);
}

void Run::settleForShot() {
    settle(true);
    // A page that has loaded may not have drawn yet: its frames stay quiet until it does, and a shot then shows it
    // blank or as it was before.
    for (const auto& page : app::pagesOnScreen())
        if (!page->loading()) platform::ui::drive::waitForDrawn(*page, kPageDrawnWaitSeconds);
}

void Run::settle(bool withPages) {
    const double until = now() + kSettleLimitSeconds;
    int quiet = 0;
    uint64_t drawnBefore = 0;
    while (!exited() && now() < until && quiet < 3) {
        pass(kStep);
        bool busy = requestsPending();
        if (withPages) {
            uint64_t drawn = 0;
            for (const auto& page : app::pagesOnScreen()) {
                drawn += page->drawnFrameCount();
                busy = busy || page->loading();
            }
            busy = busy || drawn != drawnBefore;
            drawnBefore = drawn;
        }
        quiet = busy ? 0 : quiet + 1;
    }
}

bool Run::reachedMainScreen() const {
    auto main = delegate_->mainViewControllerScreen();
    return main && delegate_->window() && delegate_->window()->rootViewController() == main;
}

// The delegate lays a cover over the window at the hand-over that the main screen takes away 0.3 s after it
// appeared; touches before that would be swallowed.
void Run::waitForCover() {
    const double until = now() + 1;
    while (!exited() && now() < until) {
        auto cover = delegate_->coverView();
        if (!cover || !cover->superview()) return;
        pass(kStep);
    }
}

std::string Run::lastStage() const {
    if (reachedMainScreen()) return "hand-over";
    auto navigation = std::dynamic_pointer_cast<platform::ui::NavigationController>(
        delegate_->window() ? delegate_->window()->rootViewController() : nullptr);
    auto launch = navigation && !navigation->viewControllers().empty()
                      ? std::dynamic_pointer_cast<NUV_InitViewController>(navigation->viewControllers().front())
                      : nullptr;
    // Past the upgrade check the launch hands over, or first shows the registration screen above itself.
    if (launch && (launch->hasHandedOver() || navigation->topViewController() != launch)) return "hand-over";
    const auto& login = WatchedInitViewController::initLogin();
    if (login.answered) return "upgrade check";
    bool initSent = false, speedTest = false;
    if (group_) {
        for (size_t i = 0; i < group_->size(); ++i) {
            for (const auto& r : (*group_)[i].capturedRequests()) {
                initSent = initSent || r.path.rfind("/api/system/init/", 0) == 0;
                speedTest = speedTest || r.path.rfind("/api/system/sitestatus/", 0) == 0;
            }
        }
    }
    if (initSent || login.failure) return "init login";
    if (speedTest) return "speed test";
    if (WatchedInitViewController::guideDismissed()) return "speed test";
    if (topViewOfClass("NUV_AppOperateGuideView")) return "guide";
    return "launch screen";
}

std::string Run::startUpRequests() const {
    if (!group_) return "the running station's own log has them";
    std::string list;
    for (size_t i = 0; i < group_->size(); ++i) {
        for (const auto& r : (*group_)[i].capturedRequests())
            list += (list.empty() ? "" : ", ") + r.method + " " + r.path + (r.secure ? " (https)" : "");
    }
    return list.empty() ? "none" : list;
}

std::optional<int> Run::followStartUp() {
    const double until = now() + kStartUpLimitSeconds;
    bool guideShot = false, advertShot = false;
    std::weak_ptr<View> answeredAlert;
    while (!reachedMainScreen()) {
        if (exited()) return endedByApp();
        if (now() >= until) {
            return fail("start-up did not reach the main screen within " + std::to_string(int(kStartUpLimitSeconds)) +
                        " s; last stage: " + lastStage() + "; start-up requests the station saw: " + startUpRequests());
        }
        // Only the dialog on top is shot and answered: one that comes over another is the next turn's.
        auto dialog = topViewOfClass(kStartUpDialogs);
        if (auto guide = std::dynamic_pointer_cast<NUV_AppOperateGuideView>(dialog); guide && !guideShot) {
            guideShot = true;
            auto scroll = guide->scrollView();
            const double width = scroll->bounds().width();
            const int pages = width > 0 ? std::max(1, int(scroll->contentSize().width / width + 0.5)) : 1;
            for (int page = 0; page < pages; ++page) {
                scroll->setContentOffset({page * width, 0});
                pass(kStep);
                shoot("guide-" + std::to_string(page + 1));
            }
            if (guide->dismissButton()) platform::ui::drive::tap(*guide->dismissButton());
            pass(kStep);
            continue;
        }
        if (!advertShot && dialog && dialog->isKindOfClassNamed("UQ_InitStartAdImageView")) {
            pass(kStep);
            if (topViewOfClass(kStartUpDialogs) != dialog) continue;
            advertShot = true;
            // Its picture is decoded off the main thread and arrives on the next turn.
            UQ_InitStartAdImageView::waitForAdImages();
            platform::RunLoop::main().runOnce();
            shootDialog("advert");
        }
        if (auto alert = std::dynamic_pointer_cast<NUV_AlertView>(dialog); alert && alert != answeredAlert.lock()) {
            pass(0.5); // the alert's own appearance
            if (topViewOfClass(kStartUpDialogs) != dialog) continue;
            answeredAlert = alert;
            const int64_t tag = alert->tag();
            const std::string kind = tag == NUV_InitViewController::kForcedUpgradeAlertTag     ? "forced-upgrade"
                                     : tag == NUV_InitViewController::kOptionalUpgradeAlertTag ? "upgrade"
                                     : tag == NUV_InitViewController::kInitErrorAlertTag       ? "init-error"
                                                                                               : "alert";
            shootDialog(kind);
            if (auto button = alertButton(*alert, NUV_AlertView::kLeftButtonTag)) platform::ui::drive::tap(*button);
        }
        pass(kStep);
    }
    return std::nullopt;
}

std::optional<int> Run::checkInitLogin() {
    const auto& login = WatchedInitViewController::initLogin();
    if (!login.failure) return std::nullopt;
    std::string request = "the init login";
    if (group_) {
        for (size_t i = 0; i < group_->size(); ++i) {
            for (const auto& r : (*group_)[i].capturedRequests()) {
                if (r.path.rfind("/api/system/init/", 0) == 0)
                    request = "the init login (" + r.method + " " + r.path + ")";
            }
        }
    }
    const std::string line = request + " " + *login.failure + "; the app runs on its kept configuration";
    if (!group_) {
        err_ << "broker-app: warning: " << line << "\n";
        return std::nullopt;
    }
    return fail(line + " (with the embedded station this means something is broken, such as a TLS identity that "
                       "does not match the app's \"server.cer\")");
}

std::optional<int> Run::closePopUps() {
    for (int shown = 0; shown < 10; ++shown) {
        settle();
        if (exited()) return endedByApp();
        pass(0.5); // a pop-up's own appearance
        std::shared_ptr<View> popUp = topViewOfClass("NUV_AlertView");
        std::shared_ptr<View> button;
        std::string key = "alert";
        if (popUp) {
            button = alertButton(*std::static_pointer_cast<NUV_AlertView>(popUp), NUV_AlertView::kRightButtonTag);
            if (popUp->tag() == NUV_MainViewController::kNewFeatureAlertTag) key = "new-feature";
            if (popUp->tag() == UQ_ShowNoticeView::kNoticeAlertTag) key = "notice";
            // The day's new shares close with their left button, which keeps the tour on the main screen.
            auto main = std::dynamic_pointer_cast<NUV_MainViewController>(delegate_->mainViewControllerScreen());
            if (main && main->newStrockTit && popUp == main->newStrockTit->alert) {
                button = alertButton(*std::static_pointer_cast<NUV_AlertView>(popUp), NUV_AlertView::kLeftButtonTag);
                key = "new-shares";
            }
        } else if (auto activity =
                       std::dynamic_pointer_cast<UQ_ActionAlertView>(topViewOfClass("UQ_ActionAlertView"))) {
            popUp = activity;
            button = activity->deleteBtn();
            key = "activity";
        }
        if (!popUp) return std::nullopt;
        shootDialog(key);
        if (!button || !platform::ui::drive::tap(*button)) popUp->removeFromSuperview();
    }
    return std::nullopt;
}

std::shared_ptr<UQ_MainTabbarController> Run::tabs() const {
    auto main = std::dynamic_pointer_cast<NUV_MainViewController>(delegate_->mainViewControllerScreen());
    return main ? main->mainTabBarController() : nullptr;
}

std::optional<int> Run::visitTabs() {
    auto bar = tabs();
    if (!bar) return fail("the main screen has no tab bar");
    const auto& controllers = bar->viewControllers();
    for (size_t i = 0; i < controllers.size(); ++i) {
        if (!platform::ui::drive::tapTab(*bar, int64_t(i)))
            return fail("tab " + std::to_string(i + 1) + " cannot be tapped");
        // The tab's screen with the pages it shows (the trade tab is a page): a shot before they drew shows a bar
        // over a blank page.
        settleForShot();
        if (exited()) return endedByApp();
        const std::string key = bar->getFunctionFunKey(int64_t(i)).value_or("tab");
        const std::string name = "tab-" + std::to_string(i + 1) + "-" + asciiName(key);
        auto controller = controllers[i];
        auto navigation = std::dynamic_pointer_cast<platform::ui::NavigationController>(controller);
        auto root =
            navigation && !navigation->viewControllers().empty() ? navigation->viewControllers().front() : controller;
        const std::string title = controller->tabBarItem()->title().value_or("");
        shoot(name);
        out_ << "broker-app: tab " << i + 1 << " " << key << " \"" << title << "\""
             << (isStandIn(*root) ? " (stand-in: its screen is not built yet)" : "") << "\n";
    }
    return std::nullopt;
}

std::optional<int> Run::followTour() {
    for (const auto& step : tour_) {
        if (auto problem = runStep(step)) {
            const std::string where = "line " + std::to_string(step.line) + ": " + *problem;
            recordSteps(where);
            return fail("tour " + options_.tour + ", " + where);
        }
        ++stepsRun_;
        recordSteps();
        reportMessagingRequests();
        if (exited()) return endedByApp();
    }
    return std::nullopt;
}

void Run::recordSteps(const std::string& stopped) {
    if (options_.tour.empty()) return;
    const std::string count = std::to_string(stepsRun_) + "/" + std::to_string(tour_.size());
    if (!stopped.empty() || stepsRun_ == tour_.size())
        out_ << "broker-app: " << count << " steps of the tour ran" << (stopped.empty() ? "" : ", stopped at ")
             << stopped << "\n";
    platform::files::writeAtomically(platform::text::appendingPathComponent(options_.shots, kStepsRecord),
                                     count + "\n" + (stopped.empty() ? "" : "stopped at " + stopped + "\n"));
}

void Run::reportMessagingRequests() {
    auto messaging = platform::MessagingApp::shared();
    const auto& sends = messaging->sentRequests();
    for (; reportedSends_ < sends.size(); ++reportedSends_) {
        const auto& request = sends[reportedSends_];
        out_ << "broker-app: the app sends the messaging app "
             << (request.message.imageData.empty() ? "a link" : "an image") << " for scene " << request.scene
             << (request.scene == 0 ? " (a chat)" : " (the moments)") << "\n";
    }
    for (; reportedAuthorizations_ < messaging->authRequests().size(); ++reportedAuthorizations_)
        out_ << "broker-app: the app asks the messaging app for a login authorisation\n";
    for (const size_t asked = platform::ReviewPrompt::shared()->requestCount(); reportedReviewRequests_ < asked;
         ++reportedReviewRequests_)
        out_ << "broker-app: the app asks the store for its review prompt\n";
}

std::optional<std::string> Run::runStep(const TourStep& step) {
    namespace drive = platform::ui::drive;
    auto window = platform::ui::Application::shared()->appWindow();
    switch (step.kind) {
    case TourStep::Kind::TapText: {
        // A system alert or action sheet on top draws its own buttons.
        auto target = findTarget(step.text, step.nth);
        if (!target.view && step.nth == 0 && platform::ui::drive::visibleAlertPanel()) {
            bool tapped = platform::ui::drive::tapAlertButton(step.text);
            for (const std::string& other : tapped ? std::vector<std::string>{} : textForms_->othersOf(step.text))
                if ((tapped = platform::ui::drive::tapAlertButton(other))) break;
            if (tapped) break;
        }
        if (!target.view && !target.inPage) target = waitForPageTarget(step.text, step.nth);
        if (!target.view && !target.inPage) return notOnScreen(step.text, step.nth);
        if (target.inPage || step.offsetX != 0 || step.offsetY != 0) {
            const platform::Point centre = target.centre();
            const platform::Point at{centre.x + step.offsetX, centre.y + step.offsetY};
            if (!platform::ui::Screen::main().bounds().contains(at)) return "the point is off the screen";
            drive::tapAt(window, at);
        } else if (!drive::tap(*target.view)) {
            return "\"" + step.text + "\" cannot be tapped";
        }
        break;
    }
    case TourStep::Kind::TapRow: {
        const auto rows = rowsOfTheList();
        if (int(rows.size()) < step.nth)
            return "no row " + std::to_string(step.nth) + " on the screen (the list shows " +
                   std::to_string(rows.size()) + ")";
        const auto& row = rows[size_t(step.nth - 1)];
        const auto frame = row->convertRectToView(row->bounds(), nullptr);
        drive::tapAt(row->window(), {frame.midX(), frame.midY()});
        break;
    }
    case TourStep::Kind::TapOutside: {
        auto target = findTarget(step.text, step.nth);
        if (!target.view) return notOnScreen(step.text, step.nth);
        const auto at = pointOutsidePopUp(*target.view);
        if (!at) return "no room outside the pop-up showing \"" + step.text + "\"";
        auto over = target.view->window();
        drive::tapAt(over ? over : window, *at);
        break;
    }
    case TourStep::Kind::TapPoint: {
        const platform::Point at = onScreen(step.x, step.y);
        if (!platform::ui::Screen::main().bounds().contains(at)) return "the point is off the screen";
        drive::tapAt(window, at);
        break;
    }
    case TourStep::Kind::Swipe:
    case TourStep::Kind::Scroll:
    case TourStep::Kind::Hold: {
        const platform::Point at = onScreen(step.x, step.y);
        if (!platform::ui::Screen::main().bounds().contains(at)) return "the point is off the screen";
        if (step.kind == TourStep::Kind::Swipe) {
            drive::swipeAt(window, at, swipeDirection(step.direction));
        } else if (step.kind == TourStep::Kind::Scroll && !step.text.empty()) {
            if (auto problem = scrollUntilShown(step, at)) return problem;
        } else if (step.kind == TourStep::Kind::Scroll) {
            drive::dragContentAt(window, at, {step.dx, step.dy}, false);
        } else {
            drive::longPressAt(window, at, step.seconds);
            pass(step.seconds); // the finger lifts once the time has passed
        }
        break;
    }
    case TourStep::Kind::Drag: {
        platform::Point from = onScreen(step.x, step.y), to = onScreen(step.toX, step.toY);
        for (auto [text, nth, offset, at] :
             {std::tuple{&step.text, step.nth, platform::Point{step.offsetX, step.offsetY}, &from},
              std::tuple{&step.toText, step.toNth, platform::Point{step.toOffsetX, step.toOffsetY}, &to}}) {
            if (text->empty()) continue;
            auto target = findTarget(*text, nth);
            if (!target.view && !target.inPage) target = waitForPageTarget(*text, nth);
            if (!target.view && !target.inPage) return notOnScreen(*text, nth);
            const platform::Point centre = target.centre();
            *at = {centre.x + offset.x, centre.y + offset.y};
        }
        const auto screen = platform::ui::Screen::main().bounds();
        if (!screen.contains(from) || !screen.contains(to)) return "the point is off the screen";
        if (step.seconds <= 0) {
            drive::panAt(window, from, to);
            break;
        }
        // A long-press drag: the press must be recognised while the finger rests, and what follows the finger
        // (a lifted row, an edge that scrolls) moves frame by frame, so time passes between the moves.
        // Touch times may run ahead of the clock after earlier gestures; the rest counts from the touch's own.
        const double down = drive::Finger::now();
        drive::Finger finger(window, from, down);
        pass(step.seconds + std::max(0.0, down - now()));
        for (int i = 1; i <= kDragMoves; ++i) {
            const double f = double(i) / kDragMoves;
            finger.moveTo({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f}, drive::Finger::now());
            pass(kDragMoveSeconds);
        }
        finger.lift(drive::Finger::now());
        break;
    }
    case TourStep::Kind::Tab: {
        auto bar = tabs();
        if (!bar || step.tab > int(bar->viewControllers().size()))
            return "no tab " + std::to_string(step.tab) + " (the bar has " +
                   std::to_string(bar ? bar->viewControllers().size() : 0) + ")";
        if (!drive::tapTab(*bar, step.tab - 1)) return "tab " + std::to_string(step.tab) + " cannot be tapped";
        break;
    }
    case TourStep::Kind::Type:
        if (!drive::typeText(step.text)) return "nothing on the screen takes typed text";
        break;
    case TourStep::Kind::Back:
        if (!drive::goBack(window)) return "there is nothing to go back from";
        break;
    case TourStep::Kind::Wait: pass(step.seconds); return std::nullopt;
    case TourStep::Kind::Shot:
        settleForShot();
        shoot(step.text);
        return std::nullopt;
    case TourStep::Kind::Present: {
        auto object = platform::ClassRegistry::create(step.text);
        auto screen = std::dynamic_pointer_cast<platform::ui::ViewController>(object);
        if (!screen) {
            // A pop-up made by class name, laid over the window as its owner lays it (its owner's screen is unbuilt).
            auto popUp = std::dynamic_pointer_cast<platform::ui::View>(object);
            if (!popUp || !step.argument.empty()) return "no screen class " + step.text;
            window->addSubview(popUp);
            break;
        }
        auto over = window->rootViewController();
        while (over && over->presentedViewController()) over = over->presentedViewController();
        if (!over) return "no screen to present over";
        const Opener* opener = openerOf(step.text);
        if (!step.argument.empty() && !(opener && opener->setUp)) return step.text + " takes no argument";
        if (opener && opener->setUp) {
            if (auto wrong = opener->setUp(*screen, step.argument)) return step.text + ": " + *wrong;
        }
        const Opening opening = opener ? opener->opening : Opening::InNavigation;
        if (opening == Opening::Pushed || opening == Opening::InCardHost) {
            // Pushed on the shown tab with the tab bar hidden, as the settings rows and the news lists' openers push
            // them.
            auto bar = tabs();
            auto tab =
                bar ? std::dynamic_pointer_cast<platform::ui::NavigationController>(bar->selectedViewController())
                    : nullptr;
            if (!tab || over != window->rootViewController()) return "no tab to push " + step.text + " on";
            auto pushed = opening == Opening::Pushed ? screen : cardHost(screen);
            pushed->setHidesBottomBarWhenPushed(true);
            tab->pushViewController(pushed, true);
            break;
        }
        auto navigation = std::dynamic_pointer_cast<platform::ui::NavigationController>(screen);
        const bool bare = navigation || opening == Opening::Bare;
        over->presentViewController(bare ? screen : NUV_BaseNavigationController::create(screen), true);
        break;
    }
    case TourStep::Kind::Push:
        if (auto wrong = push(step.text)) return wrong;
        break;
    case TourStep::Kind::Background: platform::ui::Application::shared()->enterBackground(); break;
    case TourStep::Kind::Foreground: platform::ui::Application::shared()->enterForeground(); break;
    case TourStep::Kind::OpenNotification: {
        auto system = platform::SystemPush::shared();
        if (system->shownNotifications().empty()) return "the system shows no notification to open";
        system->openNotification(system->shownNotifications().size() - 1);
        break;
    }
    case TourStep::Kind::Open: {
        auto bar = tabs();
        auto tab = bar ? std::dynamic_pointer_cast<platform::ui::NavigationController>(bar->selectedViewController())
                       : nullptr;
        auto top = tab ? tab->topViewController() : nullptr;
        if (!top) return "no screen to open " + step.text + " from";
        std::string address = step.text;
        if (address.front() == '/') {
            // A path on the user station, whose address ends in "/".
            auto base = NUV_ServerManager::serverManager()->getUrlPathWithMainFun(5);
            if (!base || base->empty()) return "no user station to open " + step.text + " on";
            address = base->substr(0, base->size() - 1) + address;
        }
        if (!webInterface_) webInterface_ = NUV_WebInterface::create();
        webInterface_->openNewWindowWithUrl(address, true, 0, top);
        break;
    }
    }
    settle();
    return std::nullopt;
}

platform::Point Run::Target::centre() const {
    if (!view) return inPage.value_or(platform::Point{});
    const auto frame = view->convertRectToView(view->bounds(), nullptr);
    return {frame.midX(), frame.midY()};
}

Run::Target Run::findTarget(const std::string& text, int nth) {
    auto find = [&](const std::string& shown) { return nth > 0 ? nthViewShowing(shown, nth) : topViewShowing(shown); };
    Target target{find(text), std::nullopt};
    if (!target.view && !textForms_) textForms_ = textFormsOfTheApp();
    for (const std::string& other : target.view ? std::vector<std::string>{} : textForms_->othersOf(text))
        if ((target.view = find(other))) break;
    if (!target.view && nth == 0) target.view = topButtonWithImage(text);
    if (!target.view && nth == 0) target.view = topPictureWithImage(text);
    return target;
}

Run::Target Run::waitForPageTarget(const std::string& text, int nth) {
    Target target;
    if (nth > 0) return target;
    if (!textForms_) textForms_ = textFormsOfTheApp();
    for (double waited = 0;; waited += kStep) {
        if ((target.inPage = webPageTextCentre(text))) break;
        for (const std::string& other : textForms_->othersOf(text))
            if ((target.inPage = webPageTextCentre(other))) break;
        if (target.inPage || waited >= kPageTextWaitSeconds) break;
        pass(kStep);
    }
    return target;
}

bool Run::reachable(const std::string& text) {
    auto target = findTarget(text, 0);
    if (!target.view) return false;
    const auto centre = target.centre();
    const auto bounds = platform::ui::Screen::main().bounds();
    double top = bounds.minY(), bottom = bounds.maxY() - design_scale::bottomInset();
    // The bars lie over what scrolls under them.
    for (const auto& view : visibleViews()) {
        if (target.view->isDescendantOfView(view.get())) continue;
        const auto frame = view->convertRectToView(view->bounds(), nullptr);
        if (std::dynamic_pointer_cast<platform::ui::TabBar>(view)) bottom = std::min(bottom, frame.minY());
        if (std::dynamic_pointer_cast<platform::ui::NavigationBar>(view)) top = std::max(top, frame.maxY());
    }
    // A scroll view shows its content inside its own bounds only.
    for (auto up = target.view->superview(); up; up = up->superview())
        if (up->clipsToBounds() && !up->convertRectToView(up->bounds(), nullptr).contains(centre)) return false;
    return centre.x >= bounds.minX() && centre.x < bounds.maxX() && centre.y >= top && centre.y < bottom;
}

std::optional<std::string> Run::scrollUntilShown(const TourStep& step, platform::Point at) {
    constexpr int kMostStrokes = 30;
    auto window = platform::ui::Application::shared()->appWindow();
    for (int strokes = 0; !reachable(step.text); ++strokes) {
        if (strokes == kMostStrokes)
            return "no \"" + step.text + "\" after " + std::to_string(kMostStrokes) + " scroll strokes";
        platform::ui::drive::dragContentAt(window, at, {step.dx, step.dy}, false);
        settle();
    }
    return std::nullopt;
}

bool Run::shoot(const std::string& name) {
    auto image = platform::ui::snapshotScreen();
    auto png = image ? image->pngData() : std::nullopt;
    const std::string file = name + ".png";
    if (!png) {
        if (shotsFailure_.empty()) shotsFailure_ = "the screenshot " + file + " could not be encoded as PNG";
        return false;
    }
    const std::string path = platform::text::appendingPathComponent(options_.shots, file);
    if (!platform::files::writeAtomically(path, *png).ok()) {
        if (shotsFailure_.empty()) shotsFailure_ = "cannot write " + path;
        return false;
    }
    if (checks_ && !checks_->examine(*image, file) && shotsFailure_.empty())
        shotsFailure_ =
            "cannot write " + platform::text::appendingPathComponent(options_.shots, ShotCheckLog::kFileName);
    shots_.push_back(file);
    std::string record;
    for (const auto& shot : shots_) record += shot + "\n";
    platform::files::writeAtomically(platform::text::appendingPathComponent(options_.shots, kShotsRecord), record);
    return true;
}

bool Run::shootDialog(const std::string& kind) {
    const int count = ++dialogsShot_[kind];
    return shoot(count == 1 ? kind : kind + "-" + std::to_string(count));
}

void Run::listShots() {
    out_ << "broker-app: " << shots_.size() << " screenshots in " << options_.shots << ":";
    for (const auto& shot : shots_) out_ << " " << shot;
    out_ << "\n";
}

std::optional<int> Run::showWindow() {
    std::string error;
    auto window = platform::ui::DisplayWindow::open(error);
    if (!window) return fail(error);
    out_ << "broker-app: the window shows the app; close it to end the run\n";
    return window->runUntilClosed();
}

} // namespace

int run(const Options& options, const RunEnvironment& environment) {
    std::ostream& out = environment.out ? *environment.out : std::cout;
    if (options.help) {
        out << usageText();
        return 0;
    }
    Run run(options, environment);
    return run.run();
}

} // namespace app
