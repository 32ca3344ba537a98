#pragma once

#include "station/sites/SiteProfile.h"
#include "station/sites/StartupService.h"

#include <functional>
#include <string>
#include <vector>

namespace station {

class StationGroup;

// A named start-up profile: two stations with their profiles, what their init login answers, and what happens
// to the running group (faults, a station stopped). `station --scenario NAME` runs one; tests start them with
// StationFixture::startScenario.
struct StartupScenario {
    std::string name;
    std::string summary;
    std::vector<SiteProfile> profiles;
    StartupOptions startup;
    std::function<void(StationGroup&)> apply; // after the group has started; may be empty
};

// Seconds after which the slow profile answers its speed test: past the app's speed-test time-out.
inline constexpr double kSlowSpeedTestSeconds = 20;

// Every profile, "default" first, then the bad and slow ones, then the upgrade service's (app upgrades, H5
// updates, broken packages).
const std::vector<StartupScenario>& startupScenarios();
// The profile of that name, or none.
const StartupScenario* findStartupScenario(const std::string& name);
// One line per profile: its name and summary.
std::string startupScenarioHelp();

} // namespace station
