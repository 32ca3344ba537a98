// The F10 files of the news station, made from the sample market so that names, codes and share counts match
// the quotes.
#include "station/sites/NewsFileService.h"
#include "station/sites/JsonCall.h"

#include "platform/core/Clock.h"
#include "station/Routes.h"
#include "station/quotes/SampleMarket+Draws.h"
#include "station/quotes/SampleMarket.h"
#include "station/sites/NewShareService.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace station {

namespace {

using platform::Value;

struct Files {
    std::shared_ptr<const SampleMarket> market;
    // When the older columns' items were written: fixed at the first answer, so an item keeps its time.
    mutable std::mutex mutex;
    mutable std::optional<platform::Date> written;
    platform::Date writtenAt() const {
        std::lock_guard lock(mutex);
        if (!written) written = platform::Clock::now();
        return *written;
    }
};

std::string fixed(double value, int decimals = 2) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// The local date a number of days from today, as "yyyy-MM-dd" or "yyyyMMdd".
std::string dateText(int days, bool dashed) {
    auto c = platform::Calendar::components(platform::Clock::now().addingSeconds(days * 86400.0),
                                            platform::Clock::localTimeZone());
    char text[16];
    std::snprintf(text, sizeof text, dashed ? "%04d-%02d-%02d" : "%04d%02d%02d", c.year, c.month, c.day);
    return text;
}

std::string dashedDate(int yyyymmdd) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", yyyymmdd / 10000, yyyymmdd / 100 % 100, yyyymmdd % 100);
    return text;
}

const Security* stockOf(const SampleMarket& market, const std::string& code) {
    for (const auto& s : market.securities())
        if (s.code == code && s.codeType == 1) return &s;
    return nullptr;
}

// A figure of the stock's accounts, in ten thousands of yuan: the share count's scale times a factor.
double figure(const Security& s, double factor) { return s.totalShares * s.basePrice / 1e4 * factor; }

// The date a stock listed: a trading day some years back; a new share's as the new-share lists tell it (none
// before it lists).
std::string listingDate(const SampleMarket& market, const Security& s) {
    for (const NewShare& n : newShares(market)) {
        if (n.security != &s) continue;
        if (n.state != "2") return "";
        int today = 0, time = 0;
        SampleMarket::localNow(today, time);
        int day = SampleMarket::isTradingDay(1, today) ? today : SampleMarket::nextTradingDay(1, today);
        for (int k = n.subscribeDay + 10; k < 0; ++k) day = SampleMarket::previousTradingDay(1, day);
        for (int k = n.subscribeDay + 10; k > 0; --k) day = SampleMarket::nextTradingDay(1, day);
        return dashedDate(day);
    }
    const std::string back = dateText(-365 * int(3 + s.index % 20), false);
    return dashedDate(SampleMarket::nextTradingDay(s.marketId, std::stoi(back) - 1));
}

// The stock's region: the region sector it belongs to, as its sector lists show.
std::string regionOf(const SampleMarket& market, const Security& s) {
    const size_t position = size_t(&s - market.securities().data());
    for (const auto& sector : market.sectors())
        if (sector.kind == 3 &&
            std::find(sector.members.begin(), sector.members.end(), position) != sector.members.end())
            return sector.name;
    static const char* regions[] = {"广东", "上海", "北京", "浙江", "江苏", "四川"};
    return regions[s.index % 6];
}

Value profile(const SampleMarket& market, const Security& s) {
    const Sector* sector = market.sector(s.industry);
    std::string industry = sector ? sector->name : "综合";
    return Value::dictionary({{"gsmc", s.name + "股份有限公司"},
                              {"ssrq", listingDate(market, s)},
                              {"fxjg", fixed(s.basePrice * 0.4)},
                              {"fxsl", fixed(s.totalShares / 1e4 * 0.25, 0) + "万股"},
                              {"ssdq", regionOf(market, s)},
                              {"sshy", industry},
                              {"zyyw", industry + "相关产品的研发、生产和销售"}});
}

Value business(const Security& s) {
    Value rows = Value::array();
    const char* lines[] = {"主营产品", "技术服务", "其他业务"};
    const double shares[] = {0.7, 0.2, 0.1};
    for (int i = 0; i < 3; ++i)
        rows.push(Value::dictionary({{"ywmc", lines[i]}, {"ywsr", fixed(figure(s, 0.3 * shares[i]))}}));
    return rows;
}

