/*
 * Runs NUV_ConnectionManager against two local HTTP stations and checks both what goes out and
 * what comes back. A test builds a request, hands it to the manager with a Receiver as its
 * delegate, waits for the callback, then reads the station's captured requests and the receiver's
 * events. The manager, server table, settings and cookie file are reached through static calls, so
 * a test changes them before the send that depends on them. Captures pile up from call to call, so
 * a test that counts or indexes them after several sends has to clear them first.
 */
#include "NetRequestSupport.h"

#include "net/NUV_ConnectionManager.h"
#include "net/NUV_Cookie.h"
#include "platform/core/AppHome.h"
#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "quote.pb.h"
#include "quote_protocol/NUV_ProtobufHangQingReq.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "station/sites/BinaryPacket.h"
#include "support/RealTimeWait.h"
#include "support/ScopedClasses.h"

#include <gtest/gtest.h>

#include <set>

using namespace nettest;
using station::HttpRequest;
using station::HttpResponse;

namespace {

// The reply classes of the calls used here stand in for the subsystems' own; registered for each test, after
// the app's own classes registered themselves.
void registerTestReplies(testsupport::ScopedClasses& replies) {
    // These calls are all answered with JSON, so one creator serves every name in the list. A call
    // whose class is not registered ends in an error, as the "no reply class" case further down
    // shows.
    for (const char* name :
         {"NUV_SelectAllZiXuanRes", "NUV_InitLoginRes", "NUV_IdentifyingCodeRes", "NUV_UserLoginRes",
          "NUV_IdentifyingCodeFromPhoneRes", "NUV_TestSpeedRes", "NUV_UserHeadImagePostRes", "NUV_WarnOrderRes",
          "NUV_WarnQueryRes", "NUV_ZHZiXunRes", "NUV_ZiXunContentRes", "NUV_newStockTitRes",
          "NUV_MsgServicePushCountRes", "NUV_GGTTrdsesRes", "NUV_GGQQRes", "NUV_StockCodeCloudQuerryRes"})
        replies.add(name, [] { return TestJsonRes::create(); });
    // The ranking call is answered with a binary packet, so its class must be one that keeps the
    // payload and version which the packet test reads back.
    replies.add("NUV_PaiXuRes", [] { return TestBinaryRes::create(); });
}

// Shortens the making of a request. The two codes decide the station, the HTTP method and how path
// and parameters are joined; the path is optional and is moved into the request.
std::shared_ptr<TestReq> request(int16_t m, int16_t s, std::optional<std::string> path) {
    return TestReq::create(m, s, std::move(path));
}

// Sends back the path the station saw together with errCode 0, so one handler can serve the
// wildcard routes for whatever path a test asks for.
HttpResponse answerJson(const HttpRequest& r) {
    return HttpResponse::json(platform::Value::dictionary({{"path", r.path}, {"errCode", 0}}));
}

// Gives each test two stations with separate function codes, so a request that arrives at the
// wrong one shows up as a capture there. at(0) is the station called A in the comments and at(1)
// is B.
class ConnectionManagerTest : public StationsTest {
protected:
    // The reply classes are in place before a test body can send anything, since a reply is turned
    // into an object of its registered class.
    void SetUp() override {
        registerTestReplies(replies);
        // A serves quotes and news, B user services and push.
        startStations({serving({202, 203}, "甲"), serving({204, 208}, "乙")});
        // Both stations answer any method below /api/ and /push/. Tests add exact paths on top of
        // these and rely on the exact path winning over the wildcard.
        for (size_t i = 0; i < 2; ++i) {
            at(i).route("*", "/api/*", answerJson);
            at(i).route("*", "/push/*", answerJson);
        }
    }
    // Starts the request on the shared manager. The call returns before the reply is there, so a
    // test has to wait on the receiver before it reads any event.
    void send(const std::shared_ptr<NUV_BaseReq>& req, const std::shared_ptr<Receiver>& to) {
        manager()->startRequest(req, to);
    }
    // Fetched anew for each use; the pending list filled by one call is visible through the next,
    // which the cancelling test depends on.
    static std::shared_ptr<NUV_ConnectionManager> manager() { return NUV_ConnectionManager::connection(); }

