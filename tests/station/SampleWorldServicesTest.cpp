// The services beside the quotes tell the quotes' story: news items of their column's kind with pictures that load
// and times that stay, live items and price alerts stamped while the market trades, at prices it traded.
#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/network/URLConnection.h"
#include "station/Station.h"
#include "station/quotes/SampleMarket.h"
#include "station/sites/MessageService.h"
#include "station/sites/NewsService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

using platform::Value;
using namespace station;

namespace {

class SampleWorldServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A Saturday evening: the market last traded on Friday.
        clock.setLocal(2026, 12, 19, 18, 20, 0);
        installNewsService(server, market);
        installMessageService(server, market);
        ASSERT_TRUE(server.start().ok());
    }

    struct Reply {
        int64_t status = 0;
        Value body;
    };
    Reply fetch(const std::string& path, const std::string& method = "GET", const std::string& body = "") {
        platform::URLRequest r(server.baseURL() + path, 10);
        r.httpMethod = method;
        if (!body.empty()) r.setHTTPBody(body);
        auto result = platform::URLConnection::sendSynchronousRequest(r);
        Reply reply;
        if (!result.response) return reply;
        reply.status = result.response->statusCode();
        auto parsed = platform::json::parseData(result.data);
        if (parsed.ok()) reply.body = parsed.value();
        return reply;
    }
    Value list(const std::string& query) { return fetch("api/news20/list?" + query).body["news"]; }

    platform::TestClock clock;
    std::shared_ptr<SampleMarket> market = std::make_shared<SampleMarket>(7);
    Station server;
};

// minute-precision local time text "yyyy-MM-dd HH:mm" -> (yyyymmdd, hhmm)
std::pair<int, int> moment(const std::string& text) {
    const int date =
        std::stoi(text.substr(0, 4)) * 10000 + std::stoi(text.substr(5, 2)) * 100 + std::stoi(text.substr(8, 2));
    return {date, std::stoi(text.substr(11, 2)) * 100 + std::stoi(text.substr(14, 2))};
}

} // namespace

TEST_F(SampleWorldServicesTest, EachColumnTellsItsOwnKindWithPicturesThatLoadAndTimesThatStay) {
    struct Case {
        const char* query;
        const char* mark; // what every item's title says (a notice's: how it ends; a code: the digest's)
        bool ofStock;
    };
    for (const Case& c : std::vector<Case>{{"req_funType=S2&req_stockCode=6000002", "公告", true},
                                           {"req_funType=S2&req_stockCode=6000002", "600000", false},
                                           {"req_funType=S3&req_stockCode=6000002", "评级", true},
                                           {"req_funType=S1&req_stockCode=6000002", "：", true},
                                           {"req_funType=R0", "评级", false},
                                           {"req_funType=S2", "", false}}) {
        SCOPED_TRACE(c.query);
        const Value items = list(c.query);
        ASSERT_GT(items.size(), 0u);
        for (size_t i = 0; i < items.size(); ++i) {
            const std::string title = items[i]["title"].asString();
            if (std::string(c.mark) == "600000") {
                EXPECT_NE(items[i]["digest"].asString().find(c.mark), std::string::npos) << title;
                continue;
            }
            if (std::string(c.mark) == "公告") {
                EXPECT_TRUE(title.ends_with("公告") || title.ends_with("通知") || title.ends_with("报告")) << title;
            } else {
                EXPECT_NE(title.find(c.mark), std::string::npos) << title;
            }
            if (c.ofStock) {
                EXPECT_NE(title.find(market->find(2, "600000")->name), std::string::npos) << title;
            }
            EXPECT_EQ(title.find("指数"), std::string::npos) << "a company column tells of companies: " << title;
        }
    }
    // An article opened from a stock's list tells of that stock, as its row did.
    for (const char* column : {"S1", "S2", "S3"}) {
        const Value row = list(std::string("req_funType=") + column + "&req_stockCode=6000002")[size_t(2)];
        const Value article = fetch("api/news20/detail/?id=" + row["newsId"].asString() + "&type=" + column).body;
        EXPECT_EQ(article["title"].asString(), row["title"].asString()) << column;
        EXPECT_EQ(article["time"].asString(), row["time"].asString()) << column;
        EXPECT_NE(row["newsId"].asString(), list(std::string("req_funType=") + column)[size_t(2)]["newsId"].asString());
    }
    // A research report names its institution as its source; notices come from the exchange.
    EXPECT_NE(list("req_funType=S3&req_stockCode=6000002")[size_t(0)]["title"].asString().find(
                  list("req_funType=S3&req_stockCode=6000002")[size_t(0)]["source"].asString()),
              std::string::npos);
    EXPECT_EQ(list("req_funType=S2&req_stockCode=6000002")[size_t(0)]["source"].asString(), "上海证券交易所");

    // A stock item's picture is a name below the pictures' folder, and that folder's address answers it.
    const Value headlines = list("req_funType=N1&req_count=50");
    int pictured = 0;
    for (size_t i = 0; i < headlines.size(); ++i) {
        if (headlines[i]["code"].asString().empty() || headlines[i]["layout"].asString() != "1") continue;
        const std::string picture = headlines[i]["imgsrc1"].asString();
        ASSERT_EQ(picture.front(), '/') << picture;
        EXPECT_EQ(picture.find("/api/"), std::string::npos) << picture;
        platform::URLRequest r(server.baseURL() + "api/news20img" + picture, 10);
        EXPECT_EQ(platform::URLConnection::sendSynchronousRequest(r).response->statusCode(), 200) << picture;
        ++pictured;
    }
    EXPECT_GT(pictured, 0);
    // A topic's rows take their pictures' addresses as they stand: whole addresses that answer.
    const Value sections = fetch("api/news20/topic?topic=T3").body["news"]["sections"];
    ASSERT_GT(sections.size(), 0u);
    int topicPictures = 0;
    for (size_t s = 0; s < sections.size(); ++s) {
        const Value rows = sections[s]["list"];
        for (size_t i = 0; i < rows.size(); ++i) {
            const std::string picture = rows[i]["imgsrc1"].asString();
            if (picture.empty()) continue;
            ASSERT_TRUE(picture.starts_with(server.baseURL())) << picture;
            platform::URLRequest r(picture, 10);
            EXPECT_EQ(platform::URLConnection::sendSynchronousRequest(r).response->statusCode(), 200) << picture;
            ++topicPictures;
        }
    }
    EXPECT_GT(topicPictures, 0);

    // An item keeps its time: the list a minute later and the article tell the one it was made with.
    const std::string first = headlines[size_t(1)]["time"].asString();
    clock.advance(61);
    EXPECT_EQ(list("req_funType=N1&req_count=50")[size_t(1)]["time"].asString(), first);
    EXPECT_EQ(fetch("api/news20/detail/?id=" + headlines[size_t(1)]["newsId"].asString() + "&type=N1")
                  .body["time"]
                  .asString(),
              first);
}