// The cash dividends the K-lines' adjustment knows: each year's ex-dividend day and the cash it paid on the close
// before it.
Value dividends(const SampleMarket& market, const Security& s) {
    Value rows = Value::array();
    int today = 0, time = 0;
    SampleMarket::localNow(today, time);
    for (int year = today / 10000; year >= SampleMarket::kHistoryStart / 10000 + 1 && rows.size() < 3; --year) {
        const int exDay = market.exDividendDay(s, year);
        if (exDay > today) continue;
        const double close = market.quote(s, SampleMarket::previousTradingDay(s.marketId, exDay), 150000).last;
        rows.push(Value::dictionary({{"fhfa", "10派" + fixed(close * market.dividendRate(s, year) * 10) + "元(含税)"},
                                     {"fhnd", std::to_string(year - 1)},
                                     {"cqrq", dashedDate(exDay)}}));
    }
    return rows;
}

Value capital(const Security& s) {
    const double holders = 20000 + double(s.index % 50) * 1000;
    return Value::dictionary({{"zgb", fixed(s.totalShares / 1e4) + "万股"},
                              {"ltag", fixed(s.floatShares / 1e4) + "万股"},
                              {"gdrs", fixed(holders, 0)},
                              {"rjcg", fixed(s.floatShares / holders, 0) + "股"}});
}

Value holders(const Security& s, const char* kind) {
    Value rows = Value::array();
    static const char* names[] = {"中央汇金资产管理有限责任公司", "香港中央结算有限公司", "全国社保基金一零一组合",
                                  "中国证券金融股份有限公司", "基本养老保险基金八零二组合"};
    for (int i = 0; i < 10; ++i) {
        const double part = 12.0 / (i + 1);
        rows.push(Value::dictionary(
            {{"gdlx", kind},
             {"gdpm", std::to_string(i + 1)},
             {"gdmc", i < 5 ? std::string(names[i]) : s.name + "员工持股计划" + std::to_string(i - 4)},
             {"zgbbl", fixed(part) + "%"},
             {"agbl", fixed(part * s.totalShares / s.floatShares) + "%"},
             {"cgbd", i % 3 == 0 ? "不变" : (i % 3 == 1 ? "增持" : "减持")}}));
    }
    return rows;
}

Value funds(const Security& s) {
    Value rows = Value::array();
    static const char* names[] = {"易方达蓝筹精选混合", "华夏上证50ETF", "南方中证500ETF", "嘉实沪深300ETF",
                                  "广发稳健增长混合"};
    for (int i = 0; i < 5; ++i) {
        rows.push(Value::dictionary({{"jjmc", names[(i + s.index) % 5]},
                                     {"zgbl", fixed(1.5 / (i + 1)) + "%"},
                                     {"cgbd", i % 2 ? "增持" : "新进"}}));
    }
    return rows;
}

// The key figures of the latest quarter's report (out a month after the quarter's end): its net profit the quotes'
// earnings per share for the quarters the year has had, and a revenue some times that.
Value keyFigures(const SampleMarket& market, const Security& s) {
    const int published = std::stoi(dateText(-30, false));
    int quarterEnd = (published / 10000 - 1) * 10000 + 1231;
    for (int mmdd : {331, 630, 930, 1231})
        if (published / 10000 * 10000 + mmdd <= published) quarterEnd = published / 10000 * 10000 + mmdd;
    const double quarters = double(quarterEnd / 100 % 100) / 12;
    const double profit = market.earningsPerShare(s) * s.totalShares / 1e4 * quarters;
    const double revenue = profit * (6 + 6 * draws::unit(draws::hashOf(s.index, 33)));
    return Value::dictionary({{"jzrq", dashedDate(quarterEnd)},
                              {"mgsy", fixed(profit * 1e4 / s.totalShares, 3)},
                              {"yysr", fixed(revenue)},
                              {"zysrzzl", fixed(double(s.index % 30) - 5) + "%"},
                              {"yylr", fixed(profit * 1.3)},
                              {"tzsy", fixed(profit * 0.1)},
                              {"jlr", fixed(profit)},
                              {"mgjzc", fixed(s.basePrice * 0.45, 3)},
                              {"jzcsyl", fixed(profit * 1e4 / s.totalShares / (s.basePrice * 0.45) * 100) + "%"},
                              {"zczj", fixed(figure(s, 1.8))},
                              {"fzzj", fixed(figure(s, 0.9))},
                              {"gdqy", fixed(figure(s, 0.9))},
                              {"mgxjl", fixed(profit * 1.2e4 / s.totalShares, 3)},
                              {"jyxjlje", fixed(profit * 1.2)},
                              {"tzxjlje", fixed(-profit * 0.5)},
                              {"czxjlje", fixed(-profit * 0.3)}});
}