    // A member and not a local of SetUp, so the registrations are still there while the test body
    // runs. The framework builds a new fixture object for each test.
    testsupport::ScopedClasses replies;
};

// Sends one request per kind and checks which station gets it and with what method, target, length
// and body. The rows pin the routing rules by code pair, so a changed rule shows up under the
// row's name.
TEST_F(ConnectionManagerTest, EachGroupReachesItsSiteWithItsBodyMethodAndLength) {
    // One request and its expected form on the wire. station is the index for at(); an empty
    // contentLength means that the header must be missing, which is not the same as "0".
    struct Case {
        std::string name;
        std::shared_ptr<NUV_BaseReq> req;
        size_t station;
        std::string method;
        std::string target;
        std::optional<std::string> contentLength;
        std::optional<std::string> body; // none: a binary packet, checked by its length
    };
    // The four Chinese characters take three bytes each in UTF-8, so this text has 31 characters
    // but 39 bytes. The row takes its Content-Length from size(), which counts bytes, so a length
    // counted in characters would fail.
    const std::string chinese = R"({"name":"浦发银行","code":"600000"})";
    auto json = request(5, 4, "system/favor/select/app1/");
    json->json = chinese;
    json->headers = platform::Value::dictionary({{"if_test_version", "1"}, {"Content-Type", "application/json"}});
    auto alarm = request(3, 6100, "alarm/order/");
    alarm->json = "{}";
    auto push = request(1000, 7004, "msg-service/get_count_push_sms");
    auto sentLikeFive = request(8, 3, "system/x/");
    auto f10 = request(6, 6004, "news/f10/gsgk-");
    f10->parameters = "600000.json";
    // This pair sends the path alone. The parameters are filled in all the same, so that appending
    // them, as (6, 6004) does, would change the target and fail the row.
    auto ipoTitles = request(6, 6014, "news/ipo/ipo.json");
    ipoTitles->parameters = "ignored";
    auto cloud = request(1, 19, "quote/cloud_dm/");
    auto options = request(1, 17, "quote/t_list");
    auto ranking = request(1, 2, "quote/paixu");
    ranking->payload = "rank";
    ranking->cmdVersion = 2;
    // For a group without a rule of its own the path is left out: the expected target is just
    // /api/, and the body is a packet of 44 bytes.
    auto other = request(7, 1, "never/appended");
    auto quotes = NUV_ProtobufHangQingReq::create();
    quotes->mainFun = 1;
    quotes->slaveFun = 21;
    quotes->funUrl = "quote/pb_stockUnited";
    auto message = std::make_shared<protobuf::multi_stock_united_req>();
    auto* entry = message->add_reqs();
    entry->set_wmarketid(1);
    entry->set_spszcode("600000");
    entry->set_wtype(0);
    quotes->gpbMessage = message;
    // The partial form serialises without insisting on required fields, so the few fields set
    // above are enough. The row then compares these exact bytes with the body that arrives.
    std::string quoteBytes = message->SerializePartialAsString();

    const std::vector<Case> cases = {
        {"JSON body with Chinese text", json, 1, "POST", "/api/system/favor/select/app1/",
         std::to_string(chinese.size()), chinese},
        {"alerts go to the news site", alarm, 0, "POST", "/api/alarm/order/", "2", "{}"},
        {"message service without a body", push, 1, "POST", "/api/msg-service/get_count_push_sms", "0", ""},
        {"group 8 is sent like 5", sentLikeFive, 1, "POST", "/api/system/x/", "0", ""},
        {"group 6: path and parameters", f10, 0, "POST", "/api/news/f10/gsgk-600000.json", "0", ""},
        {"(6, 6014): the path alone", ipoTitles, 0, "POST", "/api/news/ipo/ipo.json", "0", ""},
        {"(1, 19): POST without body", cloud, 0, "POST", "/api/quote/cloud_dm/", std::nullopt, ""},
        {"(1, 17): GET", options, 0, "GET", "/api/quote/t_list", std::nullopt, ""},
        {"protobuf quote call", quotes, 0, "POST", "/api/quote/pb_stockUnited", std::to_string(quoteBytes.size()),
         quoteBytes},
        {"other groups: base and api/ only", other, 1, "POST", "/api/", "44", std::nullopt},
    };
    // Keeps every receiver alive until the test ends, so no delegate disappears while its request
    // may still be under way.
    std::vector<std::shared_ptr<Receiver>> receivers;
    // Requests go one at a time and both stations are cleared before each, so one capture at the
    // expected station and none at the other belong to this row. With two stations, 1 - c.station
    // is the other index.
    for (auto& c : cases) {
        receivers.push_back(std::make_shared<Receiver>());
        at(0).clearCaptured();
        at(1).clearCaptured();
        send(c.req, receivers.back());
        ASSERT_TRUE(waitFor(*receivers.back())) << c.name;
        auto captured = at(c.station).capturedRequests();
        // Must stop the test on failure, because captured[0] is read next.
        ASSERT_EQ(captured.size(), 1u) << c.name;
        EXPECT_EQ(at(1 - c.station).capturedCount(), 0u) << c.name;
        const HttpRequest& r = captured[0];
        EXPECT_EQ(r.method, c.method) << c.name;
        EXPECT_EQ(r.target, c.target) << c.name;
        EXPECT_EQ(r.header("Content-Length"), c.contentLength) << c.name;
        if (c.body) {
            EXPECT_EQ(r.body, *c.body) << c.name;
        }
    }
    // A packer's header fields go with the request, its own Content-Type included.
    at(1).clearCaptured();
    // Sends the first row's request object a second time, which also shows that a request can be
    // started again after it has finished.
    auto receiver = std::make_shared<Receiver>();
    send(json, receiver);
    ASSERT_TRUE(waitFor(*receiver));
    auto r = at(1).capturedRequests()[0];
    EXPECT_EQ(r.header("if_test_version"), "1");
    EXPECT_EQ(r.header("Content-Type"), "application/json");
    EXPECT_EQ(r.header("Cookie"), std::nullopt); // nothing stored yet
}

// Follows one packet both ways: the station unpacks the request, echoes payload and version in a
// reply packet, and the reply object has to hold them. The tag and path set on the request come
// back on the event.
TEST_F(ConnectionManagerTest, BinaryCallsSendAPacketAndReadTheReplyPacket) {
    // The handler copies the version from the request packet, so the 2 set below returns in
    // reply->version only if it was sent. A body that cannot be read as a packet is answered with
    // "unreadable" and fails the payload check.
    at(0).route("POST", "/api/quote/paixu", [](const HttpRequest& r) {
        auto in = station::packet::read(r.body);
        std::string payload = in ? "echo:" + in->payload : "unreadable";
        return HttpResponse::bytes(station::packet::reply(1, 2, in ? in->cmdVersion : 0, payload, true),
                                   "application/octet-stream")
            .header("Set-Cookie", "user_id=666; Path=/");
    });
    auto ranking = request(1, 2, "quote/paixu");
    ranking->payload = std::string(40, 'r');
    ranking->cmdVersion = 2;
    ranking->reqTag = 77;
    auto receiver = std::make_shared<Receiver>();
    send(ranking, receiver);
    ASSERT_TRUE(waitFor(*receiver));
    // Unpacks what was sent with the station's own reader, so the header fields are checked as the
    // receiving side sees them.
    auto sent = station::packet::read(at(0).capturedRequests()[0].body);
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->mainFun, 1);
    EXPECT_EQ(sent->subFun, 2);
    EXPECT_EQ(sent->cmdVersion, 2);
    EXPECT_TRUE(sent->compressed); // asked for group 1, yet the payload goes as it is
    EXPECT_FALSE(sent->encrypted);
    EXPECT_EQ(sent->payload, std::string(40, 'r'));

