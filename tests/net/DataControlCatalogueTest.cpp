/*
 * Calls the static senders of NUV_BaseDataControl and checks the request each one builds and the
 * HTTP message it turns into. A table row names the sender call, the expected codes and path, an
 * optional look at the request's fields, and the expected wire form. The fixture catches the
 * request in a Collector, compares it with the row, then starts it through
 * UQ_BaseReqDelegateManager against a local station and compares the captured message. Senders
 * read app id, device id and switches from shared managers when they run, so a test sets those
 * before it runs its table. The last test repeats the https calls over a real TLS station.
 */
#include "NetRequestSupport.h"

#include "foundation/NSString+NUV_ThreeDES.h"
#include "net/NUV_AddZiXuanReq.h"
#include "net/NUV_AllZiXuanToCloudReq.h"
#include "net/NUV_BaseDataControl.h"
#include "net/NUV_BindFundIdReq.h"
#include "net/NUV_ClearMsgListReq.h"
#include "net/NUV_DeleteZiXuanReq.h"
#include "net/NUV_DownloadFromCloudReq.h"
#include "net/NUV_FeedbackAddReq.h"
#include "net/NUV_FeedbackSelectReq.h"
#include "net/NUV_IdentifyingCodeFromPhoneReq.h"
#include "net/NUV_IdentifyingCodeReq.h"
#include "net/NUV_InitLoginReq.h"
#include "net/NUV_LastMsgQueryReq.h"
#include "net/NUV_MessageContentQueryReq.h"
#include "net/NUV_MessageListQueryReq.h"
#include "net/NUV_MsgServicePushCountReq.h"
#include "net/NUV_MsgServicePushListReq.h"
#include "net/NUV_NewMessageListQueryReq.h"
#include "net/NUV_OldToNewAutoLoginReq.h"
#include "net/NUV_PersonalInfoSelectReq.h"
#include "net/NUV_ProtobufPushReq.h"
#include "net/NUV_SelBindFundIdReq.h"
#include "net/NUV_StockF10GSGKReq.h"
#include "net/NUV_TestSpeedReq.h"
#include "net/NUV_UnreadCountQueryReq.h"
#include "net/NUV_UserHeadImagePostReq.h"
#include "net/NUV_UserInFoPostReq.h"
#include "net/NUV_UserLoginReq.h"
#include "net/NUV_WarnOrderCleanReq.h"
#include "net/NUV_WarnOrderReq.h"
#include "net/NUV_WarnQueryReq.h"
#include "net/NUV_ZHZiXunReq.h"
#include "net/Tav_ThirdBindReq.h"
#include "net/Tav_ThirdLoginReq.h"
#include "net/Tav_ThirdQueryReq.h"
#include "net/Tav_ThirdUnBindReq.h"
#include "net/Tav_ThirdUpdateReq.h"
#include "net/UQ_BaseReqDelegateManager.h"
#include "net/UQ_HttpsCAManager.h"
#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/Device.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "quote_protocol/binary/NUV_BanKuaiReq.h"
#include "quote_protocol/binary/NUV_CXGQuerryReq.h"
#include "quote_protocol/binary/NUV_CodeListReq.h"
#include "quote_protocol/binary/NUV_FenShiZHReq.h"
#include "quote_protocol/binary/NUV_GGTTrdsesReq.h"
#include "quote_protocol/binary/NUV_KLineReq.h"
#include "quote_protocol/binary/NUV_PaiXuReq.h"
#include "quote_protocol/binary/NUV_SGTTrdsesReq.h"
#include "quote_protocol/binary/NUV_StockCodeCloudQuerryReq.h"
#include "quote_protocol/binary/NUV_ZiXuanReq.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "station/sites/BinaryPacket.h"

#include "support/SourcePaths.h"
#include <gtest/gtest.h>

using namespace nettest;
using platform::Value;
using station::HttpRequest;
using station::HttpResponse;