// Item codes: a group letter and its item count, in statement order.
struct Group {
    char letter;
    int items;
};

Value statement(const Security& s, std::initializer_list<Group> groups, double scale) {
    Value items = Value::dictionary();
    int n = 0;
    for (const auto& g : groups) {
        for (int i = 1; i <= g.items; ++i) {
            char code[8];
            // The cash-flow statement writes items 10 and 11 of group E with three digits.
            std::snprintf(code, sizeof code,
                          scale < 0 && g.letter == 'E' && (i == 10 || i == 11) ? "F%c%03d" : "F%c%02d", g.letter, i);
            // Each item its own share of the scale, larger items first within a group.
            const double share = (0.3 + draws::unit(draws::hashOf(s.index, uint64_t(n++), 31))) / (1 + i);
            items.set(code, fixed(figure(s, std::abs(scale) * share)));
        }
    }
    return items;
}

HttpResponse missing() {
    return HttpResponse::json(Value::dictionary({{"errCode", "1"}, {"errMsg", "文件不存在"}}), 404);
}

// The security of an F10 file: a stock first, else a fund, bond or B share of the code (no index has files).
const Security* f10Security(const SampleMarket& market, const std::string& code) {
    if (const Security* stock = stockOf(market, code)) return stock;
    for (const auto& s : market.securities())
        if (s.code == code && s.codeType != 16) return &s;
    return nullptr;
}

// The capital flow of the day by order size, the main force's net flow of the last five days and the stock's
// sectors. The day's four sizes split the quote's amount: what flows in and out of them adds up to it.
Value capitalFlow(const SampleMarket& market, const Security& s) {
    const double amount = market.quoteNow(s).amount / 1e4;
    static const char* sizes[] = {"超大单", "大单", "中单", "小单"};
    // Each size its own part of the amount and its own lean: the large orders lean one way, the small the other.
    const double shares[] = {0.14, 0.24, 0.29, 0.33};
    const double leans[] = {1.0, 0.6, -0.35, -0.8};
    const double tilt = (double(s.index % 11) - 5) / 50;
    Value today = Value::array();
    for (int i = 0; i < 4; ++i) {
        const double part = amount * shares[i];
        const double own = 0.06 * draws::signedUnit(draws::hashOf(s.index, uint64_t(i), 34));
        const double in = part * (0.5 + tilt * leans[i] + own);
        today.push(Value::dictionary({{"name", sizes[i]}, {"lr", fixed(in)}, {"lc", fixed(part - in)}}));
    }
    int day = 0, time = 0;
    SampleMarket::localNow(day, time);
    Value days = Value::array();
    int n = 0;
    for (const Bar& bar : market.bars(s, 2 << 8, 5, day, time / 100)) {
        const double sign = (bar.close >= bar.preClose ? 1 : -1) * (0.05 + 0.01 * double((s.index + n++) % 5));
        days.push(Value::dictionary({{"rq", std::to_string(bar.date)}, {"jlr", fixed(bar.amount / 1e4 * sign)}}));
    }
    const size_t position = size_t(&s - market.securities().data());
    Value sectors = Value::array();
    for (const auto& sector : market.sectors()) {
        const bool member = sector.code == s.industry ||
                            std::find(sector.members.begin(), sector.members.end(), position) != sector.members.end();
        if (!member) continue;
        sectors.push(Value::dictionary(
            {{"bkdm", sector.code}, {"bkmc", sector.name}, {"lx", sector.kind}, {"market", 0}, {"wType", 0}}));
    }
    return Value::dictionary({{"jrzj", today}, {"zlzj", days}, {"ssbk", sectors}});
}

