// The news service: lists by column, the watch-list news, articles, the calendar, topics, PDF files and pictures,
// all made from the sample market so that every reply can be checked.
#include "station/sites/NewsService.h"
#include "station/sites/JsonCall.h"

#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/graphics/CairoContext.h"
#include "platform/graphics/Image.h"
#include "station/Routes.h"
#include "station/quotes/SampleMarket.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <optional>
#include <set>

namespace station {

namespace {

using platform::Value;

constexpr int kItemsPerColumn = 45;
constexpr int kDefaultPageSize = 20;
constexpr int kMaximumPageSize = 50;
// Ids are twelve decimal digits and grow with the publication time: item 0, the newest, has the largest.
constexpr long long kNewestId = 900000000000LL;
constexpr const char* kImagePath = "/api/news20img/";
constexpr const char* kPdfPath = "/api/news20pdf/";
// The one PDF name that answers an HTML page.
constexpr const char* kHtmlPdfName = "notice.pdf";

class News {
public:
    explicit News(std::shared_ptr<const SampleMarket> m) : market(std::move(m)) {
        for (const auto& s : market->securities())
            if ((s.marketId == 1 || s.marketId == 2) && s.codeType == 1 && market->listed(s)) stocks.push_back(&s);
    }

    std::shared_ptr<const SampleMarket> market;
    std::vector<const Security*> stocks; // the Shanghai and Shenzhen shares the company columns tell of

    // The moment the newest item was published: fixed when the service first makes its items, so that a list, an
    // article and a kept favourite tell the same time however much later they are asked.
    platform::Date newest() const {
        std::lock_guard lock(mutex_);
        if (!newest_) newest_ = platform::Clock::now();
        return *newest_;
    }

private:
    mutable std::mutex mutex_;
    mutable std::optional<platform::Date> newest_;
};

// A stock's list numbers its items below those of the columns, a thousand for each position of the market, so that
// an article opened from it tells of the same company.
constexpr long long kIdsPerStock = 1000;

std::string idOf(int index, int stockPosition = -1) {
    char text[16];
    std::snprintf(text, sizeof text, "%012lld", kNewestId - (stockPosition + 1) * kIdsPerStock - index);
    return text;
}

// The index of an id, and the position of the stock whose list it is of (-1: a column's own); -1 for another text.
int indexOf(const std::string& id, int* stockPosition = nullptr) {
    if (id.size() != 12 || !std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; })) return -1;
    const long long offset = kNewestId - std::stoll(id);
    if (offset < 0) return -1;
    const long long index = offset % kIdsPerStock;
    if (stockPosition) *stockPosition = int(offset / kIdsPerStock) - 1;
    return index < kItemsPerColumn ? int(index) : -1;
}

std::string minuteText(int yyyymmdd, int minuteOfDay) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", yyyymmdd / 10000, yyyymmdd / 100 % 100, yyyymmdd % 100,
                  minuteOfDay / 60, minuteOfDay % 60);
    return text;
}

// Today's items first, then yesterday's, then last week's.
std::string timeOf(const News& news, int index) {
    double age = index < 15   ? index * 20 * 60.0
                 : index < 30 ? 86400 + (index - 15) * 30 * 60.0
                              : 7 * 86400 + index * 3600.0;
    auto c = platform::Calendar::components(news.newest().addingSeconds(-age), platform::Clock::localTimeZone());
    return minuteText(c.year * 10000 + c.month * 100 + c.day, c.hour * 60 + c.minute);
}

// Live market items are written while Shanghai and Shenzhen trade: the newest in the latest trading minute up to the
// newest item's moment, each older one twenty minutes of trading before the one after it.
struct LiveMoment {
    int day = 0;  // yyyymmdd
    int time = 0; // hhmmss
};

LiveMoment liveMomentOf(const News& news, int index) {
    auto c = platform::Calendar::components(news.newest(), platform::Clock::localTimeZone());
    LiveMoment m{c.year * 10000 + c.month * 100 + c.day, c.hour * 10000 + c.minute * 100};
    SampleMarket::tradingMinutesBefore(1, index * 20, m.day, m.time);
    return m;
}

std::string liveTimeOf(const News& news, int index) {
    const LiveMoment m = liveMomentOf(news, index);
    return minuteText(m.day, m.time / 10000 * 60 + m.time / 100 % 100);
}

// The station's own address as the client called it.
std::string origin(const HttpRequest& request) {
    return std::string(request.secure ? "https://" : "http://") + request.header("Host").value_or("127.0.0.1");
}

