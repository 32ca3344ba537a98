#pragma once

#include <memory>

namespace station {

class SampleMarket;
class Station;

// The news station's JSON files, asked for by POST (as the app does) or GET:
// - "/api/news/f10/<prefix><code>.json", the F10 file of every stock of the sample market for the prefixes
//   gsgk-, zygc-, fhsp-, gbqk-, gdyj-, jjcg-, cwxx- (an object or lists under "news") and the statements lrb-,
//   zcfzb-, xjll- (coded items under "news"); another name answers 404;
// - "/api/news/ipo/ipo.json", the new shares of the market: "code", "message" and the list "stock", the first two
//   issued today.
void installNewsFileService(Station& station, std::shared_ptr<const SampleMarket> market);

} // namespace station
