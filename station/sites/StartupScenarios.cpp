#include "station/sites/StartupScenarios.h"

#include "station/sites/StationGroup.h"
#include "station/sites/UpgradeService.h"

namespace station {

namespace {

constexpr const char* kInitPath = "/api/system/init/*";
constexpr const char* kSpeedTestPath = "/api/system/sitestatus/*";

// Two stations serving every site, on different carriers and loads.
std::vector<SiteProfile> twoStations() {
    SiteProfile first;
    first.name = "开发一站";
    first.carrier = first.clientCarrier = "DX";
    first.weight = 100;
    first.load = 0.2;
    SiteProfile second = first;
    second.name = "开发二站";
    second.carrier = "LT";
    second.weight = 80;
    second.load = 0.4;
    return {first, second};
}

// Every station answers its init login with the fault.
std::function<void(StationGroup&)> onEveryInit(Fault fault) {
    return [fault](StationGroup& group) {
        for (size_t i = 0; i < group.size(); ++i) group[i].setFault(kInitPath, fault);
    };
}

std::vector<StartupScenario> makeScenarios() {
    std::vector<StartupScenario> list;
    list.push_back({"default", "two stations, every start-up call answered", twoStations(), {}, nullptr});

    StartupOptions registration;
    registration.authType = "1";
    list.push_back({"register", "the init login asks the user to register first (nuv_auth_type 1)", twoStations(),
                    registration, nullptr});

    list.push_back({"bad-init-not-json",
                    "the init login answers a body that is not JSON",
                    twoStations(),
                    {},
                    onEveryInit(Fault::statusCode(200, "<html><body>busy</body></html>"))});
    list.push_back({"bad-init-empty",
                    "the init login answers an empty body",
                    twoStations(),
                    {},
                    onEveryInit(Fault::statusCode(200, ""))});
    list.push_back({"bad-init-500",
                    "the init login answers HTTP 500",
                    twoStations(),
                    {},
                    onEveryInit(Fault::statusCode(500, R"({"errCode":"500","errMsg":"internal error"})"))});

    list.push_back({"slow",
                    "every station answers its speed test after the time-out and never its init login",
                    twoStations(),
                    {},
                    [](StationGroup& group) {
                        for (size_t i = 0; i < group.size(); ++i) {
                            group[i].setFault(kSpeedTestPath, Fault::delay(kSlowSpeedTestSeconds));
                            group[i].setFault(kInitPath, Fault::stall());
                        }
                    }});

    list.push_back(
        {"dead-second", "the second station is listed but not running", twoStations(), {}, [](StationGroup& group) {
             if (group.size() > 1) group[1].stop();
         }});

    // The upgrade service's profiles: what the init login offers, and the packages the stations serve.
    for (const auto& profile : upgradeProfiles()) {
        if (profile.name == "default") continue; // the default above offers the same
        StartupOptions upgrade;
        upgrade.upgrade = profile.options;
        list.push_back({profile.name, profile.description, twoStations(), upgrade, nullptr});
    }
    return list;
}

} // namespace

const std::vector<StartupScenario>& startupScenarios() {
    static const std::vector<StartupScenario> scenarios = makeScenarios();
    return scenarios;
}

const StartupScenario* findStartupScenario(const std::string& name) {
    for (const auto& scenario : startupScenarios())
        if (scenario.name == name) return &scenario;
    return nullptr;
}

std::string startupScenarioHelp() {
    std::string help;
    for (const auto& scenario : startupScenarios()) {
        help += "  " + scenario.name;
        help += std::string(scenario.name.size() < 25 ? 25 - scenario.name.size() : 1, ' ');
        help += scenario.summary + "\n";
    }
    return help;
}

} // namespace station