const Security& securityOf(const News& news, int index) {
    const auto& securities = news.market->securities();
    return securities[size_t(index) % securities.size()];
}

// What a column tells: company news, an exchange's notices, brokers' research reports, or the general news.
enum class Kind { General, Company, Notice, Report };

Kind kindOf(const std::string& funType) {
    static const std::set<std::string> company = {"S1", "H1", "J1", "B1", "D1"};
    static const std::set<std::string> notices = {"S2", "B2", "J2", "D2"};
    static const std::set<std::string> reports = {"S3", "R0"};
    return company.count(funType)   ? Kind::Company
           : notices.count(funType) ? Kind::Notice
           : reports.count(funType) ? Kind::Report
                                    : Kind::General;
}

// The company a column's item tells of when the list names none: a listed share, never an index.
const Security& companyOf(const News& news, int index) {
    if (news.stocks.empty()) return securityOf(news, index);
    return *news.stocks[size_t(index) * 7 % news.stocks.size()];
}

// The share a live item tells of: the column's choice, or the next one that trades at the item's moment (a live item
// never tells of a share that is suspended that day).
const Security& liveStockOf(const News& news, int index) {
    if (news.stocks.empty()) return securityOf(news, index);
    const LiveMoment m = liveMomentOf(news, index);
    const size_t first = size_t(index) * 7 % news.stocks.size();
    for (size_t step = 0; step < news.stocks.size(); ++step) {
        const Security& s = *news.stocks[(first + step) % news.stocks.size()];
        if (!news.market->quote(s, m.day, m.time).suspended) return s;
    }
    return *news.stocks[first];
}

struct Told {
    std::string source, title, digest;
};

// A live item's moves of one to six lines in the direction its share stands at the item's moment, and for one item
// (the sixth, long enough to fold on a wide screen too) a closing line with the share's figures at that moment.
constexpr int kLiveReportIndex = 5;

std::pair<std::string, std::string> liveText(const News& news, const Security& s, int index) {
    // No move names a time of day: an item may be stamped in any trading minute.
    static constexpr const char* kRises[] = {
        "盘中快速拉升，成交额较前一交易日明显放大。", "震荡走高，所属板块多只个股跟涨。",
        "资金净流入居前，换手率显著提升。",           "冲高后回落整理，上方抛压有所加大。",
        "买盘持续涌入，股价重回日内高位。",           "逐级走高，买盘力量逐步增强。",
    };
    static constexpr const char* kFalls[] = {
        "盘中快速下挫，成交额较前一交易日明显放大。",
        "震荡走低，所属板块多只个股跟跌。",
        "资金净流出居前，卖盘明显增多。",
        "反弹乏力，上方抛压有所加大。",
        "抛盘持续涌出，股价回落至日内低位。",
        "逐级走低，买盘承接逐步转弱。",
    };
    const LiveMoment m = liveMomentOf(news, index);
    const Quote q = news.market->quote(s, m.day, m.time);
    const auto& moves = q.change < 0 ? kFalls : kRises;
    std::string digest, title;
    for (int line = 0; line <= index % 6; ++line) {
        const std::string move = moves[size_t(index + line) % std::size(kRises)];
        digest += (line ? "\n" : "") + (line ? std::string() : s.name + "盘中异动：") + move;
        title += (line ? "" : s.name + "盘中异动：") + move;
    }
    if (index == kLiveReportIndex) {
        char report[256];
        std::snprintf(report, sizeof report,
                      "截至%02d:%02d，%s（%s）报%.*f元，%s%.2f%%，成交%.0f万股，成交额%.2f亿元，换手率%.2f%%，"
                      "振幅%.2f%%，后续走势仍需结合大盘与板块表现综合研判。",
                      m.time / 10000, m.time / 100 % 100, s.name.c_str(), s.code.c_str(), s.digits, q.last,
                      q.change < 0 ? "跌" : "涨", std::abs(q.changePercent), q.volume / 1e4, q.amount / 1e8, q.turnover,
                      q.amplitude);
        digest += std::string("\n") + report;
        title += report;
    }
    return {digest, title};
}

