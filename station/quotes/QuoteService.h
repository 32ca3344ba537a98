#pragma once

#include <memory>

namespace station {

class Station;
class SampleMarket;

// Serves the protobuf quote endpoints below "/api/quote/" from the sample market.
void installQuoteService(Station& station, std::shared_ptr<const SampleMarket> market);

} // namespace station
