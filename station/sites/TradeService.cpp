// The trade service of the sample trade pages: two accounts, their holdings at the sample market's quotes, orders,
// new-share subscriptions, an OTC product and the tickets of outside portals.
#include "station/sites/TradeService.h"

#include "platform/core/Value.h"
#include "station/Routes.h"
#include "station/quotes/SampleMarket.h"
#include "station/sites/JsonCall.h"
#include "station/sites/NewShareService.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

namespace station {

namespace {

using platform::Value;

struct Order {
    std::string account, code, name, side;
    double price = 0;
    int64_t quantity = 0;
    std::string time;
};

struct Trade {
    const Station* station;
    std::shared_ptr<const SampleMarket> market;
    // Sessions and orders change while the station serves: handlers may run on several connections at once.
    mutable std::mutex mutex;
    mutable std::map<std::string, const TradeAccount*> sessions; // token → account
    mutable std::vector<Order> orders;
};

constexpr const TradeAccount* kAccounts[] = {&kOrdinaryTradeAccount, &kMarginTradeAccount};

std::string fixed(double value, int decimals) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Every answer may be read by a page loaded from a file, whose origin is "null".
HttpResponse allowPages(HttpResponse response) {
    return std::move(response.header("Access-Control-Allow-Origin", "*")
                         .header("Access-Control-Allow-Methods", "POST, GET, OPTIONS")
                         .header("Access-Control-Allow-Headers", "Content-Type")
                         .header("Access-Control-Max-Age", "600"));
}

HttpResponse answer(const std::string& code, const std::string& message, Value extra = Value::dictionary()) {
    return allowPages(jsoncall::answer(code, message, std::move(extra)));
}

HttpResponse preflight(const Trade&, const HttpRequest&) { return allowPages(HttpResponse::empty(204)); }

const TradeAccount* sessionAccount(const Trade& t, const Value& body) {
    std::lock_guard lock(t.mutex);
    auto found = t.sessions.find(body["token"].asString());
    return found == t.sessions.end() ? nullptr : found->second;
}

// The A shares an account holds: three for the ordinary account, two others for the margin one.
struct Position {
    const Security* security;
    int64_t quantity;
};

std::vector<Position> positions(const Trade& t, const TradeAccount& account) {
    std::vector<const Security*> shares;
    for (const auto& s : t.market->securities())
        if (s.codeType == 1 && (s.marketId == 1 || s.marketId == 2) && !s.suspended && s.mark.empty())
            if (t.market->find(s.marketId, s.code) == &s) shares.push_back(&s);
    const bool margin = std::string(account.kind) == "rzrq";
    const size_t first = margin ? 3 : 0, count = margin ? 2 : 3;
    static const int64_t quantities[] = {1000, 500, 2000, 300, 800};
    std::vector<Position> list;
    for (size_t i = first; i < first + count && i < shares.size(); ++i) list.push_back({shares[i], quantities[i]});
    return list;
}

// The cost an account paid: a little under the security's base price, the same every day.
double costPrice(const Security& s) { return SampleMarket::onTick(s, s.basePrice * 0.95); }

const Security* findShare(const SampleMarket& market, const std::string& code) {
    for (int marketId : {2, 1})
        if (const Security* s = market.find(marketId, code)) return s;
    return nullptr;
}

HttpResponse secureOnly() {
    return allowPages(HttpResponse::json(Value::dictionary({{"errCode", "403"}, {"errMsg", "https only"}}), 403));
}

HttpResponse notLoggedIn() { return answer("-2", "请重新登录"); }

HttpResponse login(const Trade& t, const HttpRequest& request) {
    if (!request.secure) return secureOnly();
    const Value body = jsoncall::body(request);
    const std::string account = body["account"].asString();
    for (const TradeAccount* known : kAccounts) {
        if (account != known->account) continue;
        if (body["password"].asString() != known->password) break;
        const std::string token = jsoncall::randomHex(16);
        {
            std::lock_guard lock(t.mutex);
            t.sessions[token] = known;
        }
        return answer("0", "登录成功",
                      Value::dictionary({{"token", token},
                                         {"account", known->account},
                                         {"name", known->name},
                                         {"yybdm", known->yybdm},
                                         {"kind", known->kind}}));
    }
    return answer("-1", "资金账号或密码错误");
}

HttpResponse logout(const Trade& t, const HttpRequest& request) {
    if (!request.secure) return secureOnly();
    std::lock_guard lock(t.mutex);
    t.sessions.erase(jsoncall::body(request)["token"].asString());
    return answer("0", "已退出");
}

// The cash an account keeps beside its holdings: a fixed sum per account, so the asset summary is the same every day.
double funds(const TradeAccount& account) { return std::string(account.kind) == "rzrq" ? 80000.0 : 125000.0; }

HttpResponse holdings(const Trade& t, const HttpRequest& request) {
    if (!request.secure) return secureOnly();
    const TradeAccount* account = sessionAccount(t, jsoncall::body(request));
    if (!account) return notLoggedIn();
    Value list = Value::array();
    double totalValue = 0, totalProfit = 0;
    for (const auto& [s, quantity] : positions(t, *account)) {
        const double last = t.market->quoteNow(*s).last;
        const double cost = costPrice(*s);
        const double value = last * double(quantity);
        const double profit = (last - cost) * double(quantity);
        totalValue += value;
        totalProfit += profit;
        list.push(Value::dictionary({{"code", s->code},
                                     {"name", s->name},
                                     {"marketId", std::to_string(s->marketId)},
                                     {"quantity", std::to_string(quantity)},
                                     {"cost", fixed(cost, s->digits)},
                                     {"price", fixed(last, s->digits)},
                                     {"value", fixed(value, 2)},
                                     {"profit", fixed(profit, 2)}}));
    }
    return answer("0", "成功",
                  Value::dictionary({{"positions", list},
                                     {"totalValue", fixed(totalValue, 2)},
                                     {"totalProfit", fixed(totalProfit, 2)},
                                     {"funds", fixed(funds(*account), 2)}}));
}

// The number a page sent, as text or as a number; NaN for anything else.
double number(const Value& value) {
    if (value.isNumber()) return value.asReal();
    const std::string text = value.asString();
    if (text.empty()) return std::nan("");
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() ? parsed : std::nan("");
}

HttpResponse order(const Trade& t, const HttpRequest& request) {
    if (!request.secure) return secureOnly();
    const Value body = jsoncall::body(request);
    const TradeAccount* account = sessionAccount(t, body);
    if (!account) return notLoggedIn();
    const Security* s = findShare(*t.market, body["code"].asString());
    if (!s) return answer("-3", "证券代码不存在");
    const std::string side = body["side"].asString();
    if (side != "buy" && side != "sell") return answer("-3", "买卖方向错误");
    const double price = number(body["price"]);
    const double quantity = number(body["quantity"]);
    const Quote quote = t.market->quoteNow(*s);
    if (quote.suspended) return answer("-4", "该证券今日停牌");
    const double low = SampleMarket::limitPrice(*s, quote.preClose, -1);
    const double high = SampleMarket::limitPrice(*s, quote.preClose, 1);
    const double tolerance = 1e-6;
    if (!(price > 0) || price < low - tolerance || (high > 0 && price > high + tolerance))
        return answer("-4", "委托价格超出涨跌停范围（" + fixed(low, s->digits) + "～" + fixed(high, s->digits) + "）");
    if (!(quantity > 0) || std::floor(quantity) != quantity || std::fmod(quantity, kTradeLot) != 0)
        return answer("-5", "委托数量须为100股的整数倍");
    Order recorded{account->account, s->code, s->name, side, price, int64_t(quantity), jsoncall::clockText()};
    size_t number = 0;
    {
        std::lock_guard lock(t.mutex);
        t.orders.push_back(recorded);
        number = t.orders.size();
    }
    return answer("0", "委托已提交", Value::dictionary({{"entrustNo", std::to_string(number)}, {"name", s->name}}));
}

HttpResponse orders(const Trade& t, const HttpRequest& request) {
    if (!request.secure) return secureOnly();
    const TradeAccount* account = sessionAccount(t, jsoncall::body(request));
    if (!account) return notLoggedIn();
    Value list = Value::array();
    std::lock_guard lock(t.mutex);
    for (size_t i = 0; i < t.orders.size(); ++i) {
        const Order& o = t.orders[i];
        if (o.account != account->account) continue;
        list.push(Value::dictionary({{"entrustNo", std::to_string(i + 1)},
                                     {"code", o.code},
                                     {"name", o.name},
                                     {"side", o.side},
                                     {"price", fixed(o.price, 3)},
                                     {"quantity", std::to_string(o.quantity)},
                                     {"time", o.time}}));
    }
    return answer("0", "成功", Value::dictionary({{"orders", list}}));
}

constexpr double kSubscriptionUnit = 500;

// The most shares one account may subscribe: a thousandth of the issue, in whole units.
double subscriptionCeiling(const Security& s) {
    return std::floor(s.totalShares * 0.25 * 0.001 / kSubscriptionUnit) * kSubscriptionUnit;
}

HttpResponse newSharesOpen(const Trade& t, const HttpRequest& request) {
    if (!request.secure) return secureOnly();
    if (!sessionAccount(t, jsoncall::body(request))) return notLoggedIn();
    Value list = Value::array();
    for (const auto& share : newShares(*t.market)) {
        if (share.subscribeDay != 0) continue;
        const Security& s = *share.security;
        list.push(Value::dictionary({{"code", s.code},
                                     {"name", s.name},
                                     {"sgdm", newShareSubscriptionCode(s)},
                                     {"price", fixed(newShareIssuePrice(s), 2)},
                                     {"ceiling", fixed(subscriptionCeiling(s), 0)}}));
    }
    return answer("0", "成功", Value::dictionary({{"shares", list}}));
}

// A subscription of a share open today: whole subscription units up to the share's ceiling.
HttpResponse subscribe(const Trade& t, const HttpRequest& request) {
    if (!request.secure) return secureOnly();
    const Value body = jsoncall::body(request);
    const TradeAccount* account = sessionAccount(t, body);
    if (!account) return notLoggedIn();
    const std::string code = body["code"].asString();
    const double quantity = number(body["quantity"]);
    for (const auto& share : newShares(*t.market)) {
        const Security& s = *share.security;
        if (share.subscribeDay != 0 || newShareSubscriptionCode(s) != code) continue;
        if (!(quantity > 0) || std::fmod(quantity, kSubscriptionUnit) != 0 || quantity > subscriptionCeiling(s))
            return answer("-5", "申购数量须为500股的整数倍且不超过申购上限");
        std::lock_guard lock(t.mutex);
        t.orders.push_back({account->account, code, s.name, "subscribe", newShareIssuePrice(s), int64_t(quantity),
                            jsoncall::clockText()});
        return answer("0", "申购已提交", Value::dictionary({{"entrustNo", std::to_string(t.orders.size())}}));
    }
    return answer("-3", "该新股今日不可申购");
}

HttpResponse otcProduct(const Trade& t, const HttpRequest& request) {
    if (!request.secure) return secureOnly();
    if (!sessionAccount(t, jsoncall::body(request))) return notLoggedIn();
    return answer("0", "成功",
                  Value::dictionary({{"product", Value::dictionary({{"productCode", "OTC001"},
                                                                    {"productName", "稳健收益1号"},
                                                                    {"nav", "1.0235"},
                                                                    {"minAmount", "10000"},
                                                                    {"riskLevel", "R2"},
                                                                    {"term", "180天"}})}}));
}

// "2026-03-02 10:30:00" as "20260302103000": a ticket item travels in a page command, which splits at colons.
std::string digitsOf(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    return digits;
}

HttpResponse ticket(const Trade& t, const HttpRequest& request) {
    if (!request.secure) return secureOnly();
    const Value body = jsoncall::body(request);
    const TradeAccount* account = sessionAccount(t, body);
    if (!account) return notLoggedIn();
    const std::string key = body["functionKey"].asString();
    const std::string base = t.station->httpsBaseURL();
    // An address to open, the function code, five user-data texts, the ticket's time and the target.
    Value data = Value::array({tradePortalURL(base), key, account->account, account->name, account->yybdm,
                               jsoncall::randomHex(8), account->kind, digitsOf(jsoncall::clockText()),
                               tradePortalTargetURL(base, key)});
    return answer("0", "成功", Value::dictionary({{"data", data}}));
}

HttpResponse page(std::string html) { return HttpResponse::bytes(std::move(html), "text/html; charset=utf-8"); }

// What a portal receives: the eight texts of "setUserDataAndTargetUrl", on the page and in `portal.received`.
HttpResponse portalPage(const std::string& title) {
    return page(R"page(<!DOCTYPE html>
<html><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">
<title>)page" + title +
                R"page(</title>
<style>body{font-family:sans-serif;margin:16px}li{font-size:13px;word-break:break-all}</style>
<script>
var portal = { received: [] };
function setUserDataAndTargetUrl() {
  var items = Array.prototype.slice.call(arguments);
  portal.received.push(items);
  var list = document.getElementById("received");
  list.innerHTML = "";
  items.forEach(function (item) { var li = document.createElement("li"); li.textContent = item; list.appendChild(li); });
}
</script></head>
<body><h3>)page" +
                title + R"page(</h3><ol id="received"></ol></body></html>)page");
}

