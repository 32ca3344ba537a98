#pragma once

#include <memory>

namespace station {

class SampleMarket;
class Station;

// The news station's F10 files, asked for by POST (as the app does) or GET:
// "/api/news/f10/<prefix><code>.json" for every stock of the sample market and the prefixes gsgk-, zygc-, fhsp-,
// gbqk-, gdyj-, jjcg-, cwxx- (an object or lists under "news"), the statements lrb-, zcfzb-, xjll- (coded items
// under "news") and the capital flow zjlx- (the day's flow by order size, five days of main-force flow, the sectors);
// funds, bonds and B shares have gsgk- and gbqk- with empty lists; another name answers 404. The F10 answers allow
// every origin, since the F10 pages load from file URLs. The older news columns:
// "/api/news/<type>[-<code>][-<first>-<last>].json" and "/api/news/select/?start=&end=&code=<codes>" answer "type" and
// the items under "news" ("time", "title", "titleID"), "/api/news/content/<titleID>.json" one item with its "content",
// "source", "categoryCode", "categoryName" and "stockCode".
void installNewsFileService(Station& station, std::shared_ptr<const SampleMarket> market);

} // namespace station
