// The site service: what one broker station tells the app about itself.
#include "station/sites/SiteService.h"

#include "station/Routes.h"

namespace station {

namespace {

struct Site {
    const Station* station; // the station serving the route, so it outlives it
    SiteProfile profile;
};

HttpResponse siteStatus(const Site& site, const HttpRequest&) {
    const SiteProfile& profile = site.profile;
    platform::ValueArray modules;
    for (int t : profile.siteTypes) modules.emplace_back(std::to_string(t));
    auto body = platform::Value::dictionary({
        {"stationWeight", std::to_string(profile.weight)},
        {"stationLoad", std::to_string(profile.load)},
        {"stationIp", site.station->host()},
        {"stationPort", std::to_string(site.station->port())},
        {"stationName", profile.name},
        {"stationHttpsPort", std::to_string(site.station->httpsPort())},
        {"modulelist", platform::Value(std::move(modules))},
        {"carrieroperator", profile.carrier},
    });
    return HttpResponse::json(body).header("X-NUV-UA-ISP", profile.clientCarrier);
}

constexpr ServiceRoute<Site> kSiteRoutes[] = {
    {"GET", "/api/system/sitestatus/{host}/{appId}", siteStatus},
};

} // namespace

void installSiteStatus(Station& station, const SiteProfile& profile) {
    installRoutes(station, std::make_shared<const Site>(Site{&station, profile}), kSiteRoutes);
}

} // namespace station
