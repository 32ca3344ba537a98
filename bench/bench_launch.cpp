// A normal launch of the app on a kept home (the guide already shown, the init answer kept), through the
// application delegate up to the main screen's first appearance, against two in-process stations on the test
// clock. Beside it in the same iteration:
// - BM_LaunchBesideInitLogin: one bare https call of the init login to the same station;
// - BM_LaunchBesideStartUpRequests: the launch until every request it sent was answered, beside the same
//   requests sent by a bare client (all at once, as the app sends them): one set captured from the first launch
//   of the process, the same in every repetition; `requests` gives its count.
// - BM_LaunchCardHomeBesideStandIn: the launch with the card home page as the home tab beside the same launch with
//   the plain stand-in a tab root without its class gets.
// The counters give the ratios; the goals: a launch within 3x of the requests alone, and the card home page's
// launch within 1.3x of the stand-in's.
#include "net/NUV_ConnectionManager.h"
#include "net/NUV_ServerManager.h"
#include "net/UQ_HTTPSCerTrustManager.h"
#include "platform/core/AppHome.h"
#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Reachability.h"
#include "platform/core/RunLoop.h"
#include "platform/network/TLSPolicy.h"
#include "platform/network/URLConnection.h"
#include "platform/network/URLRequest.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "shell/AppDelegate.h"
#include "shell/NUV_AppOperateGuideViewDelegate.h"
#include "shell/NUV_MainViewController.h"
#include "shell/TavBaseViewController.h"
#include "shell/UQ_AutoRefreshHandle.h"
#include "startup/assembly/AppAssembly.h"
#include "startup/settings/store/NUV_SettingKeys.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "station/TlsIdentity.h"
#include "station/sites/StartupScenarios.h"
#include "station/sites/StationGroup.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

double now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// The app's delegate with the station's certificate pinned in place of the shipped one.
class BenchAppDelegate : public AppDelegate {
    APP_OBJECT(BenchAppDelegate, AppDelegate)
public:
    platform::Data pinned;
    void pinCertificate() override {
        AppDelegate::pinCertificate();
        UQ_HTTPSCerTrustManager::shareInstance()->setCers({pinned});
    }

protected:
    BenchAppDelegate() = default;
};

// Counts the bare client's answers.
struct Counter : platform::URLConnectionDelegate {
    int finished = 0, failed = 0;
    void connectionDidFinishLoading(const std::shared_ptr<platform::URLConnection>&) override { ++finished; }
    void connectionDidFailWithError(const std::shared_ptr<platform::URLConnection>&, const platform::Error&) override {
        ++failed;
    }
};

class LaunchBench {
public:
    bool setUp(benchmark::State& state) {
        char folder[] = "/tmp/bench_launch.XXXXXX";
        if (!mkdtemp(folder)) return fail(state, "no temporary app home");
        home_ = folder;
        installAppAssembly();
        platform::Bundle::setMainBundlePath(APP_SOURCE_DIR "/resources");
        if (!platform::AppHome::setRoot(home_)) return fail(state, "no app home");
        clock_ = std::make_unique<platform::TestClock>();
        clock_->setLocal(2026, 3, 2, 10, 30, 0);
        auto identity = station::TlsIdentity::generate({"127.0.0.1"});
        if (!identity) return fail(state, "no TLS identity");
        certificate_ = identity->certificateDER;
        const auto* scenario = station::findStartupScenario("default");
        station::Station::Options options;
        options.tls = *identity;
        group_ = std::make_unique<station::StationGroup>(scenario->profiles, options, scenario->startup);
        if (!group_->start().ok()) return fail(state, "the stations did not start");

        // The first launch answers the init login and keeps it; every later one is a normal launch.
        auto settings = NUV_SettingManager::shareInstance();
        settings->sShowedOperGuideAppVersion = "";
        launch();
        if (!firstRun()) return fail(state, "the first launch did not reach the main screen");
        end();
        for (size_t i = 0; i < group_->size(); ++i)
            for (const auto& request : (*group_)[i].capturedRequests("/api/system/init/*"))
                initLogin_ = bareRequest(i, request);
        if (initLogin_.url.empty()) return fail(state, "the first launch sent no init login");

        // What a normal launch sends, to be sent again by the bare client. How many requests a launch has sent
        // when its connections first fall idle varies from launch to launch, so the set is captured once in the
        // process and every repetition replays that same set (against its own stations' ports).
        for (size_t i = 0; i < group_->size(); ++i) (*group_)[i].clearCaptured();
        launch();
        settleRequests();
        static std::vector<std::pair<size_t, station::HttpRequest>> captured;
        if (captured.empty())
            // The push channel is a web socket that stays open while the app runs: neither side waits for it.
            for (size_t i = 0; i < group_->size(); ++i)
                for (const auto& request : (*group_)[i].capturedRequests())
                    if (request.target.rfind("/push/channel", 0) != 0) captured.emplace_back(i, request);
        for (const auto& [i, request] : captured) startUpRequests_.push_back(bareRequest(i, request));
        end();

        if (startUpRequests_.empty()) return fail(state, "a normal launch sent nothing");
        return true;
    }
    void tearDown() {
        if (group_) group_->stop();
        platform::AppHome::setRoot("");
        if (!home_.empty()) platform::files::removeItem(home_);
    }

