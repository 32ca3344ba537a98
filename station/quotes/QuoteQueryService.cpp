// The smaller quote queries answered in JSON. The connect quotas come as an empty request packet, the option
// queries as GETs, the sub-new shares and the cloud query as POSTs with their parameters in the query.
#include "station/quotes/QuoteQueryService.h"

#include "station/Routes.h"
#include "station/quotes/QuoteMessages.h"
#include "station/quotes/SampleMarket.h"
#include "station/sites/BinaryPacket.h"

#include "platform/core/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace station {

namespace {

struct QueryCall {
    const SampleMarket& market;
    const HttpRequest& request;
    int date = 0; // yyyymmdd
    int time = 0; // hhmmss
};

std::string text2(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

int64_t dayNumberOf(int yyyymmdd) {
    int y = yyyymmdd / 10000, m = yyyymmdd / 100 % 100, d = yyyymmdd % 100;
    y -= m <= 2;
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yoe = y - era * 400, doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy;
}

int dateOfDayNumber(int64_t z) {
    int64_t era = (z >= 0 ? z : z - 146096) / 146097, doe = z - era * 146097;
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365, doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153, d = doy - (153 * mp + 2) / 5 + 1, m = mp + (mp < 10 ? 3 : -9);
    return int((yoe + era * 400 + (m <= 2)) * 10000 + m * 100 + d);
}

std::string dashed(int yyyymmdd) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", yyyymmdd / 10000, yyyymmdd / 100 % 100, yyyymmdd % 100);
    return buf;
}

// ---- Handlers, one per endpoint.

// The connect trades on the days both Shanghai and Shenzhen and Hong Kong trade.
bool connectTrades(int yyyymmdd) {
    return SampleMarket::isTradingDay(1, yyyymmdd) && SampleMarket::isTradingDay(5, yyyymmdd);
}

// The connect's daily quota: 42 billion at the open, falling through Hong Kong's trading day. After the close, and on
// a day the connect does not trade, it stands as the last trading day's close left it.
HttpResponse trdses(const QueryCall& call) {
    if (!packet::read(call.request.body)) return HttpResponse::text("not a request packet", 400);
    const bool shenzhen = call.request.queryItems().count("market") && call.request.queryItems().at("market") == "sgt";
    const bool tradingDay = connectTrades(call.date);
    const TradingSessions& hongKong = TradingSessions::of(5);
    int date = call.date, hhmmss = call.time;
    if (!tradingDay) {
        do date = SampleMarket::previousTradingDay(1, date);
        while (!connectTrades(date));
    }
    if (!tradingDay || hhmmss >= hongKong.closingEnd * 100) hhmmss = hongKong.closingEnd * 100;
    const double used = double(hongKong.index(std::min(hhmmss / 100, hongKong.afternoonClose))) / hongKong.minutes();
    const double initial = 42e9;
    const double left = initial * (1.0 - 0.384 * used * (shenzhen ? 0.8 : 1.0));
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", hhmmss / 10000, hhmmss / 100 % 100, hhmmss % 100);
    return HttpResponse::json(platform::Value::dictionary({
        {"amountFlag", shenzhen ? "SGT" : "HGT"},
        {"initAmount", quoteWord(initial, 2, 2)},
        {"lastAmount", quoteWord(left, 2, 2)},
        {"mkStatus", tradingDay ? "0001" : "0000"},
        {"updateDate", dashed(date)},
        {"updateTime", time},
    }));
}

// The option underlyings: the two exchange-traded funds, each with four expiry months and the days left.
std::vector<const Security*> underlyings(const SampleMarket& market) {
    std::vector<const Security*> out;
    for (const char* code : {"510050", "510300"})
        if (const Security* s = market.find(2, code)) out.push_back(s);
    return out;
}

// The fourth Wednesday of the month and the three months after it, from the month of `date`.
std::vector<int> expiries(int date) {
    std::vector<int> out;
    int y = date / 10000, m = date / 100 % 100;
    while (out.size() < 4) {
        int64_t first = dayNumberOf(y * 10000 + m * 100 + 1);
        int weekday = int((first + 3) % 7); // 0 Sunday
        int64_t day = first + (3 - weekday + 7) % 7 + 21;
        if (dateOfDayNumber(day) >= date) out.push_back(dateOfDayNumber(day));
        if (++m > 12) {
            m = 1;
            ++y;
        }
    }
    return out;
}

platform::Value underlyingQuote(const QueryCall& call, const Security& s) {
    Quote q = call.market.quote(s, call.date, call.time);
    return platform::Value::dictionary({
        {"stock_code", s.code},
        {"stock_market", std::to_string(s.marketId)},
        {"stock_name", s.name},
        {"cur_price", text2(q.last)},
        {"change_percent", text2(q.changePercent)},
        {"change_value", text2(q.change)},
    });
}

HttpResponse optionUnderlyings(const QueryCall& call) {
    platform::Value list = platform::Value::array();
    for (const Security* s : underlyings(call.market)) {
        platform::Value item = underlyingQuote(call, *s);
        platform::Value dates = platform::Value::array();
        for (int expiry : expiries(call.date)) {
            dates.push(platform::Value::dictionary({
                {"ExpireDate", std::to_string(expiry / 100)},
                {"SurplusDays", std::to_string(dayNumberOf(expiry) - dayNumberOf(call.date))},
            }));
        }
        item.set("date_list", dates);
        list.push(item);
    }
    return HttpResponse::json(list);
}

// The T-quote of an underlying: the underlying, then per expiry the strike rows of calls and puts. The query
// pieces are read as "name=value" items or, bare, in the order market, code, expiry; a strike row far from the
// money has no put quote yet (JSON null).
HttpResponse optionTQuote(const QueryCall& call) {
    std::vector<std::string> bare;
    std::map<std::string, std::string> named;
    for (const auto& piece : platform::text::components(call.request.query, "&")) {
        std::string decoded = percentDecode(piece);
        if (auto eq = decoded.find('='); eq != std::string::npos)
            named[decoded.substr(0, eq)] = decoded.substr(eq + 1);
        else if (!decoded.empty())
            bare.push_back(decoded);
    }
    auto piece = [&](const char* name, size_t at) {
        if (named.count(name)) return named[name];
        return at < bare.size() ? bare[at] : std::string();
    };
    const Security* s = call.market.find(std::atoi(piece("market", 0).c_str()), piece("code", 1));
    const auto funds = underlyings(call.market);
    if (!s || std::find(funds.begin(), funds.end(), s) == funds.end())
        return HttpResponse::json(platform::Value::array({nullptr}));
    const std::string wanted = piece("expire", 2);
    const double last = call.market.quote(*s, call.date, call.time).last;
    platform::Value out = platform::Value::array({underlyingQuote(call, *s)});
    for (int expiry : expiries(call.date)) {
        if (!wanted.empty() && wanted != std::to_string(expiry / 100)) continue;
        platform::Value rows = platform::Value::array();
        const double step = last < 3 ? 0.05 : 0.1;
        const double centre = std::round(last / step) * step;
        for (int k = -3; k <= 3; ++k) {
            const double strike = centre + k * step;
            const double callPrice = std::max(0.0001, last - strike) + 0.02;
            const double putPrice = std::max(0.0001, strike - last) + 0.02;
            platform::Value row = platform::Value::dictionary({{"ExercisePrice", text2(strike)}});
            const std::string month = std::to_string(expiry / 100 % 10000);
            auto side = [&](const char* p, const char* cp, double price, bool quoted) {
                const std::string key(p);
                if (!quoted) {
                    for (const char* f :
                         {"stock_code", "stock_market", "cur_price", "change_percent", "buy_1_price", "buy_1_volume",
                          "sell_1_price", "sell_1_volume", "total_volume", "TotalLongPosition"})
                        row.set(key + f, nullptr);
                    return;
                }
                row.set(key + "stock_code", s->code + cp + month + std::to_string(k + 3));
                row.set(key + "stock_market", std::to_string(s->marketId));
                row.set(key + "cur_price", text2(price));
                row.set(key + "change_percent", text2(k * 1.5));
                row.set(key + "buy_1_price", text2(price - 0.001));
                row.set(key + "buy_1_volume", 10 * (k + 4));
                row.set(key + "sell_1_price", text2(price + 0.001));
                row.set(key + "sell_1_volume", 12 * (k + 4));
                row.set(key + "total_volume", 1000 * (k + 4));
                row.set(key + "TotalLongPosition", 5000 * (k + 4));
            };
            side("C_", "C", callPrice, true);
            side("P_", "P", putPrice, k > -3);
            rows.push(row);
        }
        out.push(platform::Value::dictionary({{"ExpireDate", std::to_string(expiry / 100)}, {"optionData", rows}}));
    }
    return HttpResponse::json(out);
}

// The sub-new shares: a dozen stocks of the two exchanges listed within the past year, newest first.
HttpResponse subNewShares(const QueryCall& call) {
    if (!packet::read(call.request.body)) return HttpResponse::text("not a request packet", 400);
    auto items = call.request.queryItems();
    const int from = std::clamp(std::atoi(items["from"].c_str()), 0, 1 << 20);
    const int count = std::clamp(std::atoi(items["count"].c_str()), 0, 100);
    std::vector<const Security*> shares;
    for (const auto& s : call.market.securities()) {
        if ((s.marketId == 1 || s.marketId == 2) && s.codeType == 1 && s.index % 29 == 5) shares.push_back(&s);
        if (shares.size() == 12) break;
    }
    platform::Value list = platform::Value::array();
    for (int i = from; i < std::min(int(shares.size()), from + count); ++i) {
        const Security& s = *shares[size_t(i)];
        // Listed on a trading day some weeks back; its first day's gain is that day's close against the issue.
        const int listed = SampleMarket::tradingDay(s.marketId, dateOfDayNumber(dayNumberOf(call.date) - 9 - 29 * i));
        const double issue = std::round(s.basePrice * 45) / 100;
        Quote q = call.market.quote(s, call.date, call.time);
        const double firstDay = (call.market.quote(s, listed, 150000).last - issue) / issue * 100;
        list.push(platform::Value::dictionary({
            {"id", std::to_string(1000 + s.index)},
            {"date", dashed(listed)},
            {"stock_code", s.code},
            {"stock_market", std::to_string(s.marketId)},
            {"stock_name", s.name},
            {"price", text2(issue)},
            {"first_day_change_percent", text2(firstDay)},
            {"to_this_day_change_percent", text2((q.last - issue) / issue * 100)},
        }));
    }
    return HttpResponse::json(
        platform::Value::dictionary({{"total_stocks", std::to_string(shares.size())}, {"cxg_list", list}}));
}

// The stocks whose code or pinyin initials start with the typed text (the whole query, percent-decoded).
HttpResponse cloudCodes(const QueryCall& call) {
    const std::string typed = platform::text::uppercase(percentDecode(call.request.query));
    platform::Value rows = platform::Value::array();
    if (!typed.empty()) {
        for (const auto& s : call.market.securities()) {
            if (s.code.rfind(typed, 0) != 0 && platform::text::uppercase(s.pinyin).rfind(typed, 0) != 0) continue;
            if (!call.market.listed(s)) continue;
            rows.push(platform::Value::dictionary({
                {"stock_type", s.codeType},
                {"stock_market", s.marketId},
                {"stock_code", s.code},
                {"stock_mark", s.mark},
                {"stock_name", s.name},
                {"stock_pinyin", s.pinyin},
            }));
        }
    }
    return HttpResponse::json(rows);
}

// ---- The route table.

template <HttpResponse (*handler)(const QueryCall&)>
HttpResponse query(const SampleMarket& market, const HttpRequest& request) {
    QueryCall call{market, request};
    SampleMarket::localNow(call.date, call.time);
    return handler(call);
}

constexpr ServiceRoute<SampleMarket> kQueryRoutes[] = {
    {"POST", "/api/quote/trdses", query<trdses>},         {"GET", "/api/quote/t_list", query<optionUnderlyings>},
    {"GET", "/api/quote/t_details", query<optionTQuote>}, {"POST", "/api/quote/cxg", query<subNewShares>},
    {"POST", "/api/quote/cloud_dm", query<cloudCodes>},
};

} // namespace

void installQuoteQueryService(Station& station, std::shared_ptr<const SampleMarket> market) {
    installRoutes(station, std::move(market), kQueryRoutes);
}

} // namespace station
