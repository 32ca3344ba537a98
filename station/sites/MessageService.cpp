// The message service and the alert service: generated messages of each type about stocks of the market, and
// the price-alert conditions each user sets, kept while the station runs.
#include "station/sites/MessageService.h"

#include "platform/core/Clock.h"
#include "station/Routes.h"
#include "station/quotes/SampleMarket.h"
#include "station/sites/JsonCall.h"
#include "station/sites/NewShareService.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace station {

namespace {

using platform::Value;

constexpr int kMessagesPerType = 25;

struct TypeInfo {
    const char* code;
    const char* name;
};
constexpr TypeInfo kTypes[] = {
    {"1", "价格预警"}, {"2", "公告"}, {"3", "新股申购"}, {"7", "新股中签"}, {"8", "活动消息"}};

// The activity pages that activity messages open.
struct Activity {
    const char* name;
    const char* title;
    const char* text;
};
constexpr Activity kActivities[] = {
    {"kaihu", "开户有礼", "即日起新开户即送三个月Level-2行情体验，名额有限，先到先得。"},
    {"level2", "Level-2行情体验", "十档行情、逐笔成交，助您看清每一笔买卖。"},
    {"xingu", "新股申购指南", "一键申购当日全部新股，中签后请保证账户资金充足。"},
};

struct Messages {
    std::shared_ptr<const SampleMarket> market;
    std::vector<const Security*> stocks;       // the mainland stocks the messages are about
    std::vector<const Security*> todaysShares; // the new shares open for subscription today
    // Handlers run on the station's thread.
    mutable std::mutex lock;
    mutable std::map<std::string, std::set<std::string>> cleared;      // identifier -> cleared message types
    mutable std::map<std::string, std::set<std::string>> alertCleared; // identifier -> cleared alert types
    mutable std::map<std::string, std::vector<Value>> conditions;      // identifier -> alert conditions
    mutable int nextOrder = 1;
    // When the messages were made: fixed at the first answer, so a message keeps its time. Call with the lock held.
    mutable std::optional<platform::Date> made;
    platform::Date madeAt() const {
        if (!made) made = platform::Clock::now();
        return *made;
    }
};

const TypeInfo* typeOf(const std::string& code) {
    for (const auto& t : kTypes)
        if (code == t.code) return &t;
    return nullptr;
}

std::string price(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::string momentText(int yyyymmdd, int hhmmss) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", yyyymmdd / 10000, yyyymmdd / 100 % 100,
                  yyyymmdd % 100, hhmmss / 10000, hhmmss / 100 % 100, hhmmss % 100);
    return text;
}

// The index-th newest message of a type, about one stock of the market. Call with the lock held.
Value message(const Messages& m, const TypeInfo& type, int index, const std::string& host) {
    const int t = jsoncall::wholeNumber(type.code, 0);
    const Security& s = *m.stocks[size_t(index * 7 + t * 13) % m.stocks.size()];
    const std::string name = s.name + "(" + s.code + ")";
    std::string title, content, url;
    const Security* about = &s;
    const platform::Date sent = m.madeAt().addingSeconds(-(index * 3 + t) * 3600.0);
    std::string time = jsoncall::clockText(sent.secondsSince1970 - platform::Clock::now().secondsSince1970);
    switch (t) {
    case 1: {
        // An alert goes out while the stock trades, at a price it reached then: the newest in the latest trading
        // minute, each older one some trading minutes (and seconds) before it.
        auto c = platform::Calendar::components(m.madeAt(), platform::Clock::localTimeZone());
        int day = c.year * 10000 + c.month * 100 + c.day, moment = c.hour * 10000 + c.minute * 100;
        SampleMarket::tradingMinutesBefore(s.marketId, index * 41 + 3, day, moment);
        moment += (index * 17 + 7) % 60;
        title = "价格预警";
        content = name + "最新价" + price(m.market->quote(s, day, moment).last) + "元，已达到您设置的预警价格。";
        time = momentText(day, moment);
        break;
    }
    case 2:
        title = s.name + "发布公告";
        // A short HTML body, as the service sends announcements: the detail screen reads its structure.
        content = "<p>" + name + "关于召开<b>2026年第一次临时股东大会</b>的通知。</p><p>详见<a href=\"http://" + host +
                  "/activity/" + kActivities[size_t(index) % std::size(kActivities)].name +
                  ".html\">公告全文</a>。</p>";
        break;
    case 3: {
        // The day's new shares of the IPO file, so the calendar and the messages show one sample world.
        const Security& share = m.todaysShares.empty() ? s : *m.todaysShares[size_t(index) % m.todaysShares.size()];
        title = "今日新股申购：" + share.name;
        content = share.name + "(" + share.code + ")今日申购，发行价" + price(newShareIssuePrice(share)) +
                  "元，申购代码" + newShareSubscriptionCode(share) + "，请及时申购。";
        about = &share;
        break;
    }
    case 7:
        title = "新股中签提醒";
        content = "恭喜您中签" + name + "，请确保账户资金充足以完成缴款。";
        break;
    default: {
        // An activity message is titled by its activity.
        const Activity& activity = kActivities[size_t(index) % std::size(kActivities)];
        title = activity.title;
        content = activity.text;
        url = "http://" + host + "/activity/" + activity.name + ".html";
        break;
    }
    }
    return Value::dictionary({{"typeCode", type.code},
                              {"typeName", type.name},
                              {"id", std::string(type.code) + "-" + std::to_string(index)},
                              {"title", title},
                              {"time", time},
                              {"marketid", std::to_string(about->marketId)},
                              {"content", content},
                              {"stock_code", about->code},
                              {"url", url}});
}

