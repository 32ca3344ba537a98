// The message and alert services' replies as the app reads them: bodies made by hand, and the station's own
// answers to the app's senders, with the bodies the station received.
#include "net/NetRequestSupport.h"

#include "foundation/NSString+NUV_ThreeDES.h"
#include "messages/NUV_ClearMsgListRes.h"
#include "messages/NUV_LastMsgQueryData.h"
#include "messages/NUV_LastMsgQueryRes.h"
#include "messages/NUV_MessageContentData.h"
#include "messages/NUV_MessageContentQueryRes.h"
#include "messages/NUV_MessageListData.h"
#include "messages/NUV_MessageListQueryRes.h"
#include "messages/NUV_MsgServicePushCountData.h"
#include "messages/NUV_MsgServicePushCountRes.h"
#include "messages/NUV_MsgServicePushListData.h"
#include "messages/NUV_MsgServicePushListRes.h"
#include "messages/NUV_NewMessageListData.h"
#include "messages/NUV_NewMessageListQueryRes.h"
#include "messages/NUV_WarnOrderRes.h"
#include "messages/NUV_WarnQueryRes.h"
#include "messages/NUV_WarnorderCleanRes.h"
#include "messages/UQ_MeMessageDataModel.h"
#include "net/NUV_BaseDataControl.h"
#include "net/NUV_WarnOrderData.h"
#include "net/UQ_BaseReqDelegateManager.h"
#include "platform/core/Json.h"
#include "platform/network/URLConnection.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"

#include <gtest/gtest.h>

#include <set>

using namespace nettest;
using platform::Value;

