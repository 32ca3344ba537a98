#pragma once

#include <memory>
#include <string>

namespace station {

class SampleMarket;
class Station;

// The outside news feed, on the HTTPS side only: GET "/gtservice" with "actionId" "listDataAction" (a page of
// items by "page" and "rows") or "getDataAction" (one item by "id"), "servicehost" 30301 and the access token;
// another token answers HTTP 403.
inline constexpr const char* kGaoFeedToken = "e8f24a6c9b0d37e51f8ac2649db03e7f";
void installGaoFeedService(Station& station, std::shared_ptr<const SampleMarket> market,
                           std::string token = kGaoFeedToken);

} // namespace station