TEST_F(SampleWorldServicesTest, LiveItemsAndAlertsAreStampedWhileTheMarketTradesAtPricesItTraded) {
    const Value live = list("req_funType=N3&req_count=50");
    ASSERT_GT(live.size(), 10u);
    EXPECT_EQ(live[size_t(0)]["time"].asString(), "2026-12-18 14:57") << "the last session's latest minute";
    // Each tells of a share trading at that moment, in the direction it stands then; one, long enough to fold past
    // three lines on a landscape screen (about forty characters a line), closes with the share's figures.
    const auto characters = [](const std::string& text) {
        return std::count_if(text.begin(), text.end(),
                             [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    };
    int reports = 0;
    for (size_t i = 0; i < live.size(); ++i) {
        const auto [date, hhmm] = moment(live[i]["time"].asString());
        EXPECT_TRUE(SampleMarket::isTradingDay(1, date)) << date;
        EXPECT_TRUE((hhmm >= 930 && hhmm <= 1130) || (hhmm >= 1300 && hhmm <= 1500)) << hhmm;
        const std::string title = live[i]["title"].asString();
        SCOPED_TRACE(title);
        const std::string name = title.substr(0, title.find("盘中异动："));
        const Security* named = nullptr;
        for (const auto& s : market->securities())
            if ((s.marketId == 1 || s.marketId == 2) && s.name == name) named = &s;
        ASSERT_TRUE(named);
        const Quote q = market->quote(*named, date, hhmm * 100);
        EXPECT_FALSE(q.suspended);
        bool falling = false;
        for (const char* word : {"下挫", "走低", "净流出", "乏力", "涌出"})
            falling = falling || title.find(word) != std::string::npos;
        EXPECT_EQ(falling, q.change < 0) << q.changePercent;
        if (title.find("截至") == std::string::npos) continue;
        ++reports;
        EXPECT_GE(characters(title), 160);
        char figures[96];
        std::snprintf(figures, sizeof figures, "%02d:%02d，%s（%s）报%.2f元，%s%.2f%%", hhmm / 100, hhmm % 100,
                      named->name.c_str(), named->code.c_str(), q.last, q.change < 0 ? "跌" : "涨",
                      std::abs(q.changePercent));
        EXPECT_NE(title.find(figures), std::string::npos) << figures;
        EXPECT_NE(live[i]["digest"].asString().find(figures), std::string::npos);
    }
    EXPECT_EQ(reports, 1);

    const Value alerts =
        fetch("api/msg-service/get_num_push_sms", "POST",
              platform::json::write(
                  Value::dictionary({{"identifier", "a"}, {"typeCode", "1"}, {"start", "0"}, {"num", "10"}}))
                  .value())
            .body;
    const Value sms = alerts["data"]["sms"].isArray() ? alerts["data"]["sms"] : alerts["sms"];
    ASSERT_GT(sms.size(), 0u) << platform::json::write(alerts).value();
    for (size_t i = 0; i < sms.size(); ++i) {
        const std::string time = sms[i]["time"].asString();
        const auto [date, hhmm] = moment(time);
        EXPECT_TRUE(SampleMarket::isTradingDay(1, date)) << time;
        EXPECT_TRUE((hhmm >= 930 && hhmm <= 1130) || (hhmm >= 1300 && hhmm <= 1500)) << time;
        const Security& s = *market->find(std::stoi(sms[i]["marketid"].asString()), sms[i]["stock_code"].asString());
        const Quote q = market->quote(s, date, hhmm * 100 + std::stoi(time.substr(17, 2)));
        char price[32];
        std::snprintf(price, sizeof price, "最新价%.2f元", q.last);
        EXPECT_NE(sms[i]["content"].asString().find(price), std::string::npos) << sms[i]["content"].asString();
    }
}