namespace {

// Keeps what the senders hand it, as a screen would before starting it.
class Collector : public NUV_RequestWithBaseReq {
public:
    // Read straight after the sender returns, so a sender has to hand its request over within the
    // call and not later.
    std::vector<std::shared_ptr<NUV_BaseReq>> handed;
    void requestWithBaseReq(const std::shared_ptr<NUV_BaseReq>& request) override { handed.push_back(request); }
};

// Casts a handed request down to the class its sender should have built, so that a row can read
// that class's fields. The cast is also the check of the class: a different one gives null and
// fails the expectation.
template <class T>
std::shared_ptr<T> as(const std::shared_ptr<NUV_BaseReq>& request) {
    auto typed = std::dynamic_pointer_cast<T>(request);
    EXPECT_TRUE(typed);
    return typed;
}

// How a call reaches the station: where, how, and with what body and header fields.
enum class Body { None, Json, Binary, Multipart };
// An aggregate filled by position. The helpers below and the multipart rows list the members in
// this order, so a member added or moved here has to be followed there.
struct Wire {
    std::string target; // empty: "/api/" + the row's path
    const char* method = "POST";
    // True for calls that must arrive over https; the station reports this for each request it
    // captures.
    bool secure = false;
    Body body = Body::Json;
    // Looked at when body is Json; rows of the other kinds leave it as an empty Value.
    Value json; // the JSON body as the station reads it
    // Header fields the call carries; none for a field it must not carry.
    std::vector<std::pair<std::string, std::optional<std::string>>> headers;
};
using Headers = std::vector<std::pair<std::string, std::optional<std::string>>>;
// A POST over http with a JSON body, at the row's own path. This is the form of most account,
// alert and message calls.
Wire json(Value body, Headers headers = {}) { return {"", "POST", false, Body::Json, std::move(body), headers}; }
// The same as json but over https, used by the calls that ask for a code or log in.
Wire httpsJson(Value body) { return {"", "POST", true, Body::Json, std::move(body), {}}; }
// For calls whose data is all in the target or the header fields. secure stands last because few
// rows need it; the init login has to spell out the target and method in front of it.
Wire bodiless(std::string target = "", const char* method = "POST", Headers headers = {}, bool secure = false) {
    return {std::move(target), method, secure, Body::None, Value(), std::move(headers)};
}
// A POST whose body is a binary packet. The codes to look for in the packet come from the row
// itself, so nothing about them is given here.
Wire binary(std::string target = "") { return {std::move(target), "POST", false, Body::Binary, Value(), {}}; }

// One sender call with what it must produce. Names go into each failure message, so they should
// differ within a table.
struct Case {
    const char* name;
    // Gets the Collector as the sender's last argument in most calls; check also runs it with
    // null, so the callable must not use the pointer itself.
    std::function<void(Collector*)> send;
    int16_t mainFun;
    int16_t slaveFun;
    int16_t cmdVersion;
    // The path as the request object holds it, before parameters are added. For the F10 calls this
    // is "news/f10/gsgk-" while the wire target ends in "gsgk-600000.json".
    std::string funUrl;
    // May be null when the wire form says enough. It runs before the request is started, so it
    // sees the fields as the sender left them.
    std::function<void(const std::shared_ptr<NUV_BaseReq>&)> fields;
    Wire wire;
};

// The request as the station captured it, against the row.
void checkWire(const Case& c, const HttpRequest& sent) {
    const Wire& w = c.wire;
    // Without a target of its own a row expects /api/ and its path, so "news/ipo/ipo.json" becomes
    // "/api/news/ipo/ipo.json". The comparison includes the query and keeps the percent escapes.
    EXPECT_EQ(sent.target, w.target.empty() ? "/api/" + c.funUrl : w.target) << c.name;
    EXPECT_EQ(sent.method, w.method) << c.name;
    EXPECT_EQ(sent.secure, w.secure) << c.name;
    switch (w.body) {
    case Body::None: EXPECT_TRUE(sent.body.empty()) << c.name; break;
    case Body::Json: {
        // Compares parsed values and not text, so the order of keys and the spacing do not matter,
        // while an extra or missing key does. Parsing has to succeed before value() may be read.
        auto body = platform::json::parse(sent.body);
        ASSERT_TRUE(body.ok()) << c.name << ": " << sent.body;
        EXPECT_EQ(body.value(), w.json) << c.name << ": " << sent.body;
        break;
    }
    case Body::Binary: {
        // Checks the two codes and the version in the packet against the row. The payload is not
        // compared here, so what a quote sender puts there is covered by the row's field check
        // alone.
        auto packet = station::packet::read(sent.body);
        ASSERT_TRUE(packet) << c.name;
        EXPECT_EQ(packet->mainFun, c.mainFun) << c.name;
        EXPECT_EQ(packet->subFun, c.slaveFun) << c.name;
        EXPECT_EQ(packet->cmdVersion, c.cmdVersion) << c.name;
        break;
    }
    case Body::Multipart:
        // Just the header with the boundary is checked here; the exact body bytes are compared in
        // the avatar rows, on the request object.
        EXPECT_EQ(sent.header("Content-Type"), "multipart/form-data; boundary=0xABC") << c.name;
        break;
    }
    // A row value of nullopt compares equal just when the field is missing, so the same line
    // checks for presence, for the value and for absence.
    for (const auto& [name, value] : w.headers) EXPECT_EQ(sent.header(name), value) << c.name << ": " << name;
}

// Runs each table against one station that serves all four function codes, so whatever group a
// request belongs to, its capture is found at at(0).
class DataControlCatalogueTest : public StationsTest {
protected:
    void SetUp() override {
        auto settings = NUV_SettingManager::shareInstance();
        // The slash in the app id has to come out as %2F in every path that carries it. Unescaped,
        // "app/1" would make two path segments out of one.
        settings->sAppId = "app/1";
        settings->sCPID = "cp9";
        settings->sSoftType = "7";
        // Stands for a signed-in user; the alert rows expect it as identifier, and some account
        // calls send it as the phone_num header.
        settings->setSIdentifierId("13800000000");
        startStations({serving({202, 204, 203, 208})});
        // The avatar goes to the upload host the init login names.
        std::string base = at(0).baseURL();
        // baseURL ends in a slash, and the init parameter is given without one, so the last
        // character is cut off. Pointing the upload host at the same station makes the avatar rows
        // visible at at(0) too.
        settings->paramsArray = {avatarHost(base.substr(0, base.size() - 1))};
        // Answers every call with JSON, the binary quote calls included. Such a reply may end in
        // an error for them, which is why check counts callbacks and does not look at their kind.
        at(0).route("*", "/api/*", [](const HttpRequest&) {
            return HttpResponse::json(Value::dictionary({{"errCode", "0"}, {"errMsg", ""}}));
        });
    }

