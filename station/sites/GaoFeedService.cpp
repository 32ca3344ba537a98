// The outside news feed: items with HTML summaries and bodies, category codes and provider times, made from the
// sample market.
#include "station/sites/GaoFeedService.h"
#include "station/sites/JsonCall.h"

#include "station/Routes.h"
#include "station/quotes/SampleMarket.h"

#include <algorithm>

namespace station {

namespace {

using platform::Value;

constexpr int kItems = 75;
// The fifteen information categories the feed's lists name, and one they do not know.
constexpr int64_t kCategories[] = {221766, 221769,  221772,  221775,  221778,  221781,  221784,  221789,
                                   227731, 3030101, 3030102, 3030103, 3030107, 3030108, 3030109, 999999};

struct Feed {
    std::shared_ptr<const SampleMarket> market;
    std::string token;
};

std::string idOf(int index) { return std::to_string(7000000 - index); }

const Security& securityOf(const Feed& feed, int index) {
    const auto& securities = feed.market->securities();
    return securities[size_t(index) % securities.size()];
}

// Summaries mix the markup the feed sends: paragraphs, line breaks, entities and a tag across lines.
Value row(const Feed& feed, int index) {
    const Security& s = securityOf(feed, index);
    std::string summary =
        "<p>" + s.name + "&amp;同业&nbsp;动态</p><br>" + "&ldquo;稳健&rdquo;经营\n<span\nclass=\"x\">要点</span>";
    return Value::dictionary({
        {"BT", s.name + "：第" + std::to_string(index + 1) + "条资讯"},
        {"ZY", summary},
        {"ID", idOf(index)},
        {"AUDITTYPE", int64_t(12)},
        {"FSRQ", jsoncall::clockText(-index * 45 * 60.0)},
        {"ENTRYTIME", jsoncall::clockText(-index * 45 * 60.0 + 60)},
        {"UPDATETIME", jsoncall::clockText(-index * 45 * 60.0 + 120)},
        {"XXLB", kCategories[index % std::size(kCategories)]},
        {"R", int64_t(index + 1)},
    });
}

HttpResponse listData(const Feed& feed, std::map<std::string, std::string>& query) {
    int pageNumber = std::max(1, jsoncall::wholeNumber(query["page"], 1));
    int rows = std::clamp(jsoncall::wholeNumber(query["rows"], 30), 1, 100);
    Value items = Value::array();
    for (int i = (pageNumber - 1) * rows; i < std::min(kItems, pageNumber * rows); ++i) items.push(row(feed, i));
    return HttpResponse::json(
        Value::dictionary({{"op_code", "0000"},
                           {"op_info", Value::dictionary({{"total", int64_t(kItems)}, {"rows", std::move(items)}})}}));
}

HttpResponse getData(const Feed& feed, std::map<std::string, std::string>& query) {
    int index = 7000000 - jsoncall::wholeNumber(query["id"], -1);
    if (index < 0 || index >= kItems) return HttpResponse::json(Value::dictionary({{"op_code", "0404"}}), 404);
    const Security& s = securityOf(feed, index);
    Value item = row(feed, index);
    item.set("WB", "<p><strong>" + s.name + "要闻</strong></p><p>正文<strong>重点 内容</strong>。</p>");
    item.set("MTLY", "证券日报");
    item.set("ZZ", "记者 王" + std::to_string(index));
    // The article page's notation, "name(code_market)", and one entry that names no stock here.
    item.set("tradingcodes", s.name + "(" + s.code + "_" + std::to_string(s.marketId) + "),O'Neil.US");
    return HttpResponse::json(Value::dictionary({{"op_code", "0000"}, {"op_info", std::move(item)}}));
}

HttpResponse gtservice(const Feed& feed, const HttpRequest& request) {
    if (!request.secure) return HttpResponse::text("not found", 404);
    auto query = request.queryItems();
    if (query["token"] != feed.token) return HttpResponse::json(Value::dictionary({{"op_code", "0403"}}), 403);
    if (query["servicehost"] != "30301") return HttpResponse::json(Value::dictionary({{"op_code", "0400"}}), 400);
    if (query["actionId"] == "listDataAction") return listData(feed, query);
    if (query["actionId"] == "getDataAction") return getData(feed, query);
    return HttpResponse::json(Value::dictionary({{"op_code", "0400"}}), 400);
}

constexpr ServiceRoute<Feed> kFeedRoutes[] = {
    {"GET", "/gtservice", gtservice},
};

} // namespace

void installGaoFeedService(Station& station, std::shared_ptr<const SampleMarket> market, std::string token) {
    installRoutes(station, std::make_shared<const Feed>(Feed{std::move(market), std::move(token)}), kFeedRoutes);
}

} // namespace station
