#pragma once

#include <cstdint>
#include <memory>

namespace station {

class Station;
class SampleMarket;

// Serves the six protobuf quote endpoints below "/api/quote/" from the sample market.
void installQuoteService(Station& station, std::shared_ptr<const SampleMarket> market);

// The packed 32-bit quote word: unit in bits 0-1, decimals in bits 2-3, signed mantissa above.
int32_t quoteWord(double value, int unit, int digits);
// The unit a plain value is sent in: 2 above 10^8, 1 above 10^5, else 0.
int quoteUnitFor(double value);

} // namespace station