    auto& event = receiver->only();
    ASSERT_EQ(event.kind, "finish");
    EXPECT_EQ(event.data->responseTag, 77);
    EXPECT_EQ(event.data->url, "quote/paixu");
    auto reply = event.data->dataAs<TestBinaryRes>();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->payload, "echo:" + std::string(40, 'r'));
    EXPECT_EQ(reply->version, 2);
    // Only JSON replies set the login cookies.
    EXPECT_FALSE(platform::files::exists(NUV_Cookie::cookiesStringFilePath()));

    // An error packet gives the reply object no bytes; the reply still counts as finished.
    at(0).route("POST", "/api/quote/paixu", [](const HttpRequest&) {
        return HttpResponse::bytes(station::packet::errorReply(1, 2, 0, 5, u"无数据"), "application/octet-stream");
    });
    receiver = std::make_shared<Receiver>();
    // The route registered last for the same method and path is the one that answers, so the same
    // request now meets the error packet.
    send(ranking, receiver);
    ASSERT_TRUE(waitFor(*receiver));
    ASSERT_EQ(receiver->only().kind, "finish");
    EXPECT_EQ(receiver->only().data->dataAs<TestBinaryRes>()->payload, "");
}

// A resources folder whose string table holds the network-busy text (and, when given, the edition's form).
void useBusyTexts(const std::string& plain, const std::optional<std::string>& edition) {
    // A fresh folder each time: language tables are read once per folder.
    static int made = 0;
    // The counter gives resources1, resources2 and so on, so a second call within one test is read
    // as a new table.
    std::string folder = platform::AppHome::tmp() + "/resources" + std::to_string(++made);
    std::string table = "\"nuv_NetWorkBusy\" = \"" + plain + "\";\n";
    if (edition) table += "\"nuv_NetWorkBusy_HOLV\" = \"" + *edition + "\";\n";
    // A failed ASSERT leaves just this helper, not the calling test; the caller then goes on with
    // the bundle path it had before.
    ASSERT_TRUE(platform::files::createDirectories(folder + "/zh-Hans.lproj").ok());
    ASSERT_TRUE(platform::files::writeAtomically(folder + "/zh-Hans.lproj/Localizable.strings", table).ok());
    platform::Bundle::setMainBundlePath(folder);
}

