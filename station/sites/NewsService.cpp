// The news service: lists, the watch-list news, articles, the calendar, topics and PDF files, all made from
// the sample market so that every reply can be checked.
#include "station/sites/NewsService.h"
#include "station/sites/JsonCall.h"

#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "station/Routes.h"
#include "station/quotes/SampleMarket.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace station {

namespace {

constexpr int kItemsPerColumn = 45;
constexpr int kDefaultPageSize = 20;
constexpr int kMaximumPageSize = 50;

struct News {
    std::shared_ptr<const SampleMarket> market;
};

// The index-th item of a column, about the index-th security of the market.
platform::Value item(const News& news, const std::string& funType, int index) {
    const auto& securities = news.market->securities();
    const Security& s = securities[size_t(index) % securities.size()];
    std::string id = funType + "-" + std::to_string(index);
    return platform::Value::dictionary({
        {"funType", funType},
        {"newsId", id},
        {"source", "证券时报"},
        {"title", s.name + "发布公告（第" + std::to_string(index + 1) + "条）"},
        {"time", jsoncall::clockText(-index * 7 * 60.0)},
        {"digest", s.name + "今日公告摘要。"},
        {"code", s.code},
        {"name", s.name},
        {"newsType", "0"},
        {"layout", "0"},
        {"important", index % 10 == 0 ? "1" : "0"},
    });
}

platform::Value page(const News& news, const std::string& funType, int pageNumber, int pageSize,
                     const std::vector<std::string>& codes = {}) {
    platform::ValueArray items;
    int matched = 0;
    for (int i = 0; i < kItemsPerColumn; ++i) {
        platform::Value it = item(news, funType, i);
        if (!codes.empty() && std::find(codes.begin(), codes.end(), it["code"].asString()) == codes.end()) continue;
        if (matched++ / pageSize == pageNumber) items.push_back(std::move(it));
    }
    return platform::Value::dictionary({{"news", platform::Value(std::move(items))}});
}

int pageSizeOf(const std::string& text) {
    int size = jsoncall::wholeNumber(text, kDefaultPageSize);
    return size > 0 && size <= kMaximumPageSize ? size : kDefaultPageSize;
}

HttpResponse newsList(const News& news, const HttpRequest& request) {
    auto query = request.queryItems();
    std::string funType = query.count("req_funType") ? query["req_funType"] : "N1";
    int pageNumber = std::max(0, jsoncall::wholeNumber(query["req_sinceId"], 0));
    return HttpResponse::json(page(news, funType, pageNumber, pageSizeOf(query["req_count"])));
}

HttpResponse watchListNews(const News& news, const HttpRequest& request) {
    auto body = platform::json::parse(request.body);
    if (!body.ok() || !body.value().isDictionary()) {
        return HttpResponse::json(platform::Value::dictionary({{"errCode", "1"}, {"errMsg", "请求格式错误"}}), 400);
    }
    const platform::Value& p = body.value();
    std::vector<std::string> codes;
    std::string joined = p["req_stockCode"].asString();
    for (size_t start = 0; start <= joined.size() && !joined.empty();) {
        size_t end = joined.find('_', start);
        if (end == std::string::npos) end = joined.size();
        if (end > start) codes.push_back(joined.substr(start, end - start));
        start = end + 1;
    }
    std::string funType = p["req_funType"].asString("S4");
    if (funType.empty()) funType = "S4";
    return HttpResponse::json(page(news, funType, std::max(0, jsoncall::wholeNumber(p["req_sinceId"].asString(), 0)),
                                   pageSizeOf(p["req_count"].asString()), codes));
}

HttpResponse newsDetail(const News& news, const HttpRequest& request) {
    auto query = request.queryItems();
    std::string id = query["id"];
    auto dash = id.rfind('-');
    int index = dash == std::string::npos ? -1 : jsoncall::wholeNumber(id.substr(dash + 1), -1);
    if (index < 0 || index >= kItemsPerColumn) {
        return HttpResponse::json(platform::Value::dictionary({{"errCode", "2"}, {"errMsg", "资讯不存在"}}), 404);
    }
    platform::Value detail = item(news, query["type"], index);
    detail.set("content", "<p>" + detail["digest"].asString() + "</p>");
    return HttpResponse::json(detail);
}

HttpResponse calendar(const News& news, const HttpRequest& request) {
    std::string type = request.queryItems()["type"];
    platform::ValueArray today, later;
    for (int i = 0; i < 6; ++i) (i < 3 ? today : later).push_back(item(news, type.empty() ? "TZRL" : type, i));
    return HttpResponse::json(platform::Value::dictionary(
        {{"todayNews", platform::Value(std::move(today))}, {"elseNews", platform::Value(std::move(later))}}));
}

// "/api/news20/detail/" is an article, "/api/news20/detail" the calendar: one route, told apart by the slash.
HttpResponse detailOrCalendar(const News& news, const HttpRequest& request) {
    return request.path.ends_with("/") ? newsDetail(news, request) : calendar(news, request);
}

HttpResponse topic(const News& news, const HttpRequest& request) {
    std::string topicId = request.queryItems()["topic"];
    platform::ValueArray list;
    for (int i = 0; i < 4; ++i) list.push_back(item(news, "ZT", i));
    platform::Value body = platform::Value::dictionary({
        {"news", platform::Value::dictionary({
                     {"header", platform::Value::array({platform::Value::dictionary(
                                    {{"topic", topicId}, {"title", "专题：" + topicId}})})},
                     {"sections", platform::Value::array({platform::Value::dictionary(
                                      {{"title", "最新进展"}, {"list", platform::Value(std::move(list))}})})},
                 })},
    });
    return HttpResponse::json(body);
}

// A PDF file of 256 KiB (large enough that a download reports progress more than once).
HttpResponse pdfFile(const News&, const HttpRequest& request) {
    std::string name = request.params.count("name") ? request.params.at("name") : "news.pdf";
    std::string body = "%PDF-1.4\n% " + name + "\n";
    body.reserve(256 * 1024);
    for (size_t i = 0; body.size() < 256 * 1024; ++i) body.push_back(char('a' + i % 26));
    return HttpResponse::bytes(std::move(body), "application/pdf");
}

constexpr ServiceRoute<News> kNewsRoutes[] = {
    {"GET", "/api/news20/list", newsList},           {"POST", "/api/news20/select", watchListNews},
    {"GET", "/api/news20/detail", detailOrCalendar}, {"GET", "/api/news20/topic", topic},
    {"GET", "/api/news20/pdf/{name}", pdfFile},
};

} // namespace

void installNewsService(Station& station, std::shared_ptr<const SampleMarket> market) {
    installRoutes(station, std::make_shared<const News>(News{std::move(market)}), kNewsRoutes);
}

} // namespace station