Told toldOf(Kind kind, const Security& s, int index) {
    const std::string code = "（" + s.code + "）";
    switch (kind) {
    case Kind::Company: {
        static constexpr const char* kEvents[] = {
            "签订重大销售合同，订单排产至明年二季度", "新生产线正式投产，年产能提升约三成",
            "接待机构调研，管理层介绍主营业务进展",   "前三季度营业收入同比增长，毛利率回升",
            "中标重点工程项目，合同金额超过五亿元",   "拟投资建设研发与生产基地",
        };
        const std::string event = kEvents[size_t(index) % std::size(kEvents)];
        return {"证券时报", s.name + "：" + event, s.name + code + event + "。"};
    }
    case Kind::Notice: {
        static constexpr const char* kNotices[] = {
            "关于召开临时股东大会的通知",
            "关于持股5%以上股东减持股份计划的公告",
            "关于回购公司股份的进展公告",
            "第三季度报告",
            "董事会决议公告",
            "关于对外投资设立全资子公司的公告",
        };
        const std::string notice = kNotices[size_t(index) % std::size(kNotices)];
        return {s.marketId == 2 ? "上海证券交易所" : "深圳证券交易所", s.name + notice,
                s.name + code + "发布" + notice + "，详见公告全文。"};
    }
    case Kind::Report: {
        static constexpr const char* kInstitutions[] = {"中信证券", "华泰证券", "招商证券",
                                                        "国泰君安", "广发证券", "海通证券"};
        static constexpr const char* kViews[] = {"首次覆盖，给予“买入”评级", "业绩稳健增长，维持“增持”评级",
                                                 "新品放量可期，维持“推荐”评级", "估值回落至合理区间，给予“持有”评级"};
        const std::string institution = kInstitutions[size_t(index) % std::size(kInstitutions)];
        const std::string view = kViews[size_t(index) % std::size(kViews)];
        return {institution, institution + "：" + s.name + code + view,
                institution + "研究报告：" + s.name + view + "。"};
    }
    case Kind::General: break;
    }
    // The general news: what the market says of the security.
    static constexpr const char* kHeadlines[] = {
        "成交持续活跃，资金关注度明显提升",     "相关政策密集出台，机构解读后市机会", "板块轮动加快，市场情绪趋于稳定",
        "机构调研热度上升，多家公司获密集关注", "北向资金持续流入，权重板块走强",
    };
    const std::string headline = kHeadlines[size_t(index) % std::size(kHeadlines)];
    return {"证券时报", s.name + "：" + headline, s.name + code + headline + "。"};
}

// An item of a column; `stock` is the company a stock's list is about (none: the column's own choice).
Value item(const News& news, const HttpRequest& request, const std::string& funType, int index,
           const Security* stock = nullptr) {
    const Kind kind = kindOf(funType);
    const bool ofCompany = kind != Kind::General || funType == "N3";
    const Security& s = stock             ? *stock
                        : funType == "N3" ? liveStockOf(news, index)
                        : ofCompany       ? companyOf(news, index)
                                          : securityOf(news, index);
    const Told told = toldOf(kind, s, index);
    Value it = Value::dictionary({
        {"funType", funType},
        {"newsId", idOf(index, stock ? int(stock - news.market->securities().data()) : -1)},
        {"source", told.source},
        {"title", told.title},
        {"time", funType == "N3" ? liveTimeOf(news, index) : timeOf(news, index)},
        {"digest", told.digest},
        {"newsType", "0"},
        {"layout", "0"},
        {"important", "0"},
    });
    if (funType == "N3") {
        // Live items of one to six lines, as digest lines and as a running title (some longer than three lines).
        auto [digest, title] = liveText(news, s, index);
        it.set("digest", digest);
        it.set("title", title);
        it.set("important", index % 10 == 0 ? "1" : "0");
        return it;
    }
    if (funType == "N1" && index % 9 == 3) {
        it.set("newsType", "2");
        it.set("topic", "T" + std::to_string(index));
        it.set("title", "专题：" + s.name);
        return it;
    }
    if (funType == "N1" && index % 9 == 5) {
        it.set("newsType", "1");
        it.set("imgsrc1", origin(request) + kImagePath + "video-" + std::to_string(index) + ".png");
        it.set("layout", "2");
        return it;
    }
    if (index % 3 == 0) {
        // A stock item: its picture is a name below the pictures' folder, joined to that folder's address by the row.
        it.set("code", s.code);
        it.set("name", s.name);
        it.set("imgsrc1", "/" + s.code + ".png");
        it.set("layout", "1");
        return it;
    }
    std::string layout = std::to_string(index % 5);
    it.set("layout", layout);
    for (int n = 1; n <= 3; ++n) {
        it.set("imgsrc" + std::to_string(n),
               origin(request) + kImagePath + funType + "-" + std::to_string(index) + "-" + std::to_string(n) + ".png");
    }
    return it;
}

