#pragma once

// The development station as the app meets it in tests: a group of stations on 127.0.0.1 (ephemeral ports, the
// pinned certificate) entered in the app's site table, so the app's connection manager talks to them, and the
// test clock with one call that moves time on and waits for the replies of every request in flight. Screen
// tests add ScreenFixture.h.

#include "account/WXApiManager.h"
#include "net/NUV_ConnectionManager.h"
#include "net/NUV_Cookie.h"
#include "net/NUV_ServerManager.h"
#include "net/UQ_HTTPSCerTrustManager.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/network/detail/CurlEngine.h"
#include "station/Stalls.h"
#include "station/sites/StartupScenarios.h"
#include "station/sites/StationGroup.h"
#include "support/RealTimeWait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// A station serving the given site types.
inline station::SiteProfile serving(std::vector<int> sites, std::string name = "站") {
    station::SiteProfile p;
    p.siteTypes = std::move(sites);
    p.name = std::move(name);
    return p;
}

// True once nothing has been under way for a moment of real time: no load open but those a station holds unanswered
// (only the clock can end them), and the main loop's posted work run. A check that something did not happen (no
// request, no reply, no picture) proves something only once this holds; a slow machine just takes longer to get here.
inline std::function<bool()> nothingUnderWay() {
    return [since = std::optional<std::chrono::steady_clock::time_point>()]() mutable {
        platform::RunLoop::main().drainPosted();
        const auto held = station::heldStalledRequestCount();
        const auto open = platform::detail::CurlEngine::openTransferCount();
        if (size_t(std::max(open, 0)) > held) {
            since.reset();
            return false;
        }
        const auto now = std::chrono::steady_clock::now();
        if (!since) since = now;
        return now - *since >= std::chrono::milliseconds(50);
    };
}

// Runs the main loop until nothing is under way (above), then one more turn for the follow-up (layout, display).
// False when loads kept coming for the whole bound.
inline bool waitUntilQuiet(double bound = kRealTimeWait) {
    const bool quiet = platform::RunLoop::main().runUntil(nothingUnderWay(), bound);
    platform::RunLoop::main().runOnce();
    return quiet;
}

class StationFixture : public ::testing::Test {
protected:
    static station::TlsIdentity identity() {
        static auto made = station::TlsIdentity::generate({"127.0.0.1"});
        return *made;
    }
    // Starts one station per profile and puts them into the site table (each selected for its sites).
    void startStations(std::vector<station::SiteProfile> profiles, station::StartupOptions startup = {}) {
        station::Station::Options options;
        options.tls = identity();
        group = std::make_unique<station::StationGroup>(std::move(profiles), options, std::move(startup));
        ASSERT_TRUE(group->start().ok());
        auto table = NUV_ServerManager::serverManager();
        table->addDefaultIP(group->siteIPList(), group->siteNameList(), group->httpsPortList(),
                            group->siteFunCodeList());
        auto stations = table->getServerArray();
        for (auto it = stations.rbegin(); it != stations.rend(); ++it) table->setSelectSiteWithStationInfo(*it, -1);
        UQ_HTTPSCerTrustManager::shareInstance()->setCers({identity().certificateDER});
        // The messaging app's open platform is the first station's peer.
        platform::UserDefaults::setArgumentValue(WXApiManager::kWeChatApiHostKey, platform::Value(at(0).baseURL()));
        NUV_Cookie::removeAllCookies(); // what earlier tests left in the platform's own store
    }
    // Starts a named start-up profile (station/sites/StartupScenarios.h) the same way.
    void startScenario(const std::string& name) {
        const auto* scenario = station::findStartupScenario(name);
        ASSERT_TRUE(scenario) << name;
        startStations(scenario->profiles, scenario->startup);
        if (scenario->apply) scenario->apply(*group);
    }
    void TearDown() override {
        if (group) group->stop();
    }
    station::Station& at(size_t i) { return (*group)[i]; }

    // The test clock, installed on first use (tests that never ask keep the real one). It starts on a Monday
    // morning in trading hours, when the sample market moves.
    platform::TestClock& clock() {
        if (!clock_) {
            clock_ = std::make_unique<platform::TestClock>();
            clock_->setLocal(2026, 3, 2, 10, 30, 0);
        }
        return *clock_;
    }
    // Runs the main loop until the condition holds, moving the test clock on a second at a time meanwhile: the request
    // library times out and retries on the clock while the station answers in real time. A second waits up to half a
    // second of real time for replies, but only a moment once every request in flight is one a station holds
    // unanswered: then only the clock can end them. That stays so over seconds in which no timer falls due (nothing
    // runs in them), so those pass without waiting; after a second that fired a timer the moment is waited again.
    bool waitOnClock(const std::function<bool()>& condition) {
        auto& loop = platform::RunLoop::main();
        auto held = onlyHeldRequests();
        for (int second = 0; second < 120; ++second) {
            if (loop.runUntil([&] { return condition() || held(); }, 0.5) && condition()) return true;
            const auto due = loop.nextTimerDue();
            if (due && *due <= platform::Clock::timelineSeconds() + 1) held = onlyHeldRequests();
            clock().advance(1);
        }
        return condition();
    }
    // True once every load in flight has been one that a station holds unanswered (a stall) for a moment of real
    // time, so that nothing but the clock can end it; false while any other load is on its way or while none is held.
    static std::function<bool()> onlyHeldRequests() {
        return [since = std::optional<std::chrono::steady_clock::time_point>()]() mutable {
            const auto held = station::heldStalledRequestCount();
            const auto open = platform::detail::CurlEngine::openTransferCount();
            if (held == 0 || size_t(std::max(open, 0)) > held) {
                since.reset();
                return false;
            }
            const auto now = std::chrono::steady_clock::now();
            if (!since) since = now;
            return now - *since >= std::chrono::milliseconds(50);
        };
    }
    // Moves the test clock on (timers fire, screens refresh), then runs the main loop until the connection
    // manager has delivered every request in flight. The station answers in real time on its own threads, so the
    // bound runs from the latest change to the requests in flight: a long batch on a busy machine goes on as long
    // as replies keep coming. False when nothing changed for `stall` seconds with requests still in flight.
    bool advanceAndWaitForReplies(double seconds = 0, double stall = kRealTimeWait) {
        if (seconds > 0) clock().advance(seconds);
        auto manager = NUV_ConnectionManager::connection();
        auto inFlight = [&] {
            std::vector<const platform::URLConnection*> connections;
            for (const auto& package : manager->connectionArray()) connections.push_back(package.request.get());
            return connections;
        };
        auto waiting = inFlight();
        while (!waiting.empty()) {
            if (!platform::RunLoop::main().runUntil([&] { return inFlight() != waiting; }, stall)) break;
            waiting = inFlight();
        }
        // The replies' own follow-up (a table reloading, layout) runs on the next turn.
        platform::RunLoop::main().runOnce();
        return waiting.empty();
    }
    std::unique_ptr<station::StationGroup> group;

private:
    std::unique_ptr<platform::TestClock> clock_;
};

} // namespace testsupport