    // A new launch of the kept home, up to the main screen's first appearance; the seconds it took.
    // `inLaunch` gets the part spent inside the system's launch call (the start-up steps, the launch screen's
    // load with its hand-over, the main screen made); the rest is the first pass of layout and appearance.
    double launchToFirstAppearance(double& inLaunch) {
        const double t0 = now();
        launch();
        inLaunch += now() - t0;
        platform::RunLoop::main().runUntil([&] { return mainAppeared(); }, 10);
        return now() - t0;
    }
    // The same launch until every request it sent was answered.
    double launchUntilAnswered() {
        const double t0 = now();
        launch();
        settleRequests();
        return now() - t0;
    }
    bool mainAppeared() const {
        auto main = delegate_ ? std::dynamic_pointer_cast<NUV_MainViewController>(delegate_->mainViewControllerScreen())
                              : nullptr;
        return main && main->bFirstAppear;
    }
    // The launch ends: what is in flight is answered, the timers stop.
    void end() {
        settleRequests();
        if (auto main = delegate_
                            ? std::dynamic_pointer_cast<NUV_MainViewController>(delegate_->mainViewControllerScreen())
                            : nullptr)
            if (main->autoRefreshHandle) main->autoRefreshHandle->uq_stopRefresh();
        if (delegate_ && delegate_->window()) delegate_->window()->setHidden(true);
        delegate_.reset();
        platform::AppHome::setRoot(home_);
    }

    double bare(const std::vector<platform::URLRequest>& requests, bool& ok) {
        auto counter = std::make_shared<Counter>();
        const double t0 = now();
        for (const auto& request : requests) platform::URLConnection::connectionWithRequest(request, counter);
        platform::RunLoop::main().runUntil([&] { return counter->finished + counter->failed == int(requests.size()); },
                                           10);
        const double t = now() - t0;
        ok = counter->finished == int(requests.size());
        return t;
    }
    const platform::URLRequest& initLogin() const { return initLogin_; }
    const std::vector<platform::URLRequest>& startUpRequests() const { return startUpRequests_; }

private:
    static bool fail(benchmark::State& state, const char* why) {
        state.SkipWithError(why);
        return false;
    }
    void launch() {
        auto settings = NUV_SettingManager::shareInstance();
        settings->sSiteIP = group_->siteIPList();
        settings->sSiteName = group_->siteNameList();
        settings->sHttpsPort = group_->httpsPortList();
        settings->sSiteFunCode = group_->siteFunCodeList();
        platform::Reachability::setStatusForTesting(platform::ReachableViaWiFi);
        delegate_ = BenchAppDelegate::create();
        delegate_->pinned = certificate_;
        platform::ui::Application::shared()->launch(delegate_);
    }
    // The first run: the guide's dismissal starts the exchange, which ends on the main screen.
    bool firstRun() {
        auto navigation = delegate_->window()->rootViewController();
        platform::RunLoop::main().runOnce();
        auto screen = std::dynamic_pointer_cast<platform::ui::NavigationController>(navigation);
        if (!screen || screen->viewControllers().empty()) return false;
        auto launchScreen = std::dynamic_pointer_cast<NUV_AppOperateGuideViewDelegate>(screen->viewControllers()[0]);
        if (!launchScreen) return false;
        launchScreen->dismissAppOperateGuideView();
        for (int i = 0; i < 30 && !mainAppeared(); ++i) {
            clock_->advance(1);
            platform::RunLoop::main().runUntil([&] { return mainAppeared(); }, 0.5);
        }
        return mainAppeared();
    }
    void settleRequests() {
        auto manager = NUV_ConnectionManager::connection();
        platform::RunLoop::main().runUntil([&] { return mainAppeared() && manager->connectionArray().empty(); }, 10);
        platform::RunLoop::main().runOnce();
    }
    platform::URLRequest bareRequest(size_t station, const station::HttpRequest& captured) const {
        const auto& peer = (*group_)[station];
        std::string base = captured.secure ? peer.httpsBaseURL() : peer.baseURL();
        platform::URLRequest request(base.substr(0, base.size() - 1) + captured.target);
        request.httpMethod = captured.method;
        for (const auto& [name, value] : captured.headers)
            if (name != "Host" && name != "Content-Length") request.addValue(value, name);
        if (!captured.body.empty()) request.setHTTPBody(captured.body);
        request.tlsPolicy = platform::TLSPolicy::anchoredTo({certificate_});
        return request;
    }