namespace {

// Gives a reply of any type the raw bytes of a body, with no request or station behind it. The
// body may be empty or no JSON at all, which is how the failure cases below are made.
template <class T>
std::shared_ptr<T> unpacked(const std::string& body) {
    auto reply = T::create();
    reply->unpackBodyWithNSData(platform::Data(body.begin(), body.end()), 0);
    return reply;
}

// Every reply whose code the app reads as an integer, reading one body.
struct IntegerCode {
    const char* name;
    // The code and the message are returned together so that one function type covers reply
    // classes of different types.
    std::function<std::pair<int64_t, std::optional<std::string>>(const std::string&)> read;
};

// The reply type is hidden in a lambda that builds a fresh reply for each body, so nothing read
// from one body can linger in the next. A new reply class joins the table below with one line.
template <class T>
IntegerCode integerCode() {
    return {T::staticClassName(), [](const std::string& body) {
                auto reply = unpacked<T>(body);
                return std::make_pair(reply->errCode, reply->errMsg);
            }};
}

TEST(MessageReplies, IntegerCodesCountTextZeroAndMissingAsSuccessAndAnyOtherBodyAsFailure) {
    const IntegerCode replies[] = {
        integerCode<NUV_LastMsgQueryRes>(),       integerCode<NUV_MsgServicePushCountRes>(),
        integerCode<NUV_MsgServicePushListRes>(), integerCode<NUV_ClearMsgListRes>(),
        integerCode<NUV_MessageListQueryRes>(),   integerCode<NUV_MessageContentQueryRes>(),
        integerCode<NUV_WarnQueryRes>(),
    };
    struct Case {
        const char* body;
        int64_t errCode;
        // An absent message and an empty one are different results: a body without errMsg leaves
        // nullopt, while a body that is not an object gives an empty text beside the code -1.
        std::optional<std::string> errMsg;
    } cases[] = {
        {R"({"errCode":"0","errMsg":"成功"})", 0, "成功"},
        {R"({"errCode":0})", 0, std::nullopt},
        {R"({"errMsg":""})", 0, ""},
        {R"({"errCode":"-3","errMsg":"用户不存在"})", -3, "用户不存在"},
        {R"({"errCode":2})", 2, std::nullopt},
        // Not a JSON object: a failed reply, so no receiver takes it for an empty success.
        {"", -1, ""},
        {"<html>502</html>", -1, ""},
        {R"([{"errCode":0}])", -1, ""},
        {R"("ok")", -1, ""},
    };
    // Seven replies by nine bodies make 63 readings, so the class name and the body go into each
    // failure text.
    for (const auto& reply : replies)
        for (const auto& c : cases) {
            auto [code, message] = reply.read(c.body);
            EXPECT_EQ(code, c.errCode) << reply.name << " " << c.body;
            EXPECT_EQ(message, c.errMsg) << reply.name << " " << c.body;
        }
}

TEST(MessageReplies, TextCodesStayAsReceived) {
    struct Case {
        const char* body;
        // The code is a Value here and not an integer, so "1" and 1 are two different answers. A
        // missing code is an empty Value and an unreadable body gives the number -1, not the text.
        Value errCode;
    } cases[] = {
        {R"({"errCode":"1","errMsg":"已清空"})", Value("1")},
        {R"({"errCode":1})", Value(1)},
        {R"({"errCode":"0"})", Value("0")},
        {R"({"errMsg":"x"})", Value()},
        {"not json", Value(-1)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(unpacked<NUV_WarnorderCleanRes>(c.body)->errCode, c.errCode) << c.body;
        EXPECT_EQ(unpacked<NUV_WarnOrderRes>(c.body)->errCode, c.errCode) << c.body;
    }
    // The message is read beside the code even where the code is kept as text.
    EXPECT_EQ(unpacked<NUV_WarnorderCleanRes>(R"({"errCode":"1","errMsg":"已清空"})")->errMsg, "已清空");
}

TEST(MessageReplies, ListsWithoutRecordsStayAbsent) {
    // Five ways to have no records: an empty array, no key, a text instead of an array, an array
    // holding no objects, and no JSON at all. Each leaves the optional empty and not an empty
    // list, so a receiver has one case to check. The element that looks like JSON is a text, and
    // it is not parsed into a record.
    for (const char* body : {R"({"errCode":"0","sms":[]})", R"({"errCode":"0"})", R"({"errCode":"0","sms":"none"})",
                             R"({"errCode":"0","sms":["{\"title\":\"a text, not a message\"}", 3]})", "oops"}) {
        EXPECT_FALSE(unpacked<NUV_LastMsgQueryRes>(body)->sms) << body;
        EXPECT_FALSE(unpacked<NUV_MsgServicePushCountRes>(body)->sms) << body;
        EXPECT_FALSE(unpacked<NUV_MsgServicePushListRes>(body)->sms) << body;
        EXPECT_FALSE(unpacked<NUV_MessageListQueryRes>(body)->sms) << body;
        EXPECT_FALSE(unpacked<NUV_MessageContentQueryRes>(body)->sms) << body;
    }
    EXPECT_FALSE(unpacked<NUV_WarnOrderRes>(R"({"errCode":"0","order":[]})")->order);
    // This reply takes its records from the key "news", though the member is called sms as in the
    // others.
    EXPECT_FALSE(unpacked<NUV_NewMessageListQueryRes>(R"({"news":[]})")->sms);
}

TEST(MessageReplies, RecordsTakeEachFieldFromItsKeyInOrder) {
    // The body mixes what a reader can trip over: a number as id, a shownTime from outside, an
    // element that is no object, and a second record with most keys missing.
    auto list = unpacked<NUV_MsgServicePushListRes>(R"({"errCode":"0","total_num":"25","current_num":"2","sms":[
        {"typeCode":"2","typeName":"公告","id":17,"title":"停牌公告","time":"2018-06-12 10:00:00","marketid":"1",
         "content":"<p>正文</p>","stock_code":"600000","url":"http://x/a","shownTime":"刚刚"},
        "skipped",
        {"typeCode":"2","title":"第二条"}]})");
    // The totals stay text, and total_num speaks of all messages while the array holds only this
    // page's.
    EXPECT_EQ(list->total_num, "25");
    EXPECT_EQ(list->current_num, "2");
    ASSERT_TRUE(list->sms);
    // Three elements give two records: the text in the middle is passed over, and the one after it
    // is still read.
    ASSERT_EQ(list->sms->size(), 2u);
    const auto& first = *(*list->sms)[0];
    // The key "id" ends up in DataID, and the number 17 becomes the text "17".
    EXPECT_EQ(first.DataID, "17");
    EXPECT_EQ(first.typeName, "公告");
    EXPECT_EQ(first.time, "2018-06-12 10:00:00");
    EXPECT_EQ(first.marketid, "1");
    EXPECT_EQ(first.content, "<p>正文</p>");
    EXPECT_EQ(first.stock_code, "600000");
    EXPECT_EQ(first.url, "http://x/a");
    EXPECT_EQ(first.shownTime, ""); // ours, never the reply's
    const auto& second = *(*list->sms)[1];
    EXPECT_EQ(second.title, "第二条");
    // A key that is missing leaves its field absent, while shownTime starts as an empty text in
    // every record checked here.
    EXPECT_FALSE(second.url);
    EXPECT_FALSE(second.stock_code);
    EXPECT_EQ(second.shownTime, "");

    auto last = unpacked<NUV_LastMsgQueryRes>(
        R"({"sms":[{"typeCode":"3","typeName":"新股申购","id":"9","title":"t","time":"1","marketid":"2","content":"c","stock_code":"7"}]})");
    ASSERT_TRUE(last->sms);
    EXPECT_EQ((*last->sms)[0]->DataID, "9");
    EXPECT_EQ((*last->sms)[0]->stock_code, "7");

    auto counts = unpacked<NUV_MsgServicePushCountRes>(
        R"({"sms":[{"typeCode":"2","typeName":"公告","total_num":"25"},{"typeCode":"3","total_num":0}]})");
    ASSERT_TRUE(counts->sms);
    // The number 0 becomes the text "0" and does not pass for a missing total.
    EXPECT_EQ((*counts->sms)[1]->total_num, "0");
    EXPECT_EQ((*counts->sms)[0]->typeName, "公告");

    auto types = unpacked<NUV_MessageListQueryRes>(
        R"({"sms":[{"content":"浦发银行涨到10.50","time":"2018-06-01 10:20:30.0","typeCode":"1","typeName":"价格预警"}]})");
    ASSERT_TRUE(types->sms);
    EXPECT_EQ((*types->sms)[0]->typeName, "价格预警");
    EXPECT_EQ((*types->sms)[0]->time, "2018-06-01 10:20:30.0");

    auto alerts = unpacked<NUV_MessageContentQueryRes>(
        R"({"sms":[{"content":"c","time":"t","marketId":"2","stockCode":"600000","stockName":"浦发银行","id":"88"}]})");
    ASSERT_TRUE(alerts->sms);
    // This service spells its keys marketId and stockCode where the push list has marketid and
    // stock_code, and its id goes to newsId. The spelling has to match key by key.
    EXPECT_EQ((*alerts->sms)[0]->newsId, "88");
    EXPECT_EQ((*alerts->sms)[0]->stockName, "浦发银行");
    EXPECT_EQ((*alerts->sms)[0]->marketId, "2");

    // The service sends no code with the new-message list: whatever the body says, it is not read.
    auto news = unpacked<NUV_NewMessageListQueryRes>(R"({"errCode":"5","errMsg":"x","news":[
        {"ack":"1","content":"c","createTime":"2018","descrip":"d","detailImageUrl":"u","id":"m1","tittle":"标题",
         "destType":"2","topicId":"t","destId":"9","isRead":true}]})");
    EXPECT_EQ(news->errCode, 0);
    EXPECT_FALSE(news->errMsg);
    ASSERT_TRUE(news->sms);
    const auto& entry = *(*news->sms)[0];
    // The id goes to msgId, and the title is read from the key "tittle", spelled as the service
    // sends it.
    EXPECT_EQ(entry.msgId, "m1");
    EXPECT_EQ(entry.tittle, "标题");
    EXPECT_EQ(entry.destId, "9");
    EXPECT_EQ(entry.detailImageUrl, "u");
    // The body says true, yet the record stays unread: the flag is not taken from the reply.
    EXPECT_FALSE(entry.isRead);
}

