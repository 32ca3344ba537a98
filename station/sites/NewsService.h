#pragma once

#include <memory>

namespace station {

class SampleMarket;
class Station;

// The news service: GET "/api/news20/list" (a column's pages of 20 by "req_sinceId"; "req_stockCode" gives one
// stock's items), POST "/api/news20/select" (the watch-list news of "code-market" pairs joined by "_"), GET
// "/api/news20/detail/" (one article), GET "/api/news20/detail" (the investment calendar), GET "/api/news20/topic",
// GET "/api/news20pdf/{name}" (a two-page PDF; "notice.pdf" answers an HTML page) and GET "/api/news20img/{name}"
// (a PNG drawn from the name). Ids are twelve digits growing with the publication time.
void installNewsService(Station& station, std::shared_ptr<const SampleMarket> market);

} // namespace station