    // Each sender hands exactly one request of its class with the codes and path of its call and the fields it
    // fills; started, it reaches the station once as the row's wire says and ends in one callback.
    void check(const std::vector<Case>& cases) {
        for (const auto& c : cases) {
            // A new collector for each row, so that the count of one belongs to this sender call
            // alone.
            Collector collector;
            c.send(&collector);
            // Has to stop on failure, since the next line reads the first element.
            ASSERT_EQ(collector.handed.size(), 1u) << c.name;
            auto request = collector.handed[0];
            EXPECT_EQ(request->mainFun, c.mainFun) << c.name;
            EXPECT_EQ(request->slaveFun, c.slaveFun) << c.name;
            EXPECT_EQ(request->cmdVersion, c.cmdVersion) << c.name;
            EXPECT_EQ(request->funUrl.value_or("<none>"), c.funUrl) << c.name;
            if (c.fields) c.fields(request);
            c.send(nullptr); // no requester: made and dropped
            // Clears after the call without a requester, so the single capture counted below comes
            // from the start that follows.
            at(0).clearCaptured();
            auto receiver = std::make_shared<Receiver>();
            // The route a screen's request takes: the delegate manager is given the caught request
            // and the receiver that should hear of its end.
            UQ_BaseReqDelegateManager::requestWithBaseReq(request, receiver);
            ASSERT_TRUE(waitFor(*receiver)) << c.name;
            // The first callback alone would not show a second one that comes a little later.
            // Waiting until nothing is going on makes the counts of one event and one request
            // below meaningful.
            EXPECT_TRUE(testsupport::waitUntilQuiet()) << c.name;
            EXPECT_EQ(receiver->events.size(), 1u) << c.name;
            auto sent = at(0).capturedRequests();
            ASSERT_EQ(sent.size(), 1u) << c.name;
            checkWire(c, sent[0]);
        }
    }
};

// Covers the group 5 senders for sign-in, watch-list, fund account and feedback. The table
// captures locals by reference, which works because check uses it before the test returns.
TEST_F(DataControlCatalogueTest, AccountWatchListAndFeedbackSenders) {
    using D = NUV_BaseDataControl;
    // The expected bodies take the device id from the same settings object the senders use, so the
    // test does not depend on its value.
    const std::string udid = NUV_SettingManager::shareInstance()->sUDID();
    // The bundle may have no version entry; the expected text is then empty, the same as in the
    // cloud rows of a later test.
    auto version = platform::Bundle::main()->objectForInfoDictionaryKey("CFBundleShortVersionString");
    const std::string shortVersion = version ? version->asString() : "";
    // Model and system fields are read from the device at run time, so the row holds on any
    // platform. The contact fields are expected as empty strings and not left out.
    const Value feedback = Value::dictionary({{"device_id", udid},
                                              {"appid", "app/1"},
                                              {"feedback", "好用"},
                                              {"phone_model", platform::Device::model()},
                                              {"os_type", platform::Device::systemName()},
                                              {"os_version", platform::Device::systemVersion()},
                                              {"app_type", "7"},
                                              {"app_version", shortVersion},
                                              {"phone_number", ""},
                                              {"QQ_number", ""}});
    // Starts from the expected body of the short call and replaces three values, which shows that
    // the longer sender differs from the short one just in the text and the two contacts.
    Value withContacts = feedback;
    withContacts.set("feedback", "慢");
    withContacts.set("phone_number", "139");
    withContacts.set("QQ_number", "10001");
    // Each row reads: name, sender call, two codes, version, path, field check, wire form. In the
    // first row "app/1" in the settings gives "auth/regist/app%2F1/", and the phone number, device
    // id and cpid must arrive in the JSON body over https.
    const std::vector<Case> cases = {
        {"identifying code", [](auto r) { D::sendIdentifyingCodeReq("139", r); }, 5, 2, 0, "auth/regist/app%2F1/",
         [&](auto q) {
             auto t = as<NUV_IdentifyingCodeReq>(q);
             EXPECT_EQ(t->phone_num, "139");
             EXPECT_EQ(t->device_id, udid);
             EXPECT_EQ(t->cpid, "cp9");
         },
         httpsJson(Value::dictionary({{"phone_num", "139"}, {"device_id", udid}, {"cpid", "cp9"}}))},
        {"user login", [](auto r) { D::sendUserLoginReq("139", "1234", "", r); }, 5, 3, 0, "auth/login/app%2F1/",
         [&](auto q) {
             // The invitation code is passed as an empty string. It has no check here, but the
             // JSON body must still carry the key with an empty value.
             auto t = as<NUV_UserLoginReq>(q);
             EXPECT_EQ(t->phone_num, "139");
             EXPECT_EQ(t->sec_code, "1234");
             EXPECT_EQ(t->device_id, udid);
         },
         httpsJson(Value::dictionary(
             {{"phone_num", "139"}, {"device_id", udid}, {"sec_code", "1234"}, {"invitation_code", ""}}))},
        {"add to watch-list", [](auto r) { D::sendAddZiXuanReq("1", "u", "1:000001", "自选", r); }, 5, 6, 0,
         "system/favor/add/app%2F1/",
         [](auto q) {
             // These two values stay on the request object. The body expected for this row holds
             // just favors and group, and since the whole value is compared, sending them there
             // would fail.
             auto t = as<NUV_AddZiXuanReq>(q);
             EXPECT_EQ(t->key_type, "1");
             EXPECT_EQ(t->key_value, "u");
         },
         json(Value::dictionary({{"favors", "1:000001"}, {"group", "自选"}}))},
        {"delete from watch-list", [](auto r) { D::sendDeleteZiXuanReq("1", "u", "2:600000", "自选", r); }, 5, 7, 0,
         "system/favor/del/app%2F1/", [](auto q) { EXPECT_EQ(as<NUV_DeleteZiXuanReq>(q)->key_value, "u"); },
         json(Value::dictionary({{"favors", "2:600000"}, {"group", "自选"}}))},
        {"bind fund account", [](auto r) { D::sendBindFundIdReq("F1", r); }, 5, 8, 0, "system/bacc/update/app%2F1/",
         nullptr, json(Value::dictionary({{"device_id", udid}, {"bacc", "F1"}}))},
        {"bound fund account", [](auto r) { D::sendSelBindFundIdReq(r); }, 5, 9, 0, "system/bacc/select/app%2F1/",
         nullptr, json(Value::dictionary({{"device_id", udid}}), {{"device_id", udid}, {"phone_num", "13800000000"}})},
        {"feedback list", [](auto r) { D::sendFeedbackSelectReq(r); }, 5, 12, 0, "system/feedback/select/app%2F1/",
         nullptr, json(Value::dictionary({{"device_id", udid}, {"appid", "app/1"}}))},
        {"feedback", [](auto r) { D::sendFeedbackAddReq("好用", r); }, 5, 13, 0, "system/feedback/add/app%2F1/",
         nullptr, json(feedback)},
        {"feedback with contacts", [](auto r) { D::sendFeedbackAddReq("慢", "139", "10001", r); }, 5, 13, 0,
         "system/feedback/add/app%2F1/", nullptr, json(withContacts)},
        {"personal information", [](auto r) { D::sendPersonalInfoSelectReq("F1", r); }, 5, 14, 0,
         "auth/personal/info/select/app%2F1/", nullptr,
         json(Value::dictionary({{"device_id", udid}, {"bacc", "F1"}}),
              {{"phone_num", "13800000000"}, {"device_id", udid}})},
        {"older sign-in", [](auto r) { D::sendOldToNewAutoLoginReq("139", "pw", r); }, 5, 15, 0, "auth/switch/app%2F1/",
         nullptr, json(Value::dictionary({{"phone_num", "139"}, {"password", "pw"}, {"device_id", udid}}))},
    };
    check(cases);
}

// With nobody signed in, phone_num has to disappear from the header fields and must not be sent
// empty. Body values follow the other rule: an empty bacc stays in the JSON as "".
TEST_F(DataControlCatalogueTest, HeaderFieldsWithoutAValueAreLeftOut) {
    // Undoes the identifier set in SetUp. It has to happen before the table runs, because the
    // senders read it at that moment.
    NUV_SettingManager::shareInstance()->setSIdentifierId("");
    const std::string udid = NUV_SettingManager::shareInstance()->sUDID();
    using D = NUV_BaseDataControl;
    // The nullopt entries are the point of these rows. device_id or app_type stands next to them
    // to show that the other fields still go out; the init login also leaves out an empty
    // sign_token.
    const std::vector<Case> cases = {
        {"bound fund account, nobody signed in", [](auto r) { D::sendSelBindFundIdReq(r); }, 5, 9, 0,
         "system/bacc/select/app%2F1/", nullptr,
         json(Value::dictionary({{"device_id", udid}}), {{"device_id", udid}, {"phone_num", std::nullopt}})},
        {"personal information, nobody signed in", [](auto r) { D::sendPersonalInfoSelectReq("", r); }, 5, 14, 0,
         "auth/personal/info/select/app%2F1/", nullptr,
         json(Value::dictionary({{"device_id", udid}, {"bacc", ""}}),
              {{"phone_num", std::nullopt}, {"device_id", udid}})},
        {"init login, nobody signed in", [](auto r) { D::sendInitLoginReq("", "", r); }, 5, 1, 0,
         "system/init/7/app%2F1", nullptr,
         bodiless("", "GET", {{"phone_num", std::nullopt}, {"sign_token", std::nullopt}, {"app_type", "7"}}, true)},
    };
    check(cases);
}

// Covers the other group 5 senders. Several carry their data in places other than a JSON body: the
// init login in header fields, the speed test in the path, the avatar in a multipart body.
TEST_F(DataControlCatalogueTest, LoginSpeedTestUserInformationCloudAndThirdPartySenders) {
    using D = NUV_BaseDataControl;
    const std::string udid = NUV_SettingManager::shareInstance()->sUDID();
    auto version = platform::Bundle::main()->objectForInfoDictionaryKey("CFBundleShortVersionString");
    const std::string shortVersion = version ? version->asString() : "";
    const std::string station = at(0).baseURL();
    // Four bytes are enough, since the sender copies the picture into the body as it is. The first
    // byte lies outside ASCII, so any treatment as text would show.
    const platform::Data png = {0x89, 'P', 'N', 'G'};
    // Nested on purpose of the call: the upload must carry this value as an object inside its
    // body, not as a string of JSON.
    const Value portfolio = Value::dictionary({{"stockList", Value::array({Value("1:000001")})}});
    const std::vector<Case> cases = {
        {"init login", [](auto r) { D::sendInitLoginReq("139", "tok", r); }, 5, 1, 0, "system/init/7/app%2F1",
         [&](auto q) {
             // user_id is "0" on the object, yet the wire row expects no user_id header. The
             // time-out of 5 is not an argument of the call; it comes with the request.
             auto t = as<NUV_InitLoginReq>(q);
             EXPECT_EQ(t->user_id, "0");
             EXPECT_EQ(t->timeoutInterval, 5);
         },
         bodiless("", "GET",
                  {{"phone_num", "139"},
                   {"app_type", "7"},
                   {"sign_token", "tok"},
                   {"device_id", udid},
                   {"cpid", "cp9"},
                   {"user_id", std::nullopt}},
                  true)},
        {"speed test", [&](auto r) { D::sendTestSpeedReq(station, 3, r); }, 5, 11, 0, "system/sitestatus/%@/app%2F1/",
         [&](auto q) {
             // The path on the object still holds its %@ placeholder, and the host is filled in
             // when the request is addressed. The address waits in the header dictionary as
             // textIpPath, which the wire row shows must not be sent as a header field.
             auto t = as<NUV_TestSpeedReq>(q);
             EXPECT_EQ(t->timeoutInterval, 3);
             EXPECT_EQ(t->packageHeaderToDictionaryWithVersion(0), Value::dictionary({{"textIpPath", station}}));
         },
         bodiless("/api/system/sitestatus/127.0.0.1/app%2F1/", "GET", {{"textIpPath", std::nullopt}})},
        {"user information update", [](auto r) { D::sendUserInFoPostReq("张三", "F1", 42, "139", r); }, 5, 16, 0,
         "system/user/info/update/", nullptr,
         json(Value::dictionary({{"name", "张三"}, {"fundId", "F1"}, {"userId", 42}, {"mobileId", "139"}}))},
        {"avatar",
         [&](auto r) { D::sendUserHeadImagePostReq(42, png, r); },
         5,
         18,
         0,
         "system/user/avatar/upload/",
         [&](auto q) {
             // Compares the whole body. Each part begins with two dashes and the boundary, an
             // empty line parts its header from its content, and the closing line has two more
             // dashes at its end. The user id 42 comes first as text, then the picture bytes.
             auto body = as<NUV_UserHeadImagePostReq>(q)->packageBodyToDataWithVersion(0).value();
             const std::string text(body.begin(), body.end());
             EXPECT_EQ(text, "--0xABC\r\nContent-Disposition: form-data; name=\"userId\"\r\n\r\n42\r\n"
                             "--0xABC\r\nContent-Disposition: form-data; name=\"avatar\"; filename=\"pic.png\"\r\n"
                             "Conent-Type: multipart/form-data\r\n\r\n\x89PNG\r\n--0xABC--\r\n");
         },
         {"", "POST", false, Body::Multipart, Value(), {}}},
        {"avatar without picture",
         [&](auto r) { D::sendUserHeadImagePostReq(0, {}, r); },
         5,
         18,
         0,
         "system/user/avatar/upload/",
         [&](auto q) {
             // With no picture the avatar part is still written, with nothing between its empty
             // line and the closing boundary. Checking the end of the text is enough for that.
             auto body = as<NUV_UserHeadImagePostReq>(q)->packageBodyToDataWithVersion(0).value();
             const std::string text(body.begin(), body.end());
             EXPECT_TRUE(text.ends_with("Conent-Type: multipart/form-data\r\n\r\n\r\n--0xABC--\r\n"));
         },
         {"", "POST", false, Body::Multipart, Value(), {}}},
        {"text-message code", [](auto r) { D::sendIdentifyingCodeFromPhoneReq("139", r); }, 5, 20, 0,
         "system/vvcode/rl_ytx/v1.0/app%2F1/", nullptr,
         httpsJson(Value::dictionary({{"phone_num", "139"}, {"device_id", udid}}))},
        {"watch-list to cloud", [&](auto r) { D::sendAllZiXuanToCloudReq("u1", portfolio, r); }, 5, 21, 0,
         "system/favor/upload/v1.0/app%2F1/", nullptr,
         json(Value::dictionary({{"userId", "u1"},
                                 {"userCategory", ""},
                                 {"clientName", "QV-MOBILE"},
                                 {"clientVersion", shortVersion},
                                 {"portfolio", portfolio}}))},
        {"watch-list from cloud", [](auto r) { D::sendAllZiXuanDownLoadFromCloudReq("u1", r); }, 5, 22, 0,
         "system/favor/download/v1.0/app%2F1/", nullptr,
         json(Value::dictionary(
             {{"userId", "u1"}, {"userCategory", ""}, {"clientName", "QV-MOBILE"}, {"clientVersion", shortVersion}}))},
        {"third-party login", [](auto r) { D::sendThirdAccountLoginReq("wx1", "1", r); }, 5, 23, 0,
         "auth/third/login/app%2F1/", nullptr, json(Value::dictionary({{"acc_id", "wx1"}, {"ftype", "1"}}))},
        {"third-party bind", [](auto r) { D::sendThirdAccountBindReq("wx1", "1", "139", r); }, 5, 24, 0,
         "auth/third/bind/app%2F1/", nullptr,
         json(Value::dictionary({{"phone_num", "139"}, {"device_id", ""}, {"acc_id", "wx1"}, {"ftype", "1"}}))},
        {"third-party unbind", [](auto r) { D::sendThirdAccountUnBindReq("wx1", "1", "139", r); }, 5, 25, 0,
         "auth/third/unbind/app%2F1/", nullptr,
         json(Value::dictionary({{"phone_num", "139"}, {"device_id", ""}, {"acc_id", "wx1"}, {"ftype", "1"}}))},
        {"account query", [](auto r) { D::sendThirdAccountQueryReq("u1", r); }, 5, 26, 0,
         "auth/user/info/select/app%2F1/", nullptr, json(Value::dictionary({{"user_id", "u1"}}))},
        {"account update, one key",
         [](auto r) {
             // Passes a dictionary with a single key, to separate what the request object holds
             // from what is sent.
             D::sendThirdAccountUpdateReq("u1", Value::dictionary({{"nick_name", "小王"}}), r);
         },
         5, 27, 0, "auth/user/info/update/app%2F1/",
         [](auto q) {
             auto t = as<Tav_ThirdUpdateReq>(q);
             EXPECT_EQ(t->nick_name, "小王");
             // Keys missing from the dictionary stay unset on the object, but the JSON body has
             // all five keys, with "" for the four that were not given.
             EXPECT_FALSE(t->real_name || t->avatar_small || t->user_bacc || t->phone_num);
         },
         json(Value::dictionary({{"user_id", "u1"},
                                 {"nick_name", "小王"},
                                 {"real_name", ""},
                                 {"avatar_small", ""},
                                 {"user_bacc", ""},
                                 {"phone_num", ""}}))},
        {"account update, all keys",
         [](auto r) {
             // With every key given, each value must reach the body under its own name. The "-1"
             // goes through as text, without being turned into a number or dropped.
             D::sendThirdAccountUpdateReq("u1",
                                          Value::dictionary({{"nick_name", "a"},
                                                             {"real_name", "b"},
                                                             {"avatar_small", "c"},
                                                             {"user_bacc", "-1"},
                                                             {"phone_num", "e"}}),
                                          r);
         },
         5, 27, 0, "auth/user/info/update/app%2F1/", nullptr,
         json(Value::dictionary({{"user_id", "u1"},
                                 {"nick_name", "a"},
                                 {"real_name", "b"},
                                 {"avatar_small", "c"},
                                 {"user_bacc", "-1"},
                                 {"phone_num", "e"}}))},
    };
    check(cases);
}

// Covers the news group, where every call is a POST without a body and the whole request lies in
// the target. The rows are therefore mostly about how target and escapes are put together.
TEST_F(DataControlCatalogueTest, NewsF10AndNewShareSenders) {
    using D = NUV_BaseDataControl;
    // For the news column, type, code and range are joined with dashes: N1, 600000, 0 and 19 give
    // "N1-600000-0-19.json". The type "select" uses a query instead, a range of -1 leaves out the
    // numbers and the ending, and no type leaves "news/". Codes are escaped, so "../x" becomes
    // "..%2Fx" and adds no segment, and "9&type=Z" becomes "9%26type%3DZ" and adds no parameter.
    const std::vector<Case> cases = {
        {"news column page", [](auto r) { D::sendZHZiXunReq("N1", 0, 19, "600000", r); }, 6, 6001, 0, "news/",
         [](auto q) {
             // The object keeps type, range and code apart, while its path stays "news/"; they are
             // joined when the request is addressed.
             auto t = as<NUV_ZHZiXunReq>(q);
             EXPECT_EQ(t->newsFunTypeString, "N1");
             EXPECT_EQ(t->startIndex, 0);
             EXPECT_EQ(t->endIndex, 19);
             EXPECT_EQ(t->codeString, "600000");
         },
         bodiless("/api/news/N1-600000-0-19.json")},
        {"news of chosen stocks", [](auto r) { D::sendZHZiXunReq("select", 20, 39, "600000,000001", r); }, 6, 6001, 0,
         "news/", nullptr, bodiless("/api/news/select/?start=20&end=39&code=600000,000001")},
        {"news column without range", [](auto r) { D::sendZHZiXunReq("N1", -1, -1, "", r); }, 6, 6001, 0, "news/",
         nullptr, bodiless("/api/news/N1")},
        {"news code cannot add segments", [](auto r) { D::sendZHZiXunReq("N1", -1, -1, "../x", r); }, 6, 6001, 0,
         "news/", nullptr, bodiless("/api/news/N1-..%2Fx")},
        {"news without type", [](auto r) { D::sendZHZiXunReq(std::nullopt, 0, 19, "", r); }, 6, 6001, 0, "news/",
         nullptr, bodiless("/api/news/")},
        {"new-share list", [](auto r) { D::sendXinGuZiXunReqWithSupClass(r); }, 6, 6002, 0, "news/ipo/ipo.json",
         nullptr, bodiless()},
        {"news content", [](auto r) { D::sendZiXunContentReq("123", r); }, 6, 6003, 0, "news/content/", nullptr,
         bodiless("/api/news/content/123.json")},
        {"F10 GSGK", [](auto r) { D::sendStockF10GSGKReq("600000", r); }, 6, 6004, 0, "news/f10/gsgk-", nullptr,
         bodiless("/api/news/f10/gsgk-600000.json")},
        {"F10 ZYGC", [](auto r) { D::sendStockF10ZYGCReq("600000", r); }, 6, 6005, 0, "news/f10/zygc-", nullptr,
         bodiless("/api/news/f10/zygc-600000.json")},
        {"F10 FHSP", [](auto r) { D::sendStockF10FHSPReq("600000", r); }, 6, 6006, 0, "news/f10/fhsp-", nullptr,
         bodiless("/api/news/f10/fhsp-600000.json")},
        {"F10 GBQK", [](auto r) { D::sendStockF10GBQKReq("600000", r); }, 6, 6007, 0, "news/f10/gbqk-", nullptr,
         bodiless("/api/news/f10/gbqk-600000.json")},
        {"F10 GDYJ", [](auto r) { D::sendStockF10GDYJReq("600000", r); }, 6, 6008, 0, "news/f10/gdyj-", nullptr,
         bodiless("/api/news/f10/gdyj-600000.json")},
        {"F10 JJCG", [](auto r) { D::sendStockF10JJCGReq("600000", r); }, 6, 6009, 0, "news/f10/jjcg-", nullptr,
         bodiless("/api/news/f10/jjcg-600000.json")},
        {"F10 CWXX", [](auto r) { D::sendStockF10CWXXReq("600000", r); }, 6, 6010, 0, "news/f10/cwxx-", nullptr,
         bodiless("/api/news/f10/cwxx-600000.json")},
        {"F10 LRB", [](auto r) { D::sendStockF10LRBReq("600000", r); }, 6, 6011, 0, "news/f10/lrb-", nullptr,
         bodiless("/api/news/f10/lrb-600000.json")},
        {"F10 ZCFZB", [](auto r) { D::sendStockF10ZCFZBReq("600000", r); }, 6, 6012, 0, "news/f10/zcfzb-", nullptr,
         bodiless("/api/news/f10/zcfzb-600000.json")},
        {"F10 XJLLB", [](auto r) { D::sendStockF10XJLLBReq("600000", r); }, 6, 6013, 0, "news/f10/xjll-", nullptr,
         bodiless("/api/news/f10/xjll-600000.json")},
        {"F10 code escaped", [](auto r) { D::sendStockF10GSGKReq("a/../b", r); }, 6, 6004, 0, "news/f10/gsgk-",
         [](auto q) { EXPECT_EQ(as<NUV_StockF10GSGKReq>(q)->codeString, "a/../b"); },
         bodiless("/api/news/f10/gsgk-a%2F..%2Fb.json")},
        {"new-share detail", [](auto r) { D::sendSGDetailContentReq("9", "X1", r); }, 6, 6016, 0,
         "news20/detail?id=9&type=X1", nullptr, bodiless()},
        {"new-share detail escaped", [](auto r) { D::sendSGDetailContentReq("9&type=Z", "X1", r); }, 6, 6016, 0,
         "news20/detail?id=9%26type%3DZ&type=X1", nullptr, bodiless()},
        {"new-share news page", [](auto r) { D::sendnewsPropertyListReq("X1", 0, 20, r); }, 6, 6015, 0,
         "news20/list?req_funType=X1&req_sinceId=0&req_count=20", nullptr, bodiless()},
        {"new-share news page since a time", [](auto r) { D::sendnewsPropertyListReq("X2", 40, 20, r, 1700000000); }, 6,
         6015, 0, "news20/list?req_funType=X2&req_sinceId=40&req_count=20&get_time=1700000000", nullptr, bodiless()},
    };
    check(cases);
}

// This sender takes the delegate itself and not a requester, so no Collector can catch the request
// and the table cannot be used. The test looks at the station and the receiver instead.
TEST_F(DataControlCatalogueTest, TheNewShareTitlesStartOnTheConnectionManager) {
    auto receiver = std::make_shared<Receiver>();
    NUV_BaseDataControl::sendNUV_newStockTitReqSuperObject(receiver);
    // An empty delegate does not stop the call: it still reaches the station, which is why two
    // captures but just one event are expected below.
    NUV_BaseDataControl::sendNUV_newStockTitReqSuperObject({});
    ASSERT_TRUE(waitFor(*receiver));
    EXPECT_TRUE(testsupport::waitUntilQuiet());
    EXPECT_EQ(receiver->events.size(), 1u);
    EXPECT_EQ(at(0).capturedRequests("/api/news/ipo/ipo.json").size(), 2u);
}

// Builds one alert condition with fixed values; code and name vary. A missing name has to leave
// stockName out of the JSON, unlike the account calls, which send an empty string.
std::shared_ptr<NUV_WarnOrderData> condition(const char* code, std::optional<std::string> name) {
    auto c = NUV_WarnOrderData::create();
    c->serviceId = "8201";
    c->marketId = "2";
    c->stockCode = code;
    c->stockName = std::move(name);
    c->price = "10.5";
    c->up = "1";
    return c;
}

// Covers the alert and message-centre calls of group 3 and the message service of group 1000. The
// message service encrypts its identifier when the switch is on; the alert calls send theirs
// plain.
TEST_F(DataControlCatalogueTest, AlertMessageCentreAndMessageServiceSenders) {
    using D = NUV_BaseDataControl;
    NUV_SettingManager::shareInstance()->sZiXuanSycType = "1";
    // Switched on before the rows run. The test after this one but one covers the other setting,
    // so both set the switch themselves and do not rely on a default.
    NUV_SupportFunManager::shareInstance()->is3DesEncode = true;
    // The expected text comes from the same encoder the app uses. The rows thus check that the
    // identifier is encoded and where it goes, not whether the cipher itself is right.
    const std::string id1 = NUV_ThreeDES::encode3DesStr("id1").value();
    // The second condition has no name. Both go into one request, so the expected array below has
    // two entries in this order, with stockName in the first one alone.
    const std::vector<std::shared_ptr<NUV_WarnOrderData>> order = {condition("600000", "浦发银行"),
                                                                   condition("000001", std::nullopt)};
    const Value conditions = Value::array(
        {Value::dictionary({{"serviceId", "8201"},
                            {"marketId", "2"},
                            {"stockCode", "600000"},
                            {"stockName", "浦发银行"},
                            {"price", "10.5"},
                            {"up", "1"}}),
         Value::dictionary(
             {{"serviceId", "8201"}, {"marketId", "2"}, {"stockCode", "000001"}, {"price", "10.5"}, {"up", "1"}})});
    // Details that are easy to lose here: the first argument of the alert clean is not sent, a
    // missing service becomes "0", and an empty order is still sent as an empty array. The count
    // is a number in the message content call but text in the pushed messages call. An empty
    // identifier stays empty even with encryption on, and tradeIdentifier is sent as given.
    const std::vector<Case> cases = {
        {"alert order", [&](auto r) { D::sendWarnOrderReq(order, r); }, 3, 6100, 0, "alarm/order/",
         [&](auto q) { EXPECT_EQ(as<NUV_WarnOrderReq>(q)->order, order); },
         json(Value::dictionary({{"identifierType", "1"},
                                 {"identifier", "13800000000"},
                                 {"pushId", "13800000000"},
                                 {"appType", "2"},
                                 {"order", conditions}}))},
        {"alert order without conditions", [](auto r) { D::sendWarnOrderReq({}, r); }, 3, 6100, 0, "alarm/order/",
         nullptr,
         json(Value::dictionary({{"identifierType", "1"},
                                 {"identifier", "13800000000"},
                                 {"pushId", "13800000000"},
                                 {"appType", "2"},
                                 {"order", Value::array({})}}))},
        {"alert query", [](auto r) { D::sendWarnQueryReq("7", "s1", r); }, 3, 6101, 0, "alarm/query/", nullptr,
         json(Value::dictionary(
             {{"identifierType", "1"}, {"identifier", "13800000000"}, {"orderId", "7"}, {"serviceId", "s1"}}))},
        {"alert query without service", [](auto r) { D::sendWarnQueryReq("0", std::nullopt, r); }, 3, 6101, 0,
         "alarm/query/", nullptr,
         json(Value::dictionary(
             {{"identifierType", "1"}, {"identifier", "13800000000"}, {"orderId", "0"}, {"serviceId", "0"}}))},
        {"message list", [](auto r) { D::sendMessageListQueryReq(r); }, 3, 6103, 0, "alarm/smslist/", nullptr,
         json(Value::dictionary({{"identifier", "13800000000"}}))},
        {"message content", [](auto r) { D::sendMessageContentQueryReq("T1", "20261216", 20, r); }, 3, 6104, 0,
         "alarm/smscontent/", nullptr,
         json(Value::dictionary(
             {{"identifier", "13800000000"}, {"typeCode", "T1"}, {"time", "20261216"}, {"num", 20}}))},
        {"alert clean", [](auto r) { D::sendWarnOrderCleanReq("ignored", "T1", "2026-12-16 10:30", r); }, 3, 6015, 0,
         "alarm/clear/", nullptr,
         json(Value::dictionary({{"identifier", "13800000000"}, {"typeCode", "T1"}, {"time", "2026-12-16 10:30"}}))},
        {"last message", [](auto r) { D::sendNUV_LastMsgQueryReq("T1", "id1", "tr1", r); }, 1000, 7002, 0,
         "msg-service/get_last_msg", nullptr,
         json(Value::dictionary({{"typeCode", "T1"}, {"identifier", id1}, {"tradeIdentifier", "tr1"}}))},
        {"pushed messages", [](auto r) { D::sendNUV_MsgServicePushListReq("3", "id1", 0, 20, r); }, 1000, 7003, 0,
         "msg-service/get_num_push_sms", nullptr,
         json(Value::dictionary({{"identifier", id1}, {"typeCode", "3"}, {"start", "0"}, {"num", "20"}}))},
        {"pushed message count", [](auto r) { D::sendNUV_MsgServicePushCountReq("0", "id1", r); }, 1000, 7004, 0,
         "msg-service/get_count_push_sms", nullptr, json(Value::dictionary({{"identifier", id1}, {"typeCode", "0"}}))},
        {"clear messages", [](auto r) { D::sendNUV_ClearMsgListReq("2", "id1", r); }, 1000, 7007, 0,
         "msg-service/clear", nullptr, json(Value::dictionary({{"identifier", id1}, {"typeCode", "2"}}))},
        {"clear messages, no identifier", [](auto r) { D::sendNUV_ClearMsgListReq("2", "", r); }, 1000, 7007, 0,
         "msg-service/clear", nullptr, json(Value::dictionary({{"identifier", ""}, {"typeCode", "2"}}))},
    };
    check(cases);
}

// Uses "0" as identifier and expects it unchanged. The arguments are type first and identifier
// second, so "2" has to arrive as typeCode.
TEST_F(DataControlCatalogueTest, TheMessageServiceGetsThePlainIdentifierWhenTheSwitchIsOff) {
    NUV_SupportFunManager::shareInstance()->is3DesEncode = false;
    check({{"pushed message count", [](auto r) { NUV_BaseDataControl::sendNUV_MsgServicePushCountReq("2", "0", r); },
            1000, 7004, 0, "msg-service/get_count_push_sms", nullptr,
            json(Value::dictionary({{"identifier", "0"}, {"typeCode", "2"}}))}});
}

// No sender builds these requests in the tables here, so the codes are read from freshly created
// objects and nothing is sent.
TEST_F(DataControlCatalogueTest, ClassesWithoutSendersCarryTheirCodes) {
    auto newer = NUV_NewMessageListQueryReq::create();
    EXPECT_EQ(newer->mainFun, 3);
    EXPECT_EQ(newer->slaveFun, 6203);
    auto unread = NUV_UnreadCountQueryReq::create();
    EXPECT_EQ(unread->mainFun, 3);
    EXPECT_EQ(unread->slaveFun, 6204);
    auto push = NUV_ProtobufPushReq::create();
    EXPECT_EQ(push->mainFun, 1000);
    EXPECT_EQ(push->slaveFun, 7770);
    // The path of this one is a full address made from the station's base when the object is
    // created, so it needs the station that SetUp has selected.
    EXPECT_EQ(push->funUrl, at(0).baseURL() + "push/login");
}

// Covers the quote group, where nearly every call is a POST with a binary packet. The field checks
// matter more here than elsewhere, because the packet's payload is not compared.
TEST_F(DataControlCatalogueTest, QuoteSenders) {
    using D = NUV_BaseDataControl;
    // Must be set before the table runs: the code-list sender takes its date from this setting and
    // not from an argument.
    NUV_SettingManager::shareInstance()->nKeyBoardVersion = 20261215;
    // The version is part of the contract: a plain K-line goes out as version 3, an adjusted one
    // as version 4, for both names of the sender. The code list and the northbound sessions share
    // the codes (1, 16) and differ in path and version. The stock-code cloud call is the one row
    // without a packet; it carries the code in its query.
    const std::vector<Case> cases = {
        {"code list", [](auto r) { D::sendCodeListReq(r); }, 1, 16, 1, "quote/codelist",
         [](auto q) {
             auto t = as<NUV_CodeListReq>(q);
             EXPECT_EQ(t->marketID, 0);
             EXPECT_EQ(t->nCodeListDate, 20261215);
         },
         binary()},
        {"watch-list quotes", [](auto r) { D::sendZiXuanReq(0, "600000,000001", "1,2", 0x10014, 3, 0x105, 1, r); }, 1,
         3, 1, "quote/zixuan",
         [](auto q) {
             // The wide arguments are cut down to the size of the request's fields: 0x10014 leaves
             // 0x14, which is 20, and 0x105 leaves 5. The last check shows that the settings keep
             // the full 0x10014.
             auto t = as<NUV_ZiXuanReq>(q);
             EXPECT_EQ(t->ziXuanCodes, "600000,000001");
             EXPECT_EQ(t->ziXuanMarkets, "1,2");
             EXPECT_EQ(t->nRequestCount, 0x14);
             EXPECT_EQ(t->nFrom, 3);
             EXPECT_EQ(t->tyZiXuanType, 5);
             EXPECT_EQ(t->tyDirection, 1);
             EXPECT_EQ(NUV_SettingManager::shareInstance()->nRequestZiXuanCount, 0x10014);
         },
         binary()},
        {"ranking", [](auto r) { D::sendPaiXuReq(1, 2, 3, 1, 20, 40, "BK01", r); }, 1, 2, 1, "quote/paixu",
         [](auto q) {
             // All seven arguments use different values, apart from the two that are 1, so most
             // mix-ups between neighbouring numbers would be caught.
             auto t = as<NUV_PaiXuReq>(q);
             EXPECT_EQ(t->marketID, 1);
             EXPECT_EQ(t->nType, 2);
             EXPECT_EQ(t->bysort, 3);
             EXPECT_EQ(t->byDirect, 1);
             EXPECT_EQ(t->nCount, 20);
             EXPECT_EQ(t->nFrom, 40);
             EXPECT_EQ(t->sPszBKCode, "BK01");
         },
         binary()},
        {"sectors", [](auto r) { D::sendBanKuaiReq(1, 2, 3, 0, 20, 0, std::nullopt, r); }, 1, 12, 1, "quote/bankuai",
         [](auto q) {
             // A sector call without a sector code leaves the field unset; it does not become an
             // empty string.
             auto t = as<NUV_BanKuaiReq>(q);
             EXPECT_EQ(t->bySort, 3);
             EXPECT_EQ(t->nCount, 20);
             EXPECT_FALSE(t->sPszBKCode);
         },
         binary()},
        {"time-sharing", [](auto r) { D::sendFenShiZHReq("600000", 1, 20261216, 930, r); }, 1, 14, 6, "quote/fszh",
         [](auto q) {
             auto t = as<NUV_FenShiZHReq>(q);
             EXPECT_EQ(t->sPszCode, "600000");
             EXPECT_EQ(t->marketID, 1);
             EXPECT_EQ(t->nFSDate, 20261216);
             EXPECT_EQ(t->nFSTime, 930);
             // The call has no argument for this value, so the 1 comes from the sender or the
             // request itself.
             EXPECT_EQ(t->nFSFreq, 1);
         },
         binary()},
        {"K-line", [](auto r) { D::sendKLineReq("600000", 1, 20261216, 0, 5, 100, r); }, 1, 4, 3, "quote/kx",
         [](auto q) {
             // The shorter call has no adjustment argument and must leave the type at 0; the rows
             // after it pass 2 and 1 and expect those.
             auto t = as<NUV_KLineReq>(q);
             EXPECT_EQ(t->nKXDate, 20261216);
             EXPECT_EQ(t->nKXType, 5);
             EXPECT_EQ(t->nKXCount, 100);
             EXPECT_EQ(t->nFQType, 0);
         },
         binary()},
        {"adjusted K-line", [](auto r) { D::sendKLineReq("600000", 1, 20261216, 0, 5, 100, 2, r); }, 1, 4, 4,
         "quote/kx", [](auto q) { EXPECT_EQ(as<NUV_KLineReq>(q)->nFQType, 2); }, binary()},
        {"K-line, older name", [](auto r) { D::sendKLineZHReq("600000", 1, 20261216, 0, 5, 100, r); }, 1, 4, 3,
         "quote/kx", [](auto q) { EXPECT_EQ(as<NUV_KLineReq>(q)->nKXCount, 100); }, binary()},
        {"adjusted K-line, older name", [](auto r) { D::sendKLineZHReq("600000", 1, 20261216, 0, 5, 100, 1, r); }, 1, 4,
         4, "quote/kx", [](auto q) { EXPECT_EQ(as<NUV_KLineReq>(q)->nFQType, 1); }, binary()},
        {"connect sessions (south)", [](auto r) { D::sendGGTTrdsesReq(3, r); }, 1, 15, 0, "quote/trdses",
         [](auto q) { EXPECT_EQ(as<NUV_GGTTrdsesReq>(q)->marketID, 3); }, binary()},
        {"connect sessions (north)", [](auto r) { D::sendSGTTrdsesReq(3, r); }, 1, 16, 0, "quote/trdses/?market=sgt",
         [](auto q) { EXPECT_EQ(as<NUV_SGTTrdsesReq>(q)->marketID, 3); }, binary()},
        {"stock-code cloud", [](auto r) { D::sendStockCodeCloudReq("600000", r); }, 1, 19, 1, "quote/cloud_dm/?600000",
         nullptr, bodiless()},
        {"new listings", [](auto r) { D::sendCXGQuerryReq("0", "20", r); }, 1, 20, 1, "quote/cxg/?from=0&count=20",
         nullptr, binary()},
    };
    check(cases);
}

// The https calls against a station carrying this checkout's identity, trusted through the app's own
// certificate resource alone.
TEST(DataControlCatalogueHttpsTest, TheHttpsCallsReachAStationWithThisCheckoutsCertificate) {
    // The certificate and key the station will show. The app's matching resource, server.cer, is
    // looked for separately in the next step.
    const std::string pem = testsupport::sourcePath("/station/tls/server.pem"),
                      key = testsupport::sourcePath("/station/tls/server.key");
    // Both the app's certificate and the station's key are needed; with one missing the test is
    // skipped and does not fail.
    if (!platform::files::exists(testsupport::sourcePath("/resources/server.cer")) || !platform::files::exists(key))
        GTEST_SKIP() << "this checkout has no station TLS identity";
    auto own = station::TlsIdentity::load(pem, key);
    ASSERT_TRUE(own.ok());
    // The calls' time-outs run on this clock: a handshake slowed by a busy machine is no time-out.
    platform::TestClock clock;
    // Points the bundle at the checkout's resources before any certificate is loaded, so the app
    // finds server.cer the way it would when installed.
    platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
    auto settings = NUV_SettingManager::shareInstance();
    // This test has no fixture and does its own set-up. The app id has no slash here, so the
    // expected paths hold "app1" as it is.
    settings->sAppId = "app1";
    settings->sSoftType = "7";
    station::Station::Options options;
    options.tls = own.value();
    // One TLS station is enough, because the four calls below all belong to the same function
    // code.
    station::StationGroup group({serving({204})}, options);
    ASSERT_TRUE(group.start().ok());
    auto table = NUV_ServerManager::serverManager();
    // Fills the table from the running group, https port included, and then selects its first
    // entry. Without a selected station the calls would have no address to go to.
    table->addDefaultIP(group.siteIPList(), group.siteNameList(), group.httpsPortList(), group.siteFunCodeList());
    table->setSelectSiteWithStationInfo(table->getServerArray().at(0), -1);
    // Empties the trusted list first and then loads the app's own certificate. In this order
    // nothing added earlier can make the handshake succeed, so the result rests on the resource
    // alone.
    UQ_HTTPSCerTrustManager::shareInstance()->setCers({});
    UQ_HttpsCAManager::shareInstance()->uq_HttpsSetCerName();

    using D = NUV_BaseDataControl;
    const std::string udid = settings->sUDID();
    // The same four https calls as in the tables above, again with secure set, this time through a
    // real handshake.
    const std::vector<Case> cases = {
        {"init login", [](auto r) { D::sendInitLoginReq("139", "tok", r); }, 5, 1, 0, "system/init/7/app1", nullptr,
         bodiless("", "GET", {{"sign_token", "tok"}}, true)},
        {"identifying code", [](auto r) { D::sendIdentifyingCodeReq("13912345678", r); }, 5, 2, 0, "auth/regist/app1/",
         nullptr,
         httpsJson(Value::dictionary({{"phone_num", "13912345678"}, {"device_id", udid}, {"cpid", settings->sCPID}}))},
        {"user login", [](auto r) { D::sendUserLoginReq("13912345678", "1", "", r); }, 5, 3, 0, "auth/login/app1/",
         nullptr,
         httpsJson(Value::dictionary(
             {{"phone_num", "13912345678"}, {"device_id", udid}, {"sec_code", "1"}, {"invitation_code", ""}}))},
        {"text-message code", [](auto r) { D::sendIdentifyingCodeFromPhoneReq("13912345678", r); }, 5, 20, 0,
         "system/vvcode/rl_ytx/v1.0/app1/", nullptr,
         httpsJson(Value::dictionary({{"phone_num", "13912345678"}, {"device_id", udid}}))},
    };
    // Follows the steps of the fixture's check without the call for a null requester and without
    // comparing codes. checkWire reads just the wire form and the path for these rows, so the
    // codes given in them are not looked at.
    for (const auto& c : cases) {
        group[0].clearCaptured();
        Collector collector;
        c.send(&collector);
        ASSERT_EQ(collector.handed.size(), 1u) << c.name;
        auto receiver = std::make_shared<Receiver>();
        UQ_BaseReqDelegateManager::requestWithBaseReq(collector.handed[0], receiver);
        ASSERT_TRUE(waitFor(*receiver)) << c.name;
        EXPECT_EQ(receiver->events.size(), 1u) << c.name;
        auto sent = group[0].capturedRequests();
        // A capture shows that the handshake succeeded, since the station can record a request
        // only once the encrypted connection stands.
        ASSERT_EQ(sent.size(), 1u) << c.name;
        checkWire(c, sent[0]);
    }
    group.stop();
}

} // namespace