HttpResponse portalMain(const Trade&, const HttpRequest&) { return portalPage("业务门户"); }
HttpResponse portalTarget(const Trade&, const HttpRequest&) { return portalPage("业务页面"); }

constexpr ServiceRoute<Trade> kTradeRoutes[] = {
    {"OPTIONS", "/api/trade/*", preflight},
    {"POST", "/api/trade/login", login},
    {"POST", "/api/trade/logout", logout},
    {"POST", "/api/trade/holdings", holdings},
    {"POST", "/api/trade/order", order},
    {"POST", "/api/trade/orders", orders},
    {"POST", "/api/trade/newshares", newSharesOpen},
    {"POST", "/api/trade/subscribe", subscribe},
    {"POST", "/api/trade/otc", otcProduct},
    {"POST", "/api/trade/ticket", ticket},
    {"GET", "/h5/portal/main.html", portalMain},
    {"GET", "/h5/portal/target.html", portalTarget},
};

} // namespace

std::string tradePortalURL(const std::string& httpsBase) { return httpsBase + "h5/portal/main.html"; }

std::string tradePortalTargetURL(const std::string& httpsBase, const std::string& functionKey) {
    // Function keys are letters, digits and "_"; anything else a caller sent stays out of the address.
    std::string key;
    for (char c : functionKey)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') key += c;
    return httpsBase + "h5/portal/target.html?key=" + key;
}

void installTradeService(Station& station, std::shared_ptr<const SampleMarket> market) {
    auto state = std::make_shared<Trade>();
    state->station = &station;
    state->market = std::move(market);
    installRoutes(station, std::shared_ptr<const Trade>(state), kTradeRoutes);
}

} // namespace station