TEST(MessageReplies, AlertConditionsReadOnlyWhatTheirReplyCarries) {
    // One body is given to both replies on purpose, since they read different parts of the same
    // record.
    const char* body = R"({"errCode":"0","order":[{"orderId":"3","orderType":"1","serviceId":"8202","marketId":"1",
        "productType":"2","stockCode":"000001","stockName":"上证指数","price":"0.05","up":"2"}]})";
    auto query = unpacked<NUV_WarnQueryRes>(body);
    ASSERT_EQ(query->order.size(), 1u);
    // orderType is in the body, but the query's record leaves it absent.
    EXPECT_FALSE(query->order[0]->orderType);
    EXPECT_EQ(query->order[0]->productType, "2");
    EXPECT_EQ(query->order[0]->price, "0.05");
    EXPECT_EQ(query->order[0]->up, "2");

    auto placed = unpacked<NUV_WarnOrderRes>(body);
    // Here the list is an optional and has to be checked first; in the query above it is a plain
    // list whose size can be asked at once.
    ASSERT_TRUE(placed->order);
    EXPECT_EQ((*placed->order)[0]->orderId, "3");
    // The reply to a placed order takes the orderId and leaves the serviceId and the stock code
    // absent, so a caller has to keep those from its own request.
    EXPECT_FALSE((*placed->order)[0]->serviceId);
    EXPECT_FALSE((*placed->order)[0]->stockCode);
}