int pageSizeOf(const std::string& text) {
    int size = jsoncall::wholeNumber(text, kDefaultPageSize);
    return size > 0 && size <= kMaximumPageSize ? size : kDefaultPageSize;
}

Value page(std::vector<Value> items, int pageNumber, int pageSize) {
    platform::ValueArray out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (int(i) / pageSize == pageNumber) out.push_back(std::move(items[i]));
    }
    return Value::dictionary({{"news", Value(std::move(out))}});
}

// The stock of a list filter: "<code><market id>" first, else the leading code alone.
const Security* stockOf(const News& news, const std::string& filter) {
    const Security* byCode = nullptr;
    const std::string code = filter.substr(0, filter.find_first_not_of("0123456789"));
    for (const auto& s : news.market->securities()) {
        if (s.code + std::to_string(s.marketId) == filter) return &s;
        if (s.code == code) byCode = &s;
    }
    return byCode;
}

// The company-data block's columns hold a few items a stock: seven for most, three for every tenth from the
// fourth and none for every tenth from the eighth, so that each count can be picked by the stock's position.
int itemsOfStock(const News& news, const std::string& funType, const Security* stock) {
    static const std::set<std::string> blockColumns = {"S1", "S2", "S3", "B1", "B2", "H1", "J1", "J2", "D1", "D2"};
    if (!stock || !blockColumns.count(funType)) return kItemsPerColumn;
    const size_t position = size_t(stock - news.market->securities().data());
    return position % 10 == 3 ? 3 : position % 10 == 7 ? 0 : 7;
}

HttpResponse newsList(const News& news, const HttpRequest& request) {
    auto query = request.queryItems();
    std::string funType = query.count("req_funType") ? query["req_funType"] : "N1";
    std::string filter = query["req_stockCode"];
    // One stock's news: the stock named by the filter, every item carrying the filter as its code.
    const Security* stock = filter.empty() ? nullptr : stockOf(news, filter);
    const int count = itemsOfStock(news, funType, stock);
    std::vector<Value> items;
    for (int i = 0; i < count; ++i) {
        Value it = item(news, request, funType, i, stock);
        if (!filter.empty()) {
            it.set("code", filter);
            if (stock) it.set("name", stock->name);
        }
        if (query.count("msgtype")) it.set("msgtype", query["msgtype"]);
        items.push_back(std::move(it));
    }
    return HttpResponse::json(page(std::move(items), std::max(0, jsoncall::wholeNumber(query["req_sinceId"], 0)),
                                   pageSizeOf(query["req_count"])));
}

// "S4": the stocks come as "code-market" pairs joined by "_".
HttpResponse watchListNews(const News& news, const HttpRequest& request) {
    auto body = platform::json::parse(request.body);
    if (!body.ok() || !body.value().isDictionary()) {
        return HttpResponse::json(Value::dictionary({{"errCode", "1"}, {"errMsg", "请求格式错误"}}), 400);
    }
    const Value& p = body.value();
    std::vector<const Security*> stocks;
    std::string joined = p["req_stockCode"].asString();
    for (size_t start = 0; start < joined.size();) {
        size_t end = joined.find('_', start);
        if (end == std::string::npos) end = joined.size();
        std::string pair = joined.substr(start, end - start);
        size_t dash = pair.rfind('-');
        if (dash != std::string::npos) {
            if (const Security* s =
                    news.market->find(jsoncall::wholeNumber(pair.substr(dash + 1), -1), pair.substr(0, dash))) {
                stocks.push_back(s);
            }
        }
        start = end + 1;
    }
    std::string funType = p["req_funType"].asString("S4");
    if (funType.empty()) funType = "S4";
    std::vector<Value> items;
    for (int i = 0; i < kItemsPerColumn && !stocks.empty(); ++i) {
        const Security& s = *stocks[size_t(i) % stocks.size()];
        Value it = item(news, request, funType, i);
        it.set("code", s.code + "_" + std::to_string(s.marketId));
        it.set("name", s.name);
        it.set("title", s.name + "：自选股资讯（第" + std::to_string(i + 1) + "条）");
        items.push_back(std::move(it));
    }
    return HttpResponse::json(page(std::move(items), std::max(0, jsoncall::wholeNumber(p["req_sinceId"].asString(), 0)),
                                   pageSizeOf(p["req_count"].asString())));
}