// Four replies that arrive but cannot be used. Each must end in an error event without data and
// with the busy text. The manager adds the exclamation marks to the table's text: two for an empty
// body, one for the other cases.
TEST_F(ConnectionManagerTest, RepliesThatAreNotFinished) {
    useBusyTexts("网络繁忙", std::nullopt);
    at(1).route("POST", "/api/empty", [](const HttpRequest&) { return HttpResponse::jsonText(""); });
    // Each of these bytes has its top bit set, which in protobuf means that the number goes on.
    // The data ends before the first field tag is complete, so parsing fails.
    at(0).route("POST", "/api/quote/pb_selected",
                [](const HttpRequest&) { return HttpResponse::bytes("\xff\xff\xff", "application/octet-stream"); });
    struct Case {
        std::string name;
        std::shared_ptr<NUV_BaseReq> req;
        std::string errorMeg;
    };
    auto damaged = NUV_ProtobufHangQingReq::create();
    damaged->mainFun = 1;
    damaged->slaveFun = 22;
    damaged->funUrl = "quote/pb_selected";
    const std::vector<Case> cases = {
        {"empty body", request(5, 4, "empty"), "网络繁忙！！"},
        {"no reply class", request(5, 99, "system/unknown"), "网络繁忙！"},
        {"damaged protobuf body", damaged, "网络繁忙！"},
        {"push envelope without a reader", request(1000, 7770, at(1).baseURL() + "push/login"), "网络繁忙！"},
    };
    for (auto& c : cases) {
        auto receiver = std::make_shared<Receiver>();
        send(c.req, receiver);
        ASSERT_TRUE(waitFor(*receiver)) << c.name;
        auto& event = receiver->only();
        EXPECT_EQ(event.kind, "error") << c.name;
        EXPECT_FALSE(event.data->hasData()) << c.name;
        EXPECT_EQ(event.data->errorMeg, c.errorMeg) << c.name;
        EXPECT_EQ(event.data->errorNo, 0) << c.name;
    }
    // A failed call must leave the pending list just as a finished one does.
    EXPECT_TRUE(manager()->connectionArray().empty());

    // The edition's own text comes first.
    useBusyTexts("网络繁忙", "服务繁忙");
    auto receiver = std::make_shared<Receiver>();
    send(request(5, 4, "empty"), receiver);
    ASSERT_TRUE(waitFor(*receiver));
    EXPECT_EQ(receiver->only().data->errorMeg, "服务繁忙！！");
}

// A zero in either code, or an empty server table, leaves the manager without an address. The
// request is then never added to the pending list, and the delegate gets no error callback.
TEST_F(ConnectionManagerTest, RequestsThatCannotBeAddressedAreDroppedSilently) {
    auto receiver = std::make_shared<Receiver>();
    send(request(0, 4, "x"), receiver);
    send(request(5, 0, "x"), receiver);
    EXPECT_TRUE(manager()->connectionArray().empty());
    // Comes after the two zero-code sends, because with an empty table even the valid pair (5, 4)
    // is dropped and the reason for a drop could no longer be told apart.
    NUV_ServerManager::serverManager()->cleanServerList();
    send(request(5, 4, "x"), receiver);
    EXPECT_TRUE(manager()->connectionArray().empty());
    // Gives a late callback time to arrive; without this wait the empty event list would prove
    // nothing.
    EXPECT_TRUE(testsupport::waitUntilQuiet());
    EXPECT_TRUE(receiver->events.empty());
}