TEST(MessageReplies, TheMessageModelMapsItsFourFields) {
    auto model = platform::json::toModel<UQ_MeMessageDataModel>(
        Value::dictionary({{"content", "c"}, {"time", "2018-06-12 10:00:00"}, {"title", "t"}, {"url", "u"}}));
    ASSERT_TRUE(model);
    EXPECT_EQ(model->content, "c");
    EXPECT_EQ(model->time, "2018-06-12 10:00:00");
    EXPECT_EQ(model->title, "t");
    EXPECT_EQ(model->url, "u");
}

// Starts what the senders hand it with a receiver of its own.
class Starter : public NUV_RequestWithBaseReq {
public:
    // One receiver is kept for each request started, in order. The list holds them while the
    // replies are out, and its size tells how many requests a sender has made.
    std::vector<std::shared_ptr<Receiver>> receivers;
    void requestWithBaseReq(const std::shared_ptr<NUV_BaseReq>& request) override {
        receivers.push_back(std::make_shared<Receiver>());
        UQ_BaseReqDelegateManager::requestWithBaseReq(request, receivers.back());
    }
};

// Runs the app's own senders against a station and looks at both ends: the reply as the app reads
// it, and the body as the station got it.
class MessageServiceStationTest : public StationsTest {
protected:
    void SetUp() override {
        // The message service's bodies are compared with encode3DesStr() below, so the switch on
        // the shared manager has to be on before the first request.
        NUV_SupportFunManager::shareInstance()->is3DesEncode = true;
        startStations({serving({204, 203, 208})});
    }

    // Returns the reply as type T, or null when the sender started no request or more than one,
    // when the wait for it fails, or when the first event carries no data. The callers therefore
    // assert on the pointer before they read it. The Starter lives to the end of the call, so its
    // receiver is there while the reply is awaited.
    template <class T>
    std::shared_ptr<T> replyOf(const std::function<void(NUV_RequestWithBaseReq*)>& send) {
        Starter starter;
        send(&starter);
        if (starter.receivers.size() != 1 || !waitFor(*starter.receivers[0])) return nullptr;
        const auto& events = starter.receivers[0]->events;
        return events.empty() || !events[0].data ? nullptr : events[0].data->dataAs<T>();
    }

    // The latest body the station received at the path, as text and as JSON.
    std::pair<std::string, Value> lastBody(const std::string& path) {
        auto requests = at(0).capturedRequests(path);
        // Nothing received at the path gives an empty text and an empty Value; a body that is no
        // JSON keeps its text for the failure message.
        if (requests.empty()) return {};
        auto parsed = platform::json::parse(requests.back().body);
        return {requests.back().body, parsed.ok() ? parsed.value() : Value()};
    }

    // True when the body is an object of exactly these keys.
    static bool hasKeys(const std::string& text, std::initializer_list<const char*> keys) {
        auto body = platform::json::parse(text);
        // With as many keys in the body as names given, finding each name proves there is no other
        // key. That holds only if the names differ from one another. A body with five keys against
        // four names fails here at once.
        if (!body.ok() || !body.value().isDictionary() || body.value().size() != keys.size()) return false;
        for (const char* key : keys)
            if (!body.value().contains(key)) return false;
        return true;
    }
};

