#include "station/Endpoints.h"

#include "station/quotes/QuoteService.h"
#include "station/quotes/SampleMarket.h"
#include "station/sites/SiteProfile.h"

namespace station {

void installEndpoints(Station& station) {
    uint64_t seed = station.options().seed;
    // What a person or a script checks first: the station answers and with which sample data.
    station.route("GET", "/station/status", [seed](const HttpRequest&) {
        return HttpResponse::json(platform::Value::dictionary({{"station", "development"}, {"seed", seed}}));
    });
    installQuoteService(station, std::make_shared<SampleMarket>(seed));
    // One station serving every site type; a StationGroup gives other profiles.
    installSiteStatus(station, SiteProfile{});
}

} // namespace station