// Sends five requests in turn for two delegates and cancels one delegate before any reply is
// handled. No wait stands between the sends and the checks, so all five are still pending at that
// point.
TEST_F(ConnectionManagerTest, CancellingByDelegateSilencesItsRequestsAndKeepsTheOthersInOrder) {
    auto x = std::make_shared<Receiver>(), y = std::make_shared<Receiver>();
    std::vector<std::pair<std::shared_ptr<Receiver>, int>> order = {{x, 1}, {y, 2}, {x, 3}, {y, 4}, {x, 5}};
    for (auto& [who, tag] : order) {
        auto req = request(5, 4, "system/favor/select/app1/");
        req->reqTag = tag;
        send(req, who);
    }
    // The probe has an empty path and still counts as a repeat, so the comparison rests on the
    // code pair and the delegate. With the second code changed to 5 there is no match.
    EXPECT_TRUE(manager()->isRepeatRequest(*request(5, 4, ""), x.get()));
    EXPECT_FALSE(manager()->isRepeatRequest(*request(5, 5, ""), x.get()));
    manager()->cancelObjectRequest(x.get());
    // Tags 1, 3 and 5 belonged to x and are gone; 2 and 4 remain in the order they were sent.
    ASSERT_EQ(manager()->connectionArray().size(), 2u);
    EXPECT_EQ(manager()->connectionArray()[0].data->reqTag, 2);
    EXPECT_EQ(manager()->connectionArray()[1].data->reqTag, 4);
    EXPECT_FALSE(manager()->isRepeatRequest(*request(5, 4, ""), x.get()));
    ASSERT_TRUE(waitFor(*y, 2));
    EXPECT_TRUE(x->events.empty());
    // Both replies come, each with its own tag; two calls in flight may finish in either order.
    std::multiset<int64_t> tags{y->events[0].data->responseTag, y->events[1].data->responseTag};
    EXPECT_EQ(tags, (std::multiset<int64_t>{2, 4}));

    // By request: only the first pending call of that kind and delegate.
    for (int tag : {6, 7}) {
        auto req = request(5, 4, "system/favor/select/app1/");
        req->reqTag = tag;
        send(req, x);
    }
    // Tags 6 and 7 are alike in codes and delegate. The first one sent, 6, is removed, and the
    // reply for 7 still arrives.
    manager()->cancelRequest(*request(5, 4, ""), x.get());
    ASSERT_TRUE(waitFor(*x));
    EXPECT_EQ(x->only().data->responseTag, 7);

    // A delegate that has gone hears nothing and leaves nothing pending.
    auto gone = std::make_shared<Receiver>();
    send(request(5, 4, "system/favor/select/app1/"), gone);
    gone.reset();
    // Nobody is left to wait on, so the test runs the main loop until the pending list is empty,
    // with an upper limit on the time.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return manager()->connectionArray().empty(); },
                                                   testsupport::kRealTimeWait));
}