TEST_F(MessageServiceStationTest, TheStationsMessagesReadIntoRecordsAndTheBodiesAreAsTheServiceTakesThem) {
    using D = NUV_BaseDataControl;
    const std::string loggedOut = NUV_ThreeDES::encode3DesStr("0").value();

    // The start of 20 with 25 messages in all leaves five for this page, so total_num is "25" and
    // current_num "5" though ten were asked for.
    auto page =
        replyOf<NUV_MsgServicePushListRes>([](auto r) { D::sendNUV_MsgServicePushListReq("3", "0", 20, 10, r); });
    ASSERT_TRUE(page);
    EXPECT_EQ(page->errCode, 0);
    EXPECT_EQ(page->total_num, "25");
    EXPECT_EQ(page->current_num, "5");
    ASSERT_TRUE(page->sms);
    ASSERT_EQ(page->sms->size(), 5u);
    EXPECT_EQ((*page->sms)[0]->typeName, "新股申购");
    EXPECT_EQ((*page->sms)[0]->shownTime, "");
    // New-share messages name the day's new shares of the IPO file.
    auto ipo = platform::URLConnection::sendSynchronousRequest(
        platform::URLRequest(at(0).baseURL() + "api/news/ipo/ipo.json", 10));
    ASSERT_TRUE(ipo.response);
    auto shares = platform::json::parseData(ipo.data);
    ASSERT_TRUE(shares.ok());
    std::set<std::string> today;
    // The day is taken from the first entry of the file, and the names of all entries with the
    // same fxrq are the ones a message may carry.
    const std::string todayText = shares.value()["stock"][size_t(0)]["fxrq"].asString();
    for (size_t i = 0; i < shares.value()["stock"].size(); ++i)
        if (shares.value()["stock"][i]["fxrq"].asString() == todayText)
            today.insert(shares.value()["stock"][i]["zqmc"].asString());
    ASSERT_FALSE(today.empty());
    for (const auto& m : *page->sms) {
        const std::string title = m->title.value_or("");
        // The share's name is what follows the full-width colon. That sign takes three bytes in
        // UTF-8, so its size is added and not 1: in "新股：甲" it starts at byte 6 and the name at
        // byte 9.
        const std::string share = title.substr(title.find("：") + std::string("：").size());
        EXPECT_TRUE(today.count(share)) << title;
    }
    auto [text, body] = lastBody("/api/msg-service/get_num_push_sms");
    EXPECT_TRUE(hasKeys(text, {"identifier", "typeCode", "start", "num"})) << text;
    EXPECT_EQ(body["identifier"], Value(loggedOut));
    // start and num were passed as integers and travel as text to this service.
    EXPECT_EQ(body["start"], Value("20"));
    EXPECT_EQ(body["num"], Value("10"));

    // Announcements carry a short HTML body; activity messages open a page of the station.
    auto notices =
        replyOf<NUV_MsgServicePushListRes>([](auto r) { D::sendNUV_MsgServicePushListReq("2", "u1", 0, 10, r); });
    ASSERT_TRUE(notices && notices->sms);
    // A missing content becomes an empty text here, so it fails at the checks below instead of
    // breaking off the test.
    const std::string notice = (*notices->sms)[0]->content.value_or("");
    EXPECT_EQ(notice.rfind("<p>", 0), 0u) << notice;
    EXPECT_NE(notice.find("<b>"), std::string::npos) << notice;
    EXPECT_NE(notice.find("<a href=\"http://"), std::string::npos) << notice;
    auto activities =
        replyOf<NUV_MsgServicePushListRes>([](auto r) { D::sendNUV_MsgServicePushListReq("8", "u1", 0, 10, r); });
    ASSERT_TRUE(activities && activities->sms);
    const std::string url = (*activities->sms)[0]->url.value_or("");
    ASSERT_NE(url.find("/activity/"), std::string::npos) << url;
    // The page is asked for directly, without the app's senders, to show that the url inside a
    // message really leads somewhere.
    auto served = platform::URLConnection::sendSynchronousRequest(platform::URLRequest(url, 10));
    ASSERT_FALSE(served.error);
    ASSERT_TRUE(served.response);
    EXPECT_EQ(served.response->statusCode(), 200);
    EXPECT_EQ(served.response->allHeaderFields().get("Content-Type"), "text/html; charset=utf-8");
    const std::string html(served.data.begin(), served.data.end());
    EXPECT_NE(html.find("<h1>"), std::string::npos);
    EXPECT_NE(html.find("src=\"/api/image/activity_"), std::string::npos);
    // An unknown name, a name without its extension and one with something added must each miss. A
    // 404 is still a response, so the response is asserted first and its status read after.
    for (const char* missing : {"activity/none.html", "activity/kaihu", "activity/kaihu.html.bak"}) {
        auto absent =
            platform::URLConnection::sendSynchronousRequest(platform::URLRequest(at(0).baseURL() + missing, 10));
        ASSERT_TRUE(absent.response) << missing;
        EXPECT_EQ(absent.response->statusCode(), 404) << missing;
    }

    auto last = replyOf<NUV_LastMsgQueryRes>([](auto r) { D::sendNUV_LastMsgQueryReq("0", "u1", "t1", r); });
    ASSERT_TRUE(last && last->sms);
    EXPECT_EQ(last->sms->size(), 5u);
    // text and body are used again from here on, so each std::tie must follow the request it is
    // about, or the checks would read an earlier body.
    std::tie(text, body) = lastBody("/api/msg-service/get_last_msg");
    EXPECT_TRUE(hasKeys(text, {"typeCode", "identifier", "tradeIdentifier"})) << text;
    // The plain "u1" given to the sender arrives encrypted, as "0" did in the first request.
    EXPECT_EQ(body["identifier"], Value(NUV_ThreeDES::encode3DesStr("u1").value()));

    auto cleared = replyOf<NUV_ClearMsgListRes>([](auto r) { D::sendNUV_ClearMsgListReq("3", "u1", r); });
    ASSERT_TRUE(cleared);
    EXPECT_EQ(cleared->errCode, 0);
    std::tie(text, body) = lastBody("/api/msg-service/clear");
    EXPECT_TRUE(hasKeys(text, {"identifier", "typeCode"})) << text;

    auto counts = replyOf<NUV_MsgServicePushCountRes>([](auto r) { D::sendNUV_MsgServicePushCountReq("0", "u1", r); });
    ASSERT_TRUE(counts && counts->sms);
    ASSERT_EQ(counts->sms->size(), 5u);
    // The third count is that of type 3, the type cleared for u1 just above, and it stands at 0.
    // The clear has to stay before this request.
    EXPECT_EQ((*counts->sms)[2]->typeCode, "3");
    EXPECT_EQ((*counts->sms)[2]->total_num, "0");
    std::tie(text, body) = lastBody("/api/msg-service/get_count_push_sms");
    EXPECT_TRUE(hasKeys(text, {"identifier", "typeCode"})) << text;
}

