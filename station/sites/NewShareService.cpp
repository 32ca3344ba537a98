// New shares: two dozen stocks of the two exchanges, each in one of the four states of a new issue, with
// subscription, winning-number and listing dates around today.
#include "station/sites/NewShareService.h"
#include "station/sites/JsonCall.h"

#include "platform/core/Clock.h"
#include "station/Routes.h"
#include "station/quotes/SampleMarket.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

namespace station {

namespace {

using platform::Value;

struct Shares {
    std::shared_ptr<const SampleMarket> market;
    std::vector<NewShare> shares;
    NewShareServiceOptions options;
};

std::string fixed(double value, int decimals = 2) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// The local date a number of days from today, "yyyyMMdd".
std::string dateText(int days) {
    auto c = platform::Calendar::components(platform::Clock::now().addingSeconds(days * 86400.0),
                                            platform::Clock::localTimeZone());
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", c.year, c.month, c.day);
    return text;
}

double issuePrice(const Security& s) { return newShareIssuePrice(s); }
double issueShares(const Security& s) { return s.totalShares * 0.25; }
std::string subscriptionCode(const Security& s) { return newShareSubscriptionCode(s); }
std::string shareId(const NewShare& n) { return "XG" + std::to_string(n.security->index); }

// What the list rows and the detail share.
Value common(const SampleMarket& market, const NewShare& n) {
    const Security& s = *n.security;
    const bool listed = n.state == "2";
    const double change = listed ? (market.quoteNow(s).last - issuePrice(s)) / issuePrice(s) * 100 : 0;
    Value row = Value::dictionary({
        {"fxjg", fixed(issuePrice(s))},
        {"fxrq", dateText(n.subscribeDay)},
        {"gpdm", s.code},
        {"gpmc", s.name},
        {"jysdm", s.marketId == 1 ? "1" : "2"},
        {"sgdm", subscriptionCode(s)},
        {"sgdw", "500"},
        {"ssrq", n.state == "2" ? dateText(n.subscribeDay + 10) : ""},
        {"xgzt", n.state},
        {"wszql", n.subscribeDay < 0 ? fixed(0.02 + double(s.index % 5) / 100, 4) : ""},
        {"zqrq", dateText(n.subscribeDay + 2)},
        {"sssrzdf", listed ? "44.00" : ""},
        {"sszjzdf", listed ? fixed(change) : ""},
        {"jksl", dateText(n.subscribeDay + 2)},
    });
    if (!n.undated) row.set("sgrq", dateText(n.subscribeDay));
    return row;
}

Value listRow(const SampleMarket& market, const NewShare& n) {
    const Security& s = *n.security;
    Value row = common(market, n);
    row.set("dgjg", n.state == "2" ? fixed(market.quoteNow(s).last) : "");
    row.set("fxzl", fixed(issueShares(s), 0));
    row.set("newsId", shareId(n));
    row.set("sgsx", fixed(issueShares(s) * 0.001, 0));
    row.set("syl", fixed(18 + double(s.index % 5)));
    return row;
}

Value detail(const SampleMarket& market, const NewShare& n) {
    const Security& s = *n.security;
    const Sector* sector = market.sector(s.industry);
    const double ceiling = issueShares(s) * 0.001;
    Value d = common(market, n);
    d.set("dgsgsz", fixed(ceiling / 500 * 5000, 0));
    d.set("dqjg", n.state == "2" ? fixed(market.quoteNow(s).last) : "");
    d.set("fxlx", "网上定价发行");
    d.set("fxzl", fixed(issueShares(s) / 1e4, 0) + "万股");
    d.set("gsjj", s.name + "股份有限公司主要从事" + (sector ? sector->name : std::string("综合")) + "相关业务。");
    d.set("id", shareId(n));
    d.set("sgjg", fixed(issuePrice(s)));
    d.set("sgsx", fixed(ceiling, 0));
    d.set("sgxx", "500");
    d.set("sgzjsx", fixed(ceiling * issuePrice(s), 0));
    d.set("sshy", sector ? sector->name : "综合");
    d.set("syl", fixed(18 + double(s.index % 5)));
    d.set("wsfxsl", fixed(issueShares(s) * 0.4, 0));
    d.set("zqqk", n.subscribeDay < -1 ? "末\"四\"位数：" + std::to_string(1000 + s.index % 9000) +
                                            "\r\n末\"五\"位数：" + std::to_string(10000 + s.index % 90000)
                                      : "");
    return d;
}

// Shares open today and in the coming days, as the IPO file lists them.
HttpResponse ipoFile(const Shares& shares, const HttpRequest&) {
    Value stock = Value::array();
    for (const auto& n : shares.shares) {
        if (n.subscribeDay < 0) continue;
        const Security& s = *n.security;
        stock.push(Value::dictionary({{"jysdm", std::to_string(s.marketId)},
                                      {"zqdm", s.code},
                                      {"zqmc", s.name},
                                      {"sgdm", subscriptionCode(s)},
                                      {"fxrq", dateText(n.subscribeDay)},
                                      {"zfxsl", fixed(issueShares(s), 0)},
                                      {"fxjg", fixed(issuePrice(s))},
                                      {"sgxe", fixed(issueShares(s) * 0.001, 0)},
                                      {"zqgbrq", dateText(n.subscribeDay + 2)},
                                      {"wsfxsl", fixed(issueShares(s) * 0.4, 0)},
                                      {"fxsyl", fixed(18 + double(s.index % 5))},
                                      {"zjjdrq", dateText(n.subscribeDay + 3)}}));
    }
    switch (shares.options.ipoCode) {
    case NewShareServiceOptions::IpoCode::Failure:
        return HttpResponse::json(Value::dictionary({{"code", "1"}, {"message", "新股数据维护中"}}));
    case NewShareServiceOptions::IpoCode::Number:
        return HttpResponse::json(Value::dictionary({{"code", int64_t(0)}, {"message", "成功"}, {"stock", stock}}));
    case NewShareServiceOptions::IpoCode::Text: break;
    }
    return HttpResponse::json(Value::dictionary({{"code", "0"}, {"message", "成功"}, {"stock", stock}}));
}

HttpResponse shareList(const Shares& shares, const HttpRequest& request) {
    auto query = request.queryItems();
    const std::string type = query["req_funType"];
    const int page = std::max(0, jsoncall::wholeNumber(query["req_sinceId"], 0));
    const int count = std::clamp(jsoncall::wholeNumber(query["req_count"], 20), 1, 50);
    Value rows = Value::array();
    int matched = 0;
    for (const auto& n : shares.shares) {
        if (type != "X" + n.state) continue;
        if (matched++ / count == page) rows.push(listRow(*shares.market, n));
    }
    return HttpResponse::json(Value::dictionary({{"time", jsoncall::clockText()}, {"news", rows}}));
}

HttpResponse shareDetail(const Shares& shares, const HttpRequest& request) {
    auto query = request.queryItems();
    for (const auto& n : shares.shares) {
        if (shareId(n) == query["id"] && query["type"] == "X" + n.state)
            return HttpResponse::json(detail(*shares.market, n));
    }
    return HttpResponse::json(Value::dictionary({{"errCode", "2"}, {"errMsg", "新股不存在"}}), 404);
}

constexpr ServiceRoute<Shares> kShareRoutes[] = {
    {"*", "/api/news/ipo/ipo.json", ipoFile},
    {"POST", "/api/news20/list", shareList},
    {"POST", "/api/news20/detail", shareDetail},
};

} // namespace

std::vector<NewShare> newShares(const SampleMarket& market) {
    std::vector<NewShare> shares;
    static const char* states[] = {"1", "4", "3", "2"};
    int perState[4] = {};
    auto candidate = [](const Security& s, int residue) {
        return (s.marketId == 1 || s.marketId == 2) && s.codeType == 1 && s.index % 31 == size_t(residue);
    };
    for (const auto& s : market.securities()) {
        if (shares.size() == 24) break;
        if (!candidate(s, 7)) continue;
        const size_t k = shares.size() % 4;
        const int nth = perState[k]++;
        // Open today; upcoming from tomorrow, two of them on one day; awaiting listing after last week's
        // subscription; listed later.
        const int day = k == 0 ? 0 : k == 1 ? 1 + nth - (nth >= 2) : k == 2 ? -5 - nth : -20 - 3 * nth;
        shares.push_back({&s, states[k], day});
    }
    // The last upcoming share has no subscription date yet.
    for (auto it = shares.rbegin(); it != shares.rend(); ++it)
        if (it->state == "4") {
            it->undated = true;
            break;
        }
    // Enough listed shares for the listed list to run over two full pages of twenty into a third.
    for (int residue = 8; residue < 31 && perState[3] < kListedShares; ++residue)
        for (const auto& s : market.securities()) {
            if (perState[3] == kListedShares) break;
            if (candidate(s, residue)) shares.push_back({&s, "2", -20 - 3 * perState[3]++});
        }
    return shares;
}

double newShareIssuePrice(const Security& s) { return s.basePrice * 0.4; }

std::string newShareSubscriptionCode(const Security& s) {
    return (s.marketId == 2 ? "78" : "") + s.code.substr(s.marketId == 2 ? 2 : 0);
}

void installNewShareService(Station& station, std::shared_ptr<const SampleMarket> market,
                            NewShareServiceOptions options) {
    auto shares = std::make_shared<Shares>();
    shares->options = options;
    shares->shares = newShares(*market);
    shares->market = std::move(market);
    installRoutes(station, std::shared_ptr<const Shares>(shares), kShareRoutes);
}

} // namespace station