    std::string home_;
    std::unique_ptr<platform::TestClock> clock_;
    std::unique_ptr<station::StationGroup> group_;
    platform::Data certificate_;
    std::shared_ptr<BenchAppDelegate> delegate_;
    platform::URLRequest initLogin_;
    std::vector<platform::URLRequest> startUpRequests_;
};

void BM_LaunchBesideInitLogin(benchmark::State& state) {
    LaunchBench bench;
    if (!bench.setUp(state)) return bench.tearDown();
    double launch = 0, inLaunch = 0, login = 0;
    bool ok = true;
    for (auto _ : state) {
        launch += bench.launchToFirstAppearance(inLaunch);
        state.PauseTiming();
        ok = ok && bench.mainAppeared();
        bench.end();
        state.ResumeTiming();
        bool answered = false;
        login += bench.bare({bench.initLogin()}, answered);
        ok = ok && answered;
    }
    if (!ok) state.SkipWithError("a launch or the bare call did not finish");
    const double n = double(state.iterations());
    state.counters["launch_ms"] = launch * 1000 / n;
    state.counters["launch_call_ms"] = inLaunch * 1000 / n;
    state.counters["init_get_ms"] = login * 1000 / n;
    state.counters["launch_over_get"] = launch / login;
    bench.tearDown();
}

void BM_LaunchBesideStartUpRequests(benchmark::State& state) {
    LaunchBench bench;
    if (!bench.setUp(state)) return bench.tearDown();
    double launch = 0, requests = 0;
    bool ok = true;
    for (auto _ : state) {
        launch += bench.launchUntilAnswered();
        state.PauseTiming();
        ok = ok && bench.mainAppeared();
        bench.end();
        state.ResumeTiming();
        bool answered = false;
        requests += bench.bare(bench.startUpRequests(), answered);
        ok = ok && answered;
    }
    if (!ok) state.SkipWithError("a launch or a bare request did not finish");
    const double n = double(state.iterations());
    state.counters["requests"] = double(bench.startUpRequests().size());
    state.counters["launch_ms"] = launch * 1000 / n;
    state.counters["requests_ms"] = requests * 1000 / n;
    state.counters["launch_over_requests"] = launch / requests;
    bench.tearDown();
}

// The card home page's launch beside the stand-in's: each iteration launches both ways, in turn, to the main
// screen's first appearance (the home tab's page built and shown).
void BM_LaunchCardHomeBesideStandIn(benchmark::State& state) {
    LaunchBench bench;
    if (!bench.setUp(state)) return bench.tearDown();
    constexpr const char* kHomeClass = "TavHomePageViewController";
    const auto standIn = [] { return std::static_pointer_cast<platform::Object>(TavBaseViewController::create()); };
    double card = 0, plain = 0, unused = 0;
    bool ok = true;
    for (auto _ : state) {
        card += bench.launchToFirstAppearance(unused);
        state.PauseTiming();
        ok = ok && bench.mainAppeared();
        bench.end();
        auto cardFactory = platform::ClassRegistry::registerClass(kHomeClass, standIn);
        state.ResumeTiming();
        plain += bench.launchToFirstAppearance(unused);
        state.PauseTiming();
        ok = ok && bench.mainAppeared();
        bench.end();
        platform::ClassRegistry::registerClass(kHomeClass, std::move(cardFactory));
        state.ResumeTiming();
    }
    if (!ok) state.SkipWithError("a launch did not reach the main screen");
    const double n = double(state.iterations());
    state.counters["card_home_ms"] = card * 1000 / n;
    state.counters["stand_in_ms"] = plain * 1000 / n;
    state.counters["card_over_stand_in"] = card / plain;
    bench.tearDown();
}

BENCHMARK(BM_LaunchBesideInitLogin)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LaunchBesideStartUpRequests)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LaunchCardHomeBesideStandIn)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