// Logs in to get cookies, then sends to both stations and to the avatar host. The stations must
// receive the cookies; the avatar host must not, and its own Set-Cookie must not change the stored
// ones.
TEST_F(ConnectionManagerTest, TheStoredCookiesGoToTheStationsAndNowhereElse) {
    at(1).route("POST", "/api/auth/login/app1", [](const HttpRequest&) {
        return HttpResponse::json(platform::Value::dictionary({{"errCode", 0}}))
            .header("Set-Cookie", "user_id=42; Path=/; Expires=Wed, 09 Jun 2038 10:18:14 GMT; HttpOnly")
            .header("Set-Cookie", "sid=abc; Path=/");
    });
    // Another server (the avatar host), reached by another name.
    station::Station avatar;
    ASSERT_TRUE(avatar.start().ok());
    avatar.route("POST", "/api/system/user/avatar/upload", [](const HttpRequest&) {
        return HttpResponse::json(platform::Value::dictionary({{"errCode", 0}})).header("Set-Cookie", "user_id=1");
    });
    auto settings = NUV_SettingManager::shareInstance();
    // As the init login stores its parameters: records, not dictionaries.
    settings->paramsArray = {avatarHost("http://localhost:" + std::to_string(avatar.port()))};
    settings->newsIpAndPort = "http://news.example";

    auto receiver = std::make_shared<Receiver>();
    send(request(5, 4, "auth/login/app1"), receiver);
    ASSERT_TRUE(waitFor(*receiver));
    // The file holds the Set-Cookie values as received, joined with a comma and a space. The
    // Expires date has a comma of its own, so a comma in this text does not always end a cookie.
    EXPECT_EQ(platform::files::readText(NUV_Cookie::cookiesStringFilePath()),
              "user_id=42; Path=/; Expires=Wed, 09 Jun 2038 10:18:14 GMT; HttpOnly, sid=abc; Path=/");
    EXPECT_EQ(NUV_Cookie::valueForName("user_id", *platform::files::readText(NUV_Cookie::cookiesStringFilePath())),
              "42");

    // The login itself went out before any cookie was stored, so its capture must be removed
    // before the loops below ask for a Cookie header on each request.
    at(0).clearCaptured();
    at(1).clearCaptured();
    auto upload = request(5, 18, "system/user/avatar/upload/");
    upload->raw = platform::Data{'i', 'm', 'g'};
    for (auto req : {request(5, 4, "system/favor/select/app1/"), request(3, 6101, "alarm/query/"),
                     request(5, 3, "auth/login/app1/"), upload}) {
        receiver = std::make_shared<Receiver>();
        send(req, receiver);
        ASSERT_TRUE(waitFor(*receiver));
        EXPECT_EQ(receiver->only().kind, "finish") << req->funUrl.value_or("");
    }
    // Just names and values go back, joined with a semicolon; Path, Expires and HttpOnly stay
    // behind.
    for (auto& r : at(0).capturedRequests()) EXPECT_EQ(r.header("Cookie"), "user_id=42; sid=abc") << r.target;
    for (auto& r : at(1).capturedRequests()) EXPECT_EQ(r.header("Cookie"), "user_id=42; sid=abc") << r.target;
    ASSERT_EQ(avatar.capturedCount(), 1u);
    auto sentToAvatar = avatar.capturedRequests()[0];
    EXPECT_EQ(sentToAvatar.header("Cookie"), std::nullopt);
    EXPECT_EQ(sentToAvatar.body, "img");
    EXPECT_EQ(sentToAvatar.header("Content-Type"), "multipart/form-data; boundary=0xABC");
    // The news pages keep their own address.
    EXPECT_EQ(settings->newsIpAndPort, "http://news.example");
    // Nor may that server replace the login cookies.
    EXPECT_EQ(NUV_Cookie::valueForName("user_id", *platform::files::readText(NUV_Cookie::cookiesStringFilePath())),
              "42");
    avatar.stop();
}

// The first attempt goes to an address that refuses the connection. The delegate must still see a
// finish, with the upload arriving whole at another station.
TEST_F(ConnectionManagerTest, AFailedAvatarUploadIsRetriedOnTheNextUserStation) {
    NUV_SettingManager::shareInstance()->newsIpAndPort = "http://127.0.0.1:1"; // nothing listens there
    // Adds a third table entry that points at station A and serves 204, which A's first entry does
    // not. Without it no other station could take the upload over from B.
    NUV_ServerManager::serverManager()->addDefaultIP(at(0).baseURL(), "丙", "1", "204");
    auto upload = request(5, 18, "system/user/avatar/upload/");
    upload->raw = platform::Data{'p', 'n', 'g'};
    auto receiver = std::make_shared<Receiver>();
    send(upload, receiver);
    ASSERT_TRUE(waitFor(*receiver));
    EXPECT_EQ(receiver->only().kind, "finish");
    // The table's next station serving 204 after B (selected) is the third entry, station A's address.
    auto captured = at(0).capturedRequests();
    ASSERT_EQ(captured.size(), 1u);
    EXPECT_EQ(captured[0].target, "/api/system/user/avatar/upload/");
    EXPECT_EQ(captured[0].body, "png");
}

// The share address is built from the station's base and the id taken from the parameters:
// "123.json" gives ?id=123. The event's url is path and parameters joined.
TEST_F(ConnectionManagerTest, TheNewsContentReplyKeepsItsShareAddress) {
    at(0).route("POST", "/api/news/content/{id}", answerJson);
    auto content = request(6, 6003, "news/content/");
    content->parameters = "123.json";
    auto receiver = std::make_shared<Receiver>();
    send(content, receiver);
    ASSERT_TRUE(waitFor(*receiver));
    auto reply = receiver->only().data->dataAs<TestJsonRes>();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->shareUrl, at(0).baseURL() + "api/news/html/?id=123");
    EXPECT_EQ(receiver->only().data->url, "news/content/123.json");
}

} // namespace