HttpResponse newsDetail(const News& news, const HttpRequest& request) {
    auto query = request.queryItems();
    int position = -1;
    const int index = indexOf(query["id"], &position);
    const auto& securities = news.market->securities();
    if (index < 0 || position >= int(securities.size()))
        return HttpResponse::json(Value::dictionary({{"errCode", "2"}, {"errMsg", "资讯不存在"}}), 404);
    const std::string type = query["type"];
    const Security* stock = position >= 0 ? &securities[size_t(position)] : nullptr;
    Value listed = item(news, request, type, index, stock);
    // The article tells of the company its item does.
    const Security& s = stock                           ? *stock
                        : type == "N3"                  ? liveStockOf(news, index)
                        : kindOf(type) != Kind::General ? companyOf(news, index)
                                                        : securityOf(news, index);
    // A relative address is the file's name below the news station's PDF folder; an absolute one is used as it is.
    std::string pdf = index % 3 == 0   ? ""
                      : index % 3 == 1 ? "report-" + std::to_string(index) + ".pdf"
                                       : origin(request) + kPdfPath + "report-" + std::to_string(index) + ".pdf";
    std::string lineBreak = type == "Z1" ? "\r\n" : "";
    std::string body = "<p>" + s.name + "公告正文。</p>" + lineBreak + "<!--IMG#0--><p>第二段。</p>\n<!--LINK#0-->" +
                       "<p>再看图：</p><!--IMG#0--><!--IMG#1--><!--IMG#2-->" + lineBreak + "<!--LINK#1-->";
    const std::string market = std::to_string(s.marketId);
    Value detail = Value::dictionary({
        {"newsId", listed["newsId"]},
        {"source", listed["source"]},
        {"time", listed["time"]},
        {"title", listed["title"]},
        {"shareUrl", "/api/news20/share/?id=" + listed["newsId"].asString() + "&type=" + type},
        {"newsType", listed["newsType"]},
        {"pdfUrl", pdf},
        {"digest", listed["digest"]},
        {"news",
         Value::dictionary({
             {"body", body},
             {"images", Value::array({
                            Value::dictionary(
                                {{"src", origin(request) + kImagePath + "detail-" + std::to_string(index) + " 0.png"},
                                 {"alt", "图一"},
                                 {"width", "640"},
                                 {"height", "360"}}),
                            Value::dictionary(
                                {{"src", origin(request) + kImagePath + "detail-" + std::to_string(index) + "-1.png"},
                                 {"width", "640"},
                                 {"height", "480"}}),
                        })},
             {"links", Value::array({Value::dictionary(
                           {{"code", s.code}, {"name", s.name}, {"type", market}, {"linkType", "stock"}})})},
             {"contsCode", Value::array({Value::dictionary({{"code", s.code + "_" + market},
                                                            {"name", s.name},
                                                            {"type", std::to_string(s.codeType)},
                                                            {"linkType", "toStockDetail"}})})},
             {"videos", Value::array({Value::dictionary(
                            {{"videoUrl", origin(request) + "/api/news20video/" + listed["newsId"].asString() + ".mp4"},
                             {"imgUrl", origin(request) + kImagePath + "poster-" + std::to_string(index) + ".png"},
                             {"width", "640"},
                             {"height", "360"}})})},
             {"gif", Value::array()},
             {"audio", Value::array()},
         })},
    });
    return HttpResponse::json(detail);
}

HttpResponse calendar(const News& news, const HttpRequest&) {
    platform::ValueArray today, later;
    for (int i = 0; i < 6; ++i) {
        const Security& s = securityOf(news, i);
        Value day = Value::dictionary({{"id", idOf(i)},
                                       {"date", jsoncall::clockText(i < 3 ? 0 : (i - 2) * 86400.0).substr(0, 10)},
                                       {"title", s.name + "召开股东大会"},
                                       {"field", i % 2 ? "新能源" : "医药"},
                                       {"stock", s.code + "-" + std::to_string(s.marketId)}});
        (i < 3 ? today : later).push_back(std::move(day));
    }
    return HttpResponse::json(
        Value::dictionary({{"todayNews", Value(std::move(today))}, {"elseNews", Value(std::move(later))}}));
}

// "/api/news20/detail/" is an article, "/api/news20/detail" the calendar: one route, told apart by the slash.
HttpResponse detailOrCalendar(const News& news, const HttpRequest& request) {
    return request.path.ends_with("/") ? newsDetail(news, request) : calendar(news, request);
}

