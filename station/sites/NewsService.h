#pragma once

#include <memory>

namespace station {

class SampleMarket;
class Station;

// The news service: GET "/api/news20/list" (pages of 20 by "req_sinceId"), POST "/api/news20/select" (a JSON
// body naming the watch-list codes), GET "/api/news20/detail/" (one article), GET "/api/news20/detail" (the
// investment calendar), GET "/api/news20/topic" and GET "/api/news20/pdf/{name}" (a PDF file).
void installNewsService(Station& station, std::shared_ptr<const SampleMarket> market);

} // namespace station
