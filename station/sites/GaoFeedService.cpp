// The outside news feed: items with HTML summaries and bodies, category codes and provider times, made from the
// sample market.
#include "station/sites/GaoFeedService.h"
#include "station/sites/JsonCall.h"

#include "station/Routes.h"
#include "station/quotes/SampleMarket.h"

#include <algorithm>
#include <vector>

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

// The stocks an article about a security relates to: a stock and a peer of its industry; for an index or a fund, two
// of the market's stocks of Shanghai and Shenzhen (an index's own constituents where it has them).
std::vector<const Security*> relatedStocks(const Feed& feed, const Security& about) {
    const auto& all = feed.market->securities();
    std::vector<const Security*> out;
    auto ordinary = [](const Security& s) { return (s.marketId == 1 || s.marketId == 2) && s.codeType == 1; };
    if (about.codeType == 1) out.push_back(&about);
    const auto& members = feed.market->members(about);
    for (size_t i = 0; i < members.size() && out.size() < 2; i += std::max<size_t>(1, members.size() / 2))
        if (feed.market->listed(all[members[i]])) out.push_back(&all[members[i]]);
    for (size_t k = 1; k < all.size() && out.size() < 2; ++k) {
        const Security& peer = all[(about.index + k * 13) % all.size()];
        const bool sameIndustry = about.industry.empty() || peer.industry == about.industry;
        if (ordinary(peer) && sameIndustry && &peer != &about && feed.market->listed(peer)) out.push_back(&peer);
    }
    return out;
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
    // The article page's notation, "name(code_market)": the companies the article tells of.
    std::string related;
    for (const Security* r : relatedStocks(feed, s)) {
        if (!related.empty()) related += ",";
        related += r->name + "(" + r->code + "_" + std::to_string(r->marketId) + ")";
    }
    item.set("tradingcodes", related);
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