// A topic's lead: what the topic (named after the headline item "T<index>" that opens it) gathers.
std::string guidanceOf(const News& news, const std::string& topicId) {
    const int index = topicId.size() > 1 && topicId[0] == 'T' ? jsoncall::wholeNumber(topicId.substr(1), -1) : -1;
    const std::string subject = index >= 0 ? securityOf(news, index).name + "近期动态频出，" : "";
    return "专题导读：" + subject + "本专题汇集最新进展与市场反应，梳理其中的要点与影响。";
}

HttpResponse topic(const News& news, const HttpRequest& request) {
    std::string topicId = request.queryItems()["topic"];
    Value sections = Value::array();
    for (int section = 0; section < 2; ++section) {
        Value list = Value::array();
        for (int i = section * 3; i < section * 3 + 3; ++i) {
            Value it = item(news, request, "N1", i);
            it.set("topic", topicId);
            // A topic's row loads its picture from the address as it stands, so a name below the pictures' folder
            // goes out as that folder's whole address.
            if (const std::string picture = it["imgsrc1"].asString(); picture.starts_with("/"))
                it.set("imgsrc1", origin(request) + kImagePath + picture.substr(1));
            list.push(std::move(it));
        }
        sections.push(Value::dictionary({{"section", section ? "市场反应" : "最新进展"}, {"list", std::move(list)}}));
    }
    return HttpResponse::json(Value::dictionary({
        {"news", Value::dictionary({
                     {"header", Value::array({Value::dictionary(
                                    {{"banner", origin(request) + kImagePath + "banner-" + topicId + ".png"},
                                     {"guidance", guidanceOf(news, topicId)}})})},
                     {"sections", std::move(sections)},
                 })},
    }));
}

// A real two-page PDF; one name answers an HTML page instead, as a misconfigured server would.
HttpResponse pdfFile(const News&, const HttpRequest& request) {
    std::string name = request.params.count("name") ? request.params.at("name") : "news.pdf";
    if (name == kHtmlPdfName) return HttpResponse::bytes("<html><body>维护中</body></html>", "text/html");
    auto pdf = platform::CairoContext::pdf(platform::Rect(0, 0, 595, 842));
    for (int pageNumber = 0; pageNumber < 2; ++pageNumber) {
        if (pageNumber) pdf->beginPdfPage();
        pdf->setFillColor(platform::Color::rgba(0.2, 0.3 + 0.3 * pageNumber, 0.7, 1));
        pdf->fillRect(platform::Rect(60, 60 + double(name.size() % 7) * 10, 475, 200));
    }
    auto bytes = pdf->finishPdf();
    return HttpResponse::bytes(bytes ? std::string(bytes->begin(), bytes->end()) : std::string(), "application/pdf");
}

// A picture whose colours follow its name, so each name always gives the same PNG.
HttpResponse picture(const News&, const HttpRequest& request) {
    std::string name = request.params.count("name") ? request.params.at("name") : "";
    unsigned hash = 2166136261u;
    for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
    auto bitmap = platform::CairoContext::bitmap(platform::Size(120, 80), 1, true);
    bitmap->setFillColor(
        platform::Color::rgba((hash & 0xFF) / 255.0, ((hash >> 8) & 0xFF) / 255.0, ((hash >> 16) & 0xFF) / 255.0, 1));
    bitmap->fillRect(platform::Rect(0, 0, 120, 80));
    bitmap->setFillColor(platform::Color::rgba(1, 1, 1, 1));
    bitmap->fillRect(platform::Rect(10 + (hash >> 24) % 60, 20, 40, 40));
    auto png = bitmap->takeImage()->pngData();
    return HttpResponse::bytes(png ? std::string(png->begin(), png->end()) : std::string(), "image/png");
}

constexpr ServiceRoute<News> kNewsRoutes[] = {
    {"GET", "/api/news20/list", newsList},           {"POST", "/api/news20/select", watchListNews},
    {"GET", "/api/news20/detail", detailOrCalendar}, {"GET", "/api/news20/topic", topic},
    {"GET", "/api/news20pdf/{name}", pdfFile},       {"GET", "/api/news20img/{name}", picture},
};

} // namespace

void installNewsService(Station& station, std::shared_ptr<const SampleMarket> market) {
    installRoutes(station, std::make_shared<const News>(std::move(market)), kNewsRoutes);
}

} // namespace station
