#include "station/sites/SiteProfile.h"

#include "station/Station.h"

#include <algorithm>

namespace station {

bool SiteProfile::serves(int siteType) const {
    return std::find(siteTypes.begin(), siteTypes.end(), siteType) != siteTypes.end();
}

std::string SiteProfile::moduleText() const {
    std::string text;
    for (int t : siteTypes) text += (text.empty() ? "" : "_") + std::to_string(t);
    return text;
}

void installSiteStatus(Station& station, const SiteProfile& profile) {
    Station* self = &station;
    station.route("GET", "/api/system/sitestatus/{host}/{appId}", [self, profile](const HttpRequest&) {
        platform::ValueArray modules;
        for (int t : profile.siteTypes) modules.emplace_back(std::to_string(t));
        auto body = platform::Value::dictionary({
            {"stationWeight", std::to_string(profile.weight)},
            {"stationLoad", std::to_string(profile.load)},
            {"stationIp", self->host()},
            {"stationPort", std::to_string(self->port())},
            {"stationName", profile.name},
            {"stationHttpsPort", std::to_string(self->httpsPort())},
            {"modulelist", platform::Value(std::move(modules))},
            {"carrieroperator", profile.carrier},
        });
        return HttpResponse::json(body).header("X-NUV-UA-ISP", profile.clientCarrier);
    });
}

} // namespace station
