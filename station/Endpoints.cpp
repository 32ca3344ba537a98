#include "station/Endpoints.h"

#include "station/Routes.h"
#include "station/quotes/BinaryQuoteService.h"
#include "station/quotes/QuoteQueryService.h"
#include "station/quotes/QuoteService.h"
#include "station/quotes/SampleMarket.h"
#include "station/sites/AccountService.h"
#include "station/sites/BranchService.h"
#include "station/sites/ConfigService.h"
#include "station/sites/FavorService.h"
#include "station/sites/FeedbackService.h"
#include "station/sites/GaoFeedService.h"
#include "station/sites/H5PagesService.h"
#include "station/sites/MessageService.h"
#include "station/sites/NewShareService.h"
#include "station/sites/NewsFileService.h"
#include "station/sites/NewsService.h"
#include "station/sites/PalmHallService.h"
#include "station/sites/PushService.h"
#include "station/sites/ScreenPages.h"
#include "station/sites/SiteService.h"
#include "station/sites/StartupService.h"
#include "station/sites/TradeService.h"
#include "station/sites/UpgradeService.h"
#include "station/sites/WeChatApiService.h"

namespace station {

namespace {

// What the status endpoint reads: the station itself, which owns the route and so outlives it.
struct StationState {
    const Station* station;
};

// What a person or a script checks first: the station answers, with which sample data, and where its HTTPS side
// listens (0 without TLS), so that a client given only the HTTP address can reach both.
HttpResponse stationStatus(const StationState& state, const HttpRequest&) {
    const Station& station = *state.station;
    return HttpResponse::json(platform::Value::dictionary(
        {{"station", "development"}, {"seed", station.options().seed}, {"httpsPort", int64_t(station.httpsPort())}}));
}

// The station's own endpoints, beside the services'.
constexpr ServiceRoute<StationState> kStationRoutes[] = {
    {"GET", "/station/status", stationStatus},
};

} // namespace

void installEndpoints(Station& station) {
    installRoutes(station, std::make_shared<const StationState>(StationState{&station}), kStationRoutes);
    auto market = std::make_shared<SampleMarket>(station.options().seed);
    installQuoteService(station, market);
    installBinaryQuoteService(station, market, station.options().binaryReplies);
    installQuoteQueryService(station, market);
    installNewsService(station, market);
    installGaoFeedService(station, market);
    installNewsFileService(station, market);
    installNewShareService(station, market);
    installTradeService(station, market);
    installMessageService(station, market);
    installPushService(station, market);
    installConfigService(station);
    installFavorService(station);
    installFeedbackService(station);
    installAccountService(station, station.options().seed);
    installBranchService(station);
    installUpgradeService(station);
    installWeChatApiService(station, station.options().seed);
    installH5PagesService(station);
    installPalmHallService(station);
    installScreenPages(station);
    // One station serving every site type; a StationGroup gives other profiles, and lists its stations in the
    // init login.
    installSiteStatus(station, SiteProfile{});
    installStartupService(station, market, StartupOptions{}, [&station] {
        return std::vector<ListedStation>{{station.host(), station.port(), station.httpsPort(), SiteProfile{}}};
    });
}

} // namespace station
