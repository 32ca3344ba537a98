#pragma once

#include "station/sites/SiteProfile.h"
#include "station/sites/UpgradeService.h"

#include "station/sites/BrokerIdentity.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <string>
#include <vector>

namespace station {

// The service hotline the init login hands the app; the Me tab's hotline row carries the same number.
inline constexpr const char* kServiceHotline = broker::kHotline;

class SampleMarket;
class Station;

// One station as the init login lists it: where it runs (its real ports) and what it serves.
struct ListedStation {
    std::string host;
    uint16_t port = 0;
    uint16_t httpsPort = 0;
    SiteProfile profile;
};

// What the init login answers: "GET /api/system/init/{softType}/{appId}", over https only. The reply headers
// "user_lvl" and "nuv_auth_type", and a body with the stations of the running group, station-choice parameters,
// five default stocks of the sample market, notices and an activity, the upgrade service's app records for the
// asked soft type and another and its H5 package records, adverts in all three forms, branches, the named server
// parameters (with a message-centre secret made anew for each service) and the watch-list's top advert. Dates
// count from `today` (the station clock's day when unset).
struct StartupOptions {
    std::string userLevel = "1";
    std::string authType = "0";                     // "1": the user must register first
    std::optional<std::tuple<int, int, int>> today; // year, month, day
    std::string stationCount = "3";
    std::string stationLoadRange = "0,80";
    std::string speedLoadRate = "0.5";
    // The offers of "upgradeInfo", "versionNum" and "h5UpgradePatch"; the stations of a group serve the packages of
    // the same options.
    UpgradeOptions upgrade;
};

// Installs the init login on the station; `stations` is asked at every request, so it sees the group's real
// ports once it runs.
void installStartupService(Station& station, std::shared_ptr<const SampleMarket> market, StartupOptions options,
                           std::function<std::vector<ListedStation>()> stations);

} // namespace station
