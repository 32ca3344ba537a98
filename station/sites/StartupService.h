#pragma once

#include "station/sites/SiteProfile.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace station {

class SampleMarket;
class Station;

// One station as the init login lists it: where it runs (its real ports) and what it serves.
struct ListedStation {
    std::string host;
    uint16_t port = 0;
    uint16_t httpsPort = 0;
    SiteProfile profile;
};

// An app upgrade offer ("upgradeInfo") the station makes; "upgradeMode" is the app's forced ("1") or optional
// ("0") upgrade.
struct AppOffer {
    std::string version = "1.0.0";
    std::string upgradeMode = "0";
    std::string upgradeCategory = "0";
    std::string downloadAddr = "https://apps.example.invalid/app";
    std::string upgradeMsg = "修复已知问题";
};

// The H5 trade package offer ("h5UpgradePatch").
struct H5Offer {
    std::string versionNum = "1.0.0";
    std::string fileName = "trade.zip";
    std::string fileSize = "0";
    std::string downloadAddr; // empty: the station's own https base
    std::string upgradeCategory = "0";
    std::string publishStatus = "1";
    std::string pushCategory = "0";
    std::string upgradeMsg = "交易页面更新";
};

// What the init login answers: "GET /api/system/init/{softType}/{appId}", over https only. The reply headers
// "user_lvl" and "nuv_auth_type", and a body with the stations of the running group, station-choice parameters,
// five default stocks of the sample market, notices and an activity, a release and a beta app offer for the
// asked soft type and one for another, an H5 offer, adverts in all three forms, branches, the named server
// parameters (with a message-centre secret made anew for each service) and the watch-list's top advert. Dates
// count from `today` (the station clock's day when unset).
struct StartupOptions {
    std::string userLevel = "1";
    std::string authType = "0";                     // "1": the user must register first
    std::optional<std::tuple<int, int, int>> today; // year, month, day
    std::string stationCount = "3";
    std::string stationLoadRange = "0,80";
    std::string speedLoadRate = "0.5";
    AppOffer release;
    AppOffer beta;
    H5Offer h5;
    std::string otherSoftType = "2"; // the soft type of the offer meant for another app
};

// Installs the init login on the station; `stations` is asked at every request, so it sees the group's real
// ports once it runs.
void installStartupService(Station& station, std::shared_ptr<const SampleMarket> market, StartupOptions options,
                           std::function<std::vector<ListedStation>()> stations);

} // namespace station