TEST_F(MessageServiceStationTest, TheAlertServiceAnswersReadIntoRecords) {
    using D = NUV_BaseDataControl;
    auto settings = NUV_SettingManager::shareInstance();
    settings->sZiXuanSycType = "1";
    // The alert requests are sent without an identifier argument, so the stored one is set first;
    // the bodies checked below carry it.
    settings->setSIdentifierId("13800000000");
    auto condition = NUV_WarnOrderData::create();
    condition->serviceId = "8201";
    condition->marketId = "2";
    condition->stockCode = "600000";
    condition->price = "10.50";
    condition->up = "1";
    auto placed = replyOf<NUV_WarnOrderRes>([&](auto r) { D::sendWarnOrderReq({condition}, r); });
    ASSERT_TRUE(placed && placed->order);
    // This reply keeps its code as received, hence the text "0", while the query three lines on
    // reads the same success as the integer 0.
    EXPECT_EQ(placed->errCode, Value("0"));
    auto query = replyOf<NUV_WarnQueryRes>([](auto r) { D::sendWarnQueryReq("0", std::nullopt, r); });
    ASSERT_TRUE(query);
    EXPECT_EQ(query->errCode, 0);
    ASSERT_EQ(query->order.size(), 1u);
    // The id given when the condition was placed must be the one the query returns, which ties the
    // two replies to the same condition.
    EXPECT_EQ(query->order[0]->orderId, (*placed->order)[0]->orderId);
    // The price is text all the way, so "10.50" comes back with its last zero.
    EXPECT_EQ(query->order[0]->price, "10.50");

    auto types = replyOf<NUV_MessageListQueryRes>([](auto r) { D::sendMessageListQueryReq(r); });
    ASSERT_TRUE(types && types->sms);
    EXPECT_EQ((*types->sms)[0]->typeName, "价格预警");
    auto alerts = replyOf<NUV_MessageContentQueryRes>(
        [](auto r) { D::sendMessageContentQueryReq("1", "2026-03-02 10:30", 10, r); });
    ASSERT_TRUE(alerts && alerts->sms);
    // A missing id and an empty one fail alike here.
    EXPECT_FALSE((*alerts->sms)[0]->newsId.value_or("").empty());
    auto [text, body] = lastBody("/api/alarm/smscontent/");
    EXPECT_TRUE(hasKeys(text, {"identifier", "typeCode", "time", "num"})) << text;
    EXPECT_EQ(body["identifier"], Value("13800000000")); // this service takes it in the clear
    // num travels as a number to this service, where the message service above gets the text "10".
    EXPECT_EQ(body["num"], Value(10));

    auto cleared =
        replyOf<NUV_WarnorderCleanRes>([](auto r) { D::sendWarnOrderCleanReq("", "1", "2026-03-02 10:30", r); });
    ASSERT_TRUE(cleared);
    EXPECT_EQ(cleared->errCode, Value("1")); // the service's word for cleared
    std::tie(text, body) = lastBody("/api/alarm/clear/");
    EXPECT_TRUE(hasKeys(text, {"identifier", "typeCode", "time"})) << text;
    // The settings object is shared, so the identifier is emptied for the tests that run after
    // this one.
    settings->setSIdentifierId("");
}

} // namespace