// The number of messages a user still has of a type. Call with the lock held.
int remaining(const Messages& m, const std::string& identifier, const TypeInfo& type) {
    auto it = m.cleared.find(identifier);
    return it != m.cleared.end() && it->second.count(type.code) ? 0 : kMessagesPerType;
}

HttpResponse lastMessages(const Messages& m, const HttpRequest& request) {
    const std::string identifier = jsoncall::body(request)["identifier"].asString();
    const std::string host = request.header("Host").value_or("127.0.0.1");
    std::lock_guard guard(m.lock);
    Value sms = Value::array();
    for (const auto& type : kTypes)
        if (remaining(m, identifier, type) > 0) sms.push(message(m, type, 0, host));
    return jsoncall::answer("0", "成功", Value::dictionary({{"sms", sms}}));
}

HttpResponse pushedMessages(const Messages& m, const HttpRequest& request) {
    const Value body = jsoncall::body(request);
    const TypeInfo* type = typeOf(body["typeCode"].asString());
    const int start = std::max(0, jsoncall::wholeNumber(body["start"].asString(), 0));
    const int count = std::clamp(jsoncall::wholeNumber(body["num"].asString(), 10), 0, 50);
    const std::string host = request.header("Host").value_or("127.0.0.1");
    std::lock_guard guard(m.lock);
    const int total = type ? remaining(m, body["identifier"].asString(), *type) : 0;
    Value sms = Value::array();
    for (int i = start; i < std::min(total, start + count); ++i) sms.push(message(m, *type, i, host));
    return jsoncall::answer(
        "0", "成功",
        Value::dictionary(
            {{"total_num", std::to_string(total)}, {"current_num", std::to_string(sms.size())}, {"sms", sms}}));
}

HttpResponse messageCounts(const Messages& m, const HttpRequest& request) {
    const Value body = jsoncall::body(request);
    const std::string code = body["typeCode"].asString();
    std::lock_guard guard(m.lock);
    Value sms = Value::array();
    for (const auto& type : kTypes) {
        if (code != "0" && code != type.code) continue;
        const int total = remaining(m, body["identifier"].asString(), type);
        sms.push(Value::dictionary(
            {{"typeCode", type.code}, {"typeName", type.name}, {"total_num", std::to_string(total)}}));
    }
    return jsoncall::answer("0", "成功", Value::dictionary({{"sms", sms}}));
}

HttpResponse clearMessages(const Messages& m, const HttpRequest& request) {
    const Value body = jsoncall::body(request);
    const TypeInfo* type = typeOf(body["typeCode"].asString());
    if (!type) return jsoncall::answer("2", "消息类型不存在");
    std::lock_guard guard(m.lock);
    m.cleared[body["identifier"].asString()].insert(type->code);
    return jsoncall::answer("0", "清空成功");
}

// Runs an alert call for the body's user; the alert service knows no user without an identifier.
template <class Call>
HttpResponse forUser(const Messages& m, const HttpRequest& request, Call call) {
    const Value body = jsoncall::body(request);
    const std::string identifier = body["identifier"].asString();
    if (identifier.empty()) return jsoncall::answer("-1", "用户未登录");
    std::lock_guard guard(m.lock);
    return call(identifier, body);
}

HttpResponse placeAlerts(const Messages& m, const HttpRequest& request) {
    return forUser(m, request, [&](const std::string& identifier, const Value& body) {
        auto& kept = m.conditions[identifier];
        Value placed = Value::array();
        const Value& order = body["order"];
        for (size_t i = 0; i < order.size(); ++i) {
            Value condition = order[i];
            if (!condition.isDictionary()) continue;
            std::string id = condition["orderId"].asString();
            auto same = std::find_if(kept.begin(), kept.end(),
                                     [&](const Value& c) { return !id.empty() && c["orderId"].asString() == id; });
            if (same == kept.end()) {
                id = std::to_string(m.nextOrder++);
                condition.set("orderId", id);
                kept.push_back(condition);
            } else {
                *same = condition;
            }
            placed.push(Value::dictionary({{"orderId", id}}));
        }
        return jsoncall::answer("0", "预警设置成功", Value::dictionary({{"order", placed}}));
    });
}

HttpResponse queryAlerts(const Messages& m, const HttpRequest& request) {
    return forUser(m, request, [&](const std::string& identifier, const Value& body) {
        const std::string orderId = body["orderId"].asString(), serviceId = body["serviceId"].asString();
        Value found = Value::array();
        for (const auto& c : m.conditions[identifier]) {
            if (!orderId.empty() && orderId != "0" && c["orderId"].asString() != orderId) continue;
            if (!serviceId.empty() && serviceId != "0" && c["serviceId"].asString() != serviceId) continue;
            found.push(c);
        }
        return jsoncall::answer("0", "成功", Value::dictionary({{"order", found}}));
    });
}