HttpResponse withOpenOrigin(HttpResponse response) {
    // The F10 pages load from file URLs.
    return std::move(response.header("Access-Control-Allow-Origin", "*"));
}

HttpResponse f10File(const Files& files, const HttpRequest& request) {
    const std::string name = request.params.count("file") ? request.params.at("file") : "";
    const size_t dash = name.find('-');
    if (dash == std::string::npos || !name.ends_with(".json")) return withOpenOrigin(missing());
    const std::string prefix = name.substr(0, dash + 1);
    const Security* s = f10Security(*files.market, name.substr(dash + 1, name.size() - dash - 6));
    if (!s) return withOpenOrigin(missing());
    // Funds, bonds and B shares have a profile and a share capital; their lists are empty.
    const bool stock = s->codeType == 1;
    Value news;
    if (prefix == "zjlx-")
        news = capitalFlow(*files.market, *s);
    else if (!stock && (prefix == "zygc-" || prefix == "fhsp-" || prefix == "jjcg-"))
        news = Value::array();
    else if (!stock && prefix == "gdyj-")
        news = Value::dictionary({{"1", Value::array()}, {"2", Value::array()}});
    else if (!stock && prefix != "gsgk-" && prefix != "gbqk-")
        return withOpenOrigin(missing());
    else if (prefix == "gsgk-")
        news = profile(*files.market, *s);
    else if (prefix == "zygc-")
        news = business(*s);
    else if (prefix == "fhsp-")
        news = dividends(*files.market, *s);
    else if (prefix == "gbqk-")
        news = capital(*s);
    else if (prefix == "gdyj-")
        news = Value::dictionary({{"1", holders(*s, "股东")}, {"2", holders(*s, "流通股东")}});
    else if (prefix == "jjcg-")
        news = funds(*s);
    else if (prefix == "cwxx-")
        news = keyFigures(*files.market, *s);
    else if (prefix == "lrb-")
        news = statement(*s, {{'A', 9}, {'B', 4}, {'C', 2}, {'D', 3}, {'E', 2}}, 0.05);
    else if (prefix == "zcfzb-")
        news = statement(*s, {{'A', 12}, {'B', 18}, {'C', 1}, {'D', 14}, {'E', 7}, {'F', 1}, {'G', 9}}, 0.4);
    else if (prefix == "xjll-")
        news = statement(*s, {{'A', 10}, {'B', 13}, {'C', 9}, {'D', 3}, {'E', 25}}, -0.08);
    else
        return withOpenOrigin(missing());
    return withOpenOrigin(HttpResponse::json(Value::dictionary({{"news", news}})));
}

// The older news columns: 45 items a column, each about a stock (the asked one, or one of the market).
constexpr int kOlderItems = 45;

// The stock an item is about: the given code's, else one of the market picked by the column and index.
const Security* itemStock(const SampleMarket& market, const std::string& column, const std::string& code, int index) {
    if (!code.empty()) return stockOf(market, code);
    std::vector<const Security*> stocks;
    for (const auto& s : market.securities())
        if (s.codeType == 1) stocks.push_back(&s);
    if (stocks.empty()) return nullptr;
    const size_t h = std::hash<std::string>{}(column);
    return stocks[(h + size_t(index) * 7) % stocks.size()];
}

// An item's id names its column, its stock when asked for by code, and its index: "N1-12", "N1-600000-12".
std::string itemId(const std::string& column, const std::string& code, int index) {
    return column + "-" + (code.empty() ? "" : code + "-") + std::to_string(index);
}

Value olderItem(const Files& files, const std::string& column, const std::string& code, int index) {
    const Security* s = itemStock(*files.market, column, code, index);
    const std::string name = s ? s->name : "市场";
    // The older service writes its times to the minute.
    const platform::Date at = files.writtenAt().addingSeconds(-index * 11 * 60.0);
    return Value::dictionary(
        {{"time", jsoncall::clockText(at.secondsSince1970 - platform::Clock::now().secondsSince1970).substr(0, 16)},
         {"title",
          name + "：" + (index % 2 ? "业绩快报" : "重大事项公告") + "（第" + std::to_string(index + 1) + "条）"},
         {"titleID", itemId(column, code, index)}});
}

