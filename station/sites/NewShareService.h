#pragma once

#include <memory>

namespace station {

class SampleMarket;
class Station;

// The new shares of the sample market as the news station serves them, by POST (the app's news calls):
// - "/api/news/ipo/ipo.json" (also GET): "code", "message" and the shares open for subscription today and in the
//   coming days under "stock";
// - "/api/news20/list" with "req_funType" X1 (open today), X2 (listed), X3 (awaiting listing) or X4 (upcoming),
//   pages of "req_count" by "req_sinceId" (0 the first page): "time" and the rows under "news";
// - "/api/news20/detail" with the row's "id" and its type: one share's subscription detail, 404 for another id.
// The GET forms of the news20 paths stay the news service's.
void installNewShareService(Station& station, std::shared_ptr<const SampleMarket> market);

} // namespace station