HttpResponse alertTypes(const Messages& m, const HttpRequest& request) {
    const std::string host = request.header("Host").value_or("127.0.0.1");
    return forUser(m, request, [&](const std::string& identifier, const Value&) {
        Value sms = Value::array();
        if (!m.alertCleared[identifier].count("1")) {
            Value latest = message(m, kTypes[0], 0, host);
            sms.push(Value::dictionary({{"content", latest["content"]},
                                        {"time", latest["time"]},
                                        {"typeCode", "1"},
                                        {"typeName", kTypes[0].name}}));
        }
        return jsoncall::answer("0", "成功", Value::dictionary({{"sms", sms}}));
    });
}

HttpResponse alertMessages(const Messages& m, const HttpRequest& request) {
    const std::string host = request.header("Host").value_or("127.0.0.1");
    return forUser(m, request, [&](const std::string& identifier, const Value& body) {
        const std::string code = body["typeCode"].asString();
        const int count = int(std::clamp<int64_t>(body["num"].asInteger(20), 0, kMessagesPerType));
        Value sms = Value::array();
        if (code == "1" && !m.alertCleared[identifier].count(code)) {
            for (int i = 0; i < count; ++i) {
                Value item = message(m, kTypes[0], i, host);
                const Security* s = m.market->find(jsoncall::wholeNumber(item["marketid"].asString(), 0),
                                                   item["stock_code"].asString());
                sms.push(Value::dictionary({{"content", item["content"]},
                                            {"time", item["time"]},
                                            {"marketId", item["marketid"]},
                                            {"stockCode", item["stock_code"]},
                                            {"stockName", s ? s->name : ""},
                                            {"id", item["id"]}}));
            }
        }
        return jsoncall::answer("0", "成功", Value::dictionary({{"sms", sms}}));
    });
}

HttpResponse clearAlerts(const Messages& m, const HttpRequest& request) {
    return forUser(m, request, [&](const std::string& identifier, const Value& body) {
        m.alertCleared[identifier].insert(body["typeCode"].asString());
        // The alert service answers 1 for cleared.
        return jsoncall::answer("1", "清空成功");
    });
}

// An activity's page: a title, a paragraph and a picture of the station.
HttpResponse activityPage(const Messages&, const HttpRequest& request) {
    const std::string prefix = "/activity/";
    const std::string file = request.path.substr(prefix.size());
    for (const auto& a : kActivities) {
        if (file != std::string(a.name) + ".html") continue;
        std::string page = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
                           "content=\"width=device-width\"><title>" +
                           std::string(a.title) +
                           // The app marks the page "night" under its night skin.
                           "</title><style>html.night body{background:#111318;color:#E6E8EB}</style></head><body><h1>" +
                           a.title + "</h1><p>" + a.text + "</p><img src=\"/api/image/activity_" + a.name +
                           ".png\" style=\"width:100%\"></body></html>";
        return HttpResponse::bytes(std::move(page), "text/html; charset=utf-8");
    }
    return HttpResponse::empty(404);
}

constexpr ServiceRoute<Messages> kMessageRoutes[] = {
    {"GET", "/activity/*", activityPage},
    {"POST", "/api/msg-service/get_last_msg", lastMessages},
    {"POST", "/api/msg-service/get_num_push_sms", pushedMessages},
    {"POST", "/api/msg-service/get_count_push_sms", messageCounts},
    {"POST", "/api/msg-service/clear", clearMessages},
    {"POST", "/api/alarm/order", placeAlerts},
    {"POST", "/api/alarm/query", queryAlerts},
    {"POST", "/api/alarm/smslist", alertTypes},
    {"POST", "/api/alarm/smscontent", alertMessages},
    {"POST", "/api/alarm/clear", clearAlerts},
};

std::shared_ptr<Messages> makeMessages(std::shared_ptr<const SampleMarket> market) {
    auto messages = std::make_shared<Messages>();
    for (const auto& s : market->securities())
        if ((s.marketId == 1 || s.marketId == 2) && s.codeType == 1) messages->stocks.push_back(&s);
    for (const auto& share : newShares(*market))
        if (share.subscribeDay == 0) messages->todaysShares.push_back(share.security);
    messages->market = std::move(market);
    return messages;
}

} // namespace

void installMessageService(Station& station, std::shared_ptr<const SampleMarket> market) {
    installRoutes(station, std::shared_ptr<const Messages>(makeMessages(std::move(market))), kMessageRoutes);
}

platform::Value newestAnnouncement(std::shared_ptr<const SampleMarket> market, const std::string& host) {
    const auto messages = makeMessages(std::move(market));
    return message(*messages, *typeOf("2"), 0, host);
}

std::string activityPageURL(const std::string& host, size_t index) {
    return "http://" + host + "/activity/" + kActivities[index % std::size(kActivities)].name + ".html";
}

} // namespace station