HttpResponse olderList(const Files& files, const HttpRequest& request) {
    std::string name = request.params.count("file") ? request.params.at("file") : "";
    std::string column, code;
    int first = 0, last = 19;
    std::vector<std::string> codes;
    if (name == "select") {
        auto query = request.queryItems();
        column = "select";
        first = std::atoi(query["start"].c_str());
        last = query.count("end") ? std::atoi(query["end"].c_str()) : first + 19;
        for (size_t at = 0; at < query["code"].size();) {
            size_t comma = query["code"].find(',', at);
            if (comma == std::string::npos) comma = query["code"].size();
            // A watch-list code may carry its market ("600000-1"): the code is what comes before the dash.
            const std::string item = query["code"].substr(at, comma - at);
            if (comma > at) codes.push_back(item.substr(0, item.find('-')));
            at = comma + 1;
        }
    } else {
        if (name.ends_with(".json")) name.resize(name.size() - 5);
        std::vector<std::string> parts;
        for (size_t at = 0; at <= name.size();) {
            size_t dash = name.find('-', at);
            if (dash == std::string::npos) dash = name.size();
            parts.push_back(name.substr(at, dash - at));
            at = dash + 1;
        }
        column = parts[0];
        if (parts.size() == 2 || parts.size() == 4) code = parts[1];
        if (parts.size() >= 3) {
            first = std::atoi(parts[parts.size() - 2].c_str());
            last = std::atoi(parts[parts.size() - 1].c_str());
        }
    }
    if (column.empty() || (!code.empty() && !stockOf(*files.market, code))) return missing();
    // The app moves start by one per load-more: start is a page number and end - start + 1 the page size.
    const int size = std::max(last - first + 1, 0);
    first = std::max(first, 0) * size;
    last = first + size - 1;
    Value news = Value::array();
    for (int i = std::max(first, 0); i <= std::min(last, kOlderItems - 1); ++i) {
        const std::string about = codes.empty() ? code : codes[size_t(i) % codes.size()];
        if (!about.empty() && !stockOf(*files.market, about)) continue;
        news.push(olderItem(files, column, about, i));
    }
    return HttpResponse::json(Value::dictionary({{"type", column}, {"news", news}}));
}

HttpResponse olderContent(const Files& files, const HttpRequest& request) {
    std::string id = request.params.count("file") ? request.params.at("file") : "";
    if (!id.ends_with(".json")) return missing();
    id.resize(id.size() - 5);
    const size_t first = id.find('-'), last = id.rfind('-');
    if (first == std::string::npos) return missing();
    const std::string column = id.substr(0, first);
    const std::string code = first == last ? "" : id.substr(first + 1, last - first - 1);
    const int index = std::atoi(id.substr(last + 1).c_str());
    if (index < 0 || index >= kOlderItems || (!code.empty() && !stockOf(*files.market, code))) return missing();
    Value item = olderItem(files, column, code, index);
    const Security* s = itemStock(*files.market, column, code, index);
    // Plain text in paragraphs: the native page shows it as it comes.
    item.set("content", item["title"].asString() +
                            "。详见公司公告全文。\n公司表示，将按照有关规定及时履行信息披露义务，"
                            "敬请广大投资者注意投资风险。");
    // Every tenth item names no source, as some of the service's files do.
    if (index % 10 != 9) item.set("source", "证券时报");
    item.set("categoryCode", column);
    item.set("categoryName", "公司新闻");
    item.set("stockCode", s ? s->code : "");
    return HttpResponse::json(item);
}

constexpr ServiceRoute<Files> kFileRoutes[] = {
    {"*", "/api/news/f10/{file}", f10File},
    {"*", "/api/news/{file}", olderList},
    {"*", "/api/news/content/{file}", olderContent},
};

} // namespace

void installNewsFileService(Station& station, std::shared_ptr<const SampleMarket> market) {
    auto files = std::make_shared<Files>();
    files->market = std::move(market);
    installRoutes(station, std::shared_ptr<const Files>(std::move(files)), kFileRoutes);
}

} // namespace station
