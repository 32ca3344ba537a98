#pragma once

#include <memory>

namespace station {

class Station;
class SampleMarket;

// Serves the smaller JSON quote queries below "/api/quote/": the connect quotas, the option underlyings and
// T-quotes, the sub-new shares and the stock-code cloud query, from the sample market.
void installQuoteQueryService(Station& station, std::shared_ptr<const SampleMarket> market);

} // namespace station
