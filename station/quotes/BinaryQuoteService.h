#pragma once

#include "station/sites/BinaryPacket.h"

#include <memory>

namespace station {

class Station;
class SampleMarket;

// Serves the older binary quote calls below "/api/quote/" (ranking, watch-list quotes, code list, sectors,
// time-sharing, K-lines and the connect quotas): a request packet in, a reply packet in the given form out,
// from the same sample market and the same protobuf answers as the quote service.
void installBinaryQuoteService(Station& station, std::shared_ptr<const SampleMarket> market,
                               packet::ReplyForm form = {});

} // namespace station
