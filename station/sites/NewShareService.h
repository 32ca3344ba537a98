#pragma once

#include <memory>
#include <string>
#include <vector>

namespace station {

class SampleMarket;
class Station;
struct Security;

// One new share of the sample market: its stock, the state of its issue and its subscription day.
struct NewShare {
    const Security* security = nullptr;
    std::string state;    // "1" open today, "2" listed, "3" awaiting listing, "4" upcoming
    int subscribeDay = 0; // days from today
    bool undated = false; // the lists leave its subscription date out
};

// Listed shares in the new-share lists.
constexpr int kListedShares = 45;

// The new-share list every service shows, and what one subscribes with.
std::vector<NewShare> newShares(const SampleMarket& market);
double newShareIssuePrice(const Security& s);
std::string newShareSubscriptionCode(const Security& s);

// The new shares of the sample market as the news station serves them, by POST (the app's news calls):
// - "/api/news/ipo/ipo.json" (also GET): "code", "message" and the shares open for subscription today and in the
//   coming days under "stock";
// - "/api/news20/list" with "req_funType" X1 (open today), X2 (listed), X3 (awaiting listing) or X4 (upcoming),
//   pages of "req_count" by "req_sinceId" (0 the first page): "time" and the rows under "news";
// - "/api/news20/detail" with the row's "id" and its type: one share's subscription detail, 404 for another id.
// The GET forms of the news20 paths stay the news service's.
struct NewShareServiceOptions {
    // How the IPO file's "code" comes: the text "0", the number 0, or the failure "1" with its "message".
    enum class IpoCode { Text, Number, Failure };
    IpoCode ipoCode = IpoCode::Text;
};
// Installing again (a test changing the options) replaces the routes.
void installNewShareService(Station& station, std::shared_ptr<const SampleMarket> market,
                            NewShareServiceOptions options = {});

} // namespace station
