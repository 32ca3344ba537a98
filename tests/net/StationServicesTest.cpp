// The station's account, F10, new-share, message and alert services as the app's own senders meet them.
#include "NetRequestSupport.h"
#include "me/feedback/NUV_FeedbackAddRes.h"
#include "me/feedback/NUV_FeedbackInfoData.h"
#include "me/feedback/NUV_FeedbackSelectRes.h"

#include "net/NUV_BaseDataControl.h"
#include "net/NUV_Cookie.h"
#include "net/UQ_BaseReqDelegateManager.h"
#include "new_shares/NUV_NewStockSGDetailRes.h"
#include "new_shares/NUV_XGSXListData.h"
#include "new_shares/NUV_XGSXListRes.h"
#include "new_shares/NUV_XinGuZiXunRes.h"
#include "platform/core/Json.h"
#include "platform/core/Text.h"
#include "platform/network/URLConnection.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "station/quotes/SampleMarket.h"
#include "support/ScopedClasses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace nettest;
using platform::Value;

namespace {

// Starts what the senders hand it with a receiver of its own.
class Starter : public NUV_RequestWithBaseReq {
public:
    // One receiver per request, in the order of sending, so index 0 belongs to the first request.
    // They stay readable for as long as the Starter lives, which is why the helpers below keep it
    // in scope until the events have been read.
    std::vector<std::shared_ptr<Receiver>> receivers;
    void requestWithBaseReq(const std::shared_ptr<NUV_BaseReq>& request) override {
        // The receiver is stored before the request starts, so back() is the one made for this
        // request and the list already owns it when events arrive.
        receivers.push_back(std::make_shared<Receiver>());
        UQ_BaseReqDelegateManager::requestWithBaseReq(request, receivers.back());
    }
};

// What call hands back. A default Reply, with an empty body and no headers, stands for a request
// that gave nothing usable, so a later comparison of a field fails instead of crashing.
struct Reply {
    Value body;
    Value headers;
};

// Runs the app's own senders against a local station. Reply classes named in SetUp are replaced by
// TestJsonRes, so their calls go through call, which exposes raw JSON and headers. Classes left
// alone, such as NUV_XGSXListRes or NUV_FeedbackAddRes, are read through replyOf in their parsed
// form. A new test has to pick the helper that fits the reply class of its request.
class StationServicesTest : public StationsTest {
protected:
    void SetUp() override {
        // The subsystems' reply classes stand in as replies that keep what they were given.
        for (const char* name : {"NUV_IdentifyingCodeRes",     "NUV_UserLoginRes",
                                 "NUV_OldToNewAutoLoginRes",   "NUV_AddZiXuanRes",
                                 "NUV_SelectAllZiXuanRes",     "Tav_ThirdLoginRes",
                                 "Tav_ThirdBindRes",           "Tav_ThirdUnBindRes",
                                 "Tav_ThirdQueryRes",          "Tav_ThirdUpdateRes",
                                 "NUV_LastMsgQueryRes",        "NUV_MsgServicePushListRes",
                                 "NUV_MsgServicePushCountRes", "NUV_ClearMsgListRes",
                                 "NUV_WarnOrderRes",           "NUV_WarnQueryRes",
                                 "NUV_WarnorderCleanRes",      "NUV_MessageListQueryRes",
                                 "NUV_MessageContentQueryRes", "NUV_BindFundIdRes",
                                 "NUV_SelBindFundIdRes",       "NUV_PersonalInfoSelectRes",
                                 "NUV_UserInFoPostRes",        "NUV_UserInFoDownLoadRes",
                                 "NUV_UserHeadImagePostRes",   "NUV_AllZiXuanToCloudRes",
                                 "NUV_DownloadFromCloudRes",   "NUV_ZHZiXunRes",
                                 "NUV_ZiXunContentRes"})
            replies.add(name, [] { return TestJsonRes::create(); });
        NUV_SettingManager::shareInstance()->sAppId = "app1";
        // The outer list holds a single station, so a test that needs its address takes at(0).
        startStations({serving({204, 203, 208})});
    }

    // Sends through the facade and answers the reply's body and header fields.
    Reply call(const std::function<void(NUV_RequestWithBaseReq*)>& send) {
        Starter starter;
        send(&starter);
        // An EXPECT does not leave the function, and an ASSERT cannot be used in one that returns
        // a value, so the explicit return below is what protects receivers[0].
        EXPECT_EQ(starter.receivers.size(), 1u);
        if (starter.receivers.size() != 1) return {};
        EXPECT_TRUE(waitFor(*starter.receivers[0]));
        const auto& events = starter.receivers[0]->events;
        // A timeout is recorded by the EXPECT above but does not stop the helper, so the event
        // list may still be empty here.
        if (events.empty() || !events[0].data) return {};
        // Null when the event carries something other than a TestJsonRes; the event kind is then
        // printed with the failed check.
        auto reply = events[0].data->dataAs<TestJsonRes>();
        EXPECT_TRUE(reply) << events[0].kind;
        if (!reply) return {};
        // A body that is not JSON becomes an empty Value, while the headers are still returned.
        auto body = platform::json::parse(reply->body);
        return {body.ok() ? body.value() : Value(), reply->headers};
    }
    static std::string storedCookie() {
        // With no stored cookie this gives an empty string, so valueForName can be called on the
        // result either way.
        auto store = NUV_Cookie::getInstace();
        return store->cookieArrFromFilepath(NUV_Cookie::cookiesStringFilePath()).value_or("");
    }
    static std::string header(const Reply& r, const std::string& name) {
        // Keys are lowercased before the comparison but name is not, so callers must pass it in
        // lower case. A missing header and an empty one both give "".
        for (const auto& key : r.headers.keys())
            if (platform::text::lowercase(key) == name) return r.headers[key].asString();
        return "";
    }

    // Sends through the facade and answers the parsed reply of the class.
    template <class T>
    std::shared_ptr<T> replyOf(const std::function<void(NUV_RequestWithBaseReq*)>& send) {
        // Unlike call, this records no failure of its own: several requests, a timeout, an event
        // without data or data of another class give nullptr. The caller has to assert on the
        // result before using it.
        Starter starter;
        send(&starter);
        if (starter.receivers.size() != 1 || !waitFor(*starter.receivers[0])) return nullptr;
        const auto& events = starter.receivers[0]->events;
        return events.empty() || !events[0].data ? nullptr : events[0].data->dataAs<T>();
    }

    // gtest builds a new fixture for each test, so the replacements are registered afresh in every
    // SetUp.
    testsupport::ScopedClasses replies;
};

TEST_F(StationServicesTest, ACodeSignsInSetsTheLoginCookieAndTheCloudListIsTheUsers) {
    using D = NUV_BaseDataControl;
    const std::string phone = "13912345678";
    auto code = call([&](auto r) { D::sendIdentifyingCodeReq(phone, r); });
    EXPECT_EQ(code.body["errCode"], Value("0"));
    // The code comes back in the reply itself, which lets the test sign in without a text message.
    const std::string secCode = code.body["sec_code"].asString();
    ASSERT_EQ(secCode.size(), 6u);

    // The wrong code must differ from the real one: normally 123456 is sent, but if the station
    // happened to issue 123456, then 654321 goes instead.
    auto refused = call([&](auto r) { D::sendUserLoginReq(phone, secCode == "123456" ? "654321" : "123456", "", r); });
    EXPECT_EQ(refused.body["errCode"], Value("-2"));
    // A refused sign-in must hand out no token.
    EXPECT_EQ(header(refused, "sign_token"), "");
    EXPECT_EQ(call([](auto r) { D::sendIdentifyingCodeReq("139", r); }).body["errCode"], Value("-1"));

    // The same code is used after a wrong attempt, so one refusal must not use it up.
    auto login = call([&](auto r) { D::sendUserLoginReq(phone, secCode, "", r); });
    EXPECT_EQ(login.body["errCode"], Value("0"));
    EXPECT_EQ(header(login, "sign_token").size(), 16u);
    // The cookie is looked up in the client's cookie file, not in the reply, so this covers the
    // storing as well as the station's answer.
    EXPECT_TRUE(NUV_Cookie::valueForName("user_id", storedCookie()));

    // The cookie now goes with every call to the stations: the cloud list is this user's.
    EXPECT_EQ(call([](auto r) { D::sendAddZiXuanReq("", "", "1:000001", "自选", r); }).body["errCode"], Value("0"));
    // Equality with the one code just added also shows that this user's list was empty before.
    // Both calls leave their first two arguments empty, so the cookie alone identifies the user.
    EXPECT_EQ(call([](auto r) { D::sendSelectAllZiXuanReq("", "", "自选", r); }).body["favors"], Value("1:000001"));

    auto older = call([&](auto r) { D::sendOldToNewAutoLoginReq(phone, "pw", r); });
    EXPECT_EQ(older.body["errCode"], Value("0"));
    // Signing in the older way with the same phone number must lead to the same token, not open a
    // second one.
    EXPECT_EQ(header(older, "sign_token"), header(login, "sign_token"));
    EXPECT_EQ(header(older, "user_lvl"), "1");
}

TEST_F(StationServicesTest, ALinkedAccountSignsInOnceBoundToANumber) {
    using D = NUV_BaseDataControl;
    // Asked before any binding exists, so the account is unknown. The order of the calls in this
    // test matters, as each one relies on the state left by those before it.
    EXPECT_EQ(call([](auto r) { D::sendThirdAccountLoginReq("wx1", "1", r); }).body["errCode"], Value("-100002"));
    EXPECT_EQ(call([](auto r) { D::sendThirdAccountBindReq("wx1", "1", "13900000001", r); }).body["errCode"],
              Value("0"));
    // The account wx1 is already tied to a number, so tying it to a second one is refused.
    EXPECT_EQ(call([](auto r) { D::sendThirdAccountBindReq("wx1", "1", "13900000002", r); }).body["errCode"],
              Value("-100003"));
    // The reverse case: the number already has an account of type 1, so wx2 is refused, with a
    // different code from the one above.
    EXPECT_EQ(call([](auto r) { D::sendThirdAccountBindReq("wx2", "1", "13900000001", r); }).body["errCode"],
              Value("-100004"));

    auto login = call([](auto r) { D::sendThirdAccountLoginReq("wx1", "1", r); });
    EXPECT_EQ(login.body["errCode"], Value("0"));
    EXPECT_EQ(login.body["phone_num"], Value("13900000001"));
    EXPECT_FALSE(header(login, "sign_token").empty());
    // The third-party sign-in sets the same user_id cookie as the phone sign-in. The profile calls
    // below need that id, so the test stops if it is missing.
    const std::string userId = NUV_Cookie::valueForName("user_id", storedCookie()).value_or("");
    ASSERT_FALSE(userId.empty());

    // The update sends nick_name alone; the query after it shows that phone_num from the binding
    // is left as it was.
    EXPECT_EQ(call([&](auto r) {
                  D::sendThirdAccountUpdateReq(userId, Value::dictionary({{"nick_name", "小王"}}), r);
              }).body["errCode"],
              Value("0"));
    auto profile = call([&](auto r) { D::sendThirdAccountQueryReq(userId, r); });
    EXPECT_EQ(profile.body["nick_name"], Value("小王"));
    EXPECT_EQ(profile.body["phone_num"], Value("13900000001"));
    // The whole array is compared, so a trace of the refused wx2 binding would fail here too.
    EXPECT_EQ(profile.body["third_account"], Value::array({Value::dictionary({{"ftype", "1"}, {"acc_id", "wx1"}})}));
    EXPECT_EQ(call([](auto r) { D::sendThirdAccountQueryReq("0", r); }).body["errCode"], Value("-1"));

    EXPECT_EQ(call([](auto r) { D::sendThirdAccountUnBindReq("wx1", "1", "13900000001", r); }).body["errCode"],
              Value("0"));
    // After unbinding, the account is back where the test began, with the same code as for one
    // never bound.
    EXPECT_EQ(call([](auto r) { D::sendThirdAccountLoginReq("wx1", "1", r); }).body["errCode"], Value("-100002"));
}

// What the F10 files hold is read back by their own reply classes in the company-data tests; here, every stock has
// its files.
TEST_F(StationServicesTest, EveryStockHasItsF10Files) {
    using D = NUV_BaseDataControl;
    // Every stock's balance sheet, the file whose prefix is ours. Asked in batches, each answered before the next
    // goes: hundreds at once would wait on one another for longer than a request may take on a busy machine.
    constexpr size_t kBatch = 40;
    // The codes to ask for come from a sample market built here, so the counts agree only if the
    // station has a file for each of those stocks.
    station::SampleMarket market(1);
    Starter starter;
    size_t stocks = 0;
    for (const auto& s : market.securities()) {
        if (s.codeType != 1) continue;
        D::sendStockF10ZCFZBReq(s.code, &starter);
        // Waits after the 40th, 80th and so on. The count goes up before the test, so the first
        // stock does not trigger a wait. A remainder, say 10 of 90, is left to the wait after the
        // loop.
        if (++stocks % kBatch == 0) {
            ASSERT_TRUE(advanceAndWaitForReplies());
        }
    }
    // Without this, a market with no stocks would pass the final comparison as 0 equal to 0.
    ASSERT_GT(stocks, 0u);
    ASSERT_TRUE(advanceAndWaitForReplies());
    // Counts the receivers that got exactly one event and that a "finish". The size is tested
    // first, so events[0] is not touched on an empty list, and a request that both failed and
    // finished does not count.
    size_t found = 0;
    for (const auto& receiver : starter.receivers)
        found += receiver->events.size() == 1 && receiver->events[0].kind == "finish";
    EXPECT_EQ(found, stocks);
    // A code the market does not have has no file.
    Starter missing;
    D::sendStockF10ZCFZBReq("999999", &missing);
    ASSERT_TRUE(waitFor(*missing.receivers.at(0)));
    EXPECT_EQ(missing.receivers[0]->events[0].kind, "fail");
}

TEST_F(StationServicesTest, NewSharesAreListedByStateWithTheirDetailAndTheIpoFile) {
    using D = NUV_BaseDataControl;
    station::SampleMarket market(1);
    int today = 0, now = 0;
    station::SampleMarket::localNow(today, now);
    // New shares subscribe on trading days: on a day without trading, "today's" are the next trading day's.
    if (!station::SampleMarket::isTradingDay(1, today)) today = station::SampleMarket::nextTradingDay(1, today);
    // This reply class is not among those replaced in SetUp, so the app's own parsing is under
    // test as well.
    auto ipo = replyOf<NUV_XinGuZiXunRes>([](auto r) { D::sendXinGuZiXunReqWithSupClass(r); });
    ASSERT_TRUE(ipo);
    EXPECT_EQ(ipo->code, "0");
    ASSERT_TRUE(ipo->stockArray);
    size_t issuedToday = 0;
    for (const auto& share : *ipo->stockArray) {
        for (const std::string* field : {&share->jysdm, &share->sgdm, &share->zfxsl, &share->fxjg, &share->sgxe,
                                         &share->zqgbrq, &share->wsfxsl, &share->fxsyl, &share->zjjdrq})
            EXPECT_FALSE(field->empty());
        // An exchange code of "2" selects market 2 and any other value market 1. Looking the share
        // up there ties the file to the same sample market as the quotes.
        auto s = market.find(share->jysdm == "2" ? 2 : 1, share->zqdm);
        ASSERT_TRUE(s) << share->zqdm;
        EXPECT_EQ(share->zqmc, s->name);
        // The date is compared as a whole number with today, which on a day without trading has
        // already been moved to the next trading day. Using the calendar day instead would make
        // the count below come out as zero.
        EXPECT_GE(std::stoi(share->fxrq), today);
        issuedToday += share->fxrq == std::to_string(today);
    }

    // Today's subscriptions are the shares the IPO file gives today's date; each state has its own list.
    auto open = replyOf<NUV_XGSXListRes>([](auto r) { D::sendnewsPropertyListReq("X1", 0, 20, r); });
    ASSERT_TRUE(open && open->newsArray);
    EXPECT_FALSE(open->time.value_or("").empty());
    // Guards the comparison below against two empty lists, and makes sure there is a first row for
    // the detail request further down.
    ASSERT_GT(issuedToday, 0u);
    // The list was asked for with a page length of 20, so this equality can hold only while no
    // more than 20 shares are issued on one day.
    EXPECT_EQ(open->newsArray->size(), issuedToday);
    for (const char* type : {"X2", "X3", "X4"}) {
        auto rows = replyOf<NUV_XGSXListRes>([&](auto r) { D::sendnewsPropertyListReq(type, 0, 20, r); });
        ASSERT_TRUE(rows && rows->newsArray) << type;
        // A row stores its state without the letter: "3" in xgzt must match the requested "X3".
        // The first row speaks for its list.
        EXPECT_EQ("X" + rows->newsArray->front()->xgzt.value_or(""), type);
    }
    // Past the last page the array is absent, not empty, so readers have to test for it before
    // asking its size.
    EXPECT_FALSE(replyOf<NUV_XGSXListRes>([](auto r) { D::sendnewsPropertyListReq("X1", 1, 20, r); })->newsArray);

    const auto row = open->newsArray->front();
    // These fields are optional strings, so being present and being non-empty are checked
    // separately.
    for (const auto* field : {&row->dqjg, &row->fxjg, &row->fxzl, &row->gpdm, &row->gpmc, &row->newsID, &row->jysdm,
                              &row->sgdm, &row->sgdw, &row->sgrq, &row->sgsx, &row->xgzt, &row->jksl})
        EXPECT_TRUE(*field && !(*field)->empty());
    // The detail is requested by the id taken from the list row together with that row's state.
    auto detail =
        replyOf<NUV_NewStockSGDetailRes>([&](auto r) { D::sendSGDetailContentReq(row->newsID.value_or(""), "X1", r); });
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->gpdm, row->gpdm);
    EXPECT_EQ(detail->idField, row->newsID);
    EXPECT_EQ(detail->sgxx, "500股");
    Starter missing;
    // The same id under another state must fail: the station matches id and state together, not
    // the id alone.
    D::sendSGDetailContentReq(row->newsID.value_or(""), "X2", &missing);
    ASSERT_TRUE(waitFor(*missing.receivers.at(0)));
    EXPECT_EQ(missing.receivers[0]->events[0].kind, "fail");
}

TEST_F(StationServicesTest, TheListedListRunsIntoAThirdPageAndTheUpcomingOneHasAnUndatedRowAndASharedDay) {
    using D = NUV_BaseDataControl;
    // Sizes of pages 0 to 3. The expected 20, 20, 5 and 0 make 45 listed shares, with the fourth
    // request going one page past the end.
    std::vector<size_t> listed;
    for (int page = 0; page < 4; ++page) {
        auto rows = replyOf<NUV_XGSXListRes>([&](auto r) { D::sendnewsPropertyListReq("X2", page, 20, r); });
        ASSERT_TRUE(rows);
        // A page without rows has no array, which is recorded as 0 so that it can stand in the
        // expected vector.
        listed.push_back(rows->newsArray ? rows->newsArray->size() : 0);
    }
    EXPECT_EQ(listed, (std::vector<size_t>{20, 20, 5, 0}));

    auto upcoming = replyOf<NUV_XGSXListRes>([](auto r) { D::sendnewsPropertyListReq("X4", 0, 20, r); });
    ASSERT_TRUE(upcoming && upcoming->newsArray);
    // Counts rows per subscription day. Rows without a date share the key "--".
    std::map<std::string, int> days;
    for (const auto& row : *upcoming->newsArray) {
        ++days[row->sgrq.value_or("")];
        EXPECT_EQ(row->ssrq, "--");
    }
    // Reading a missing key from the map gives 0, so having no undated row fails here just as
    // having two would.
    EXPECT_EQ(days["--"], 1);
    // The "--" key is left out, so the shared day has to be a real date with exactly two rows.
    EXPECT_TRUE(std::any_of(days.begin(), days.end(), [](const auto& d) { return d.first != "--" && d.second == 2; }));
}

TEST_F(StationServicesTest, OlderNewsColumnsAndTheirItems) {
    using D = NUV_BaseDataControl;
    // The third argument is 19, yet twenty rows come back. Later calls pass 20, 21 and -1, and a
    // full page stays at twenty.
    auto page = call([](auto r) { D::sendZHZiXunReq("N1", 0, 19, "600000", r); }).body;
    EXPECT_EQ(page["type"], Value("N1"));
    ASSERT_EQ(page["news"].size(), 20u);
    // Start is a page number: the second page of twenty, then the last five.
    auto selection = call([](auto r) { D::sendZHZiXunReq("select", 1, 20, "600000,000001", r); }).body;
    EXPECT_EQ(selection["type"], Value("select"));
    EXPECT_EQ(selection["news"].size(), 20u);
    // Rows are numbered from 0, so the second page starts at 20. With two codes requested, this
    // row belongs to the first of them.
    EXPECT_EQ(selection["news"][size_t(0)]["titleID"], Value("select-600000-20"));
    // Page 2 skips forty rows and finds five, so the column holds 45 whatever length was sent.
    EXPECT_EQ(call([](auto r) { D::sendZHZiXunReq("N1", 2, 21, "", r); }).body["news"].size(), 5u);
    // Negative values are answered with a full page, not an error.
    EXPECT_EQ(call([](auto r) { D::sendZHZiXunReq("N1", -1, -1, "", r); }).body["news"].size(), 20u);

    // Takes the fourth row's id, so an item service that returned the first item for any id would
    // be caught.
    const std::string id = page["news"][size_t(3)]["titleID"].asString();
    auto item = call([&](auto r) { D::sendZiXunContentReq(id, r); }).body;
    EXPECT_EQ(item["titleID"], Value(id));
    EXPECT_EQ(item["title"], page["news"][size_t(3)]["title"]);
    EXPECT_EQ(item["stockCode"], Value("600000"));
    for (const char* key : {"time", "content", "source", "categoryCode", "categoryName"})
        EXPECT_FALSE(item[key].asString().empty()) << key;
}

TEST_F(StationServicesTest, FundAccountsProfilesFeedbackAndThePortfolio) {
    using D = NUV_BaseDataControl;
    auto settings = NUV_SettingManager::shareInstance();
    // The fund account calls below take no user, and the binding comes back with this number as
    // phone_num.
    settings->setSIdentifierId("13800000000");
    std::string base = at(0).baseURL();
    // The base address ends in a slash, as the avatar address expected below shows by appending
    // its path directly. That slash is cut off for the host setting.
    settings->paramsArray = {avatarHost(base.substr(0, base.size() - 1))};

    // Asked before the binding is made, so "1" here means that nothing is bound yet.
    EXPECT_EQ(call([](auto r) { D::sendSelBindFundIdReq(r); }).body["errCode"], Value("1"));
    EXPECT_EQ(call([](auto r) { D::sendBindFundIdReq("1234567890", r); }).body["errCode"], Value("0"));
    auto bound = call([](auto r) { D::sendSelBindFundIdReq(r); }).body;
    EXPECT_EQ(bound["bacc"], Value("1234567890"));
    EXPECT_EQ(bound["phone_num"], Value("13800000000"));
    auto info = call([](auto r) { D::sendPersonalInfoSelectReq("1234567890", r); }).body["info"];
    for (const char* key :
         {"CLIENT_ID", "CLIENT_NAME", "BRANCH_NO", "MANAGER_ID", "MANAGER_NAME", "MANAGER_TYPE", "MANAGER_TEL"})
        EXPECT_FALSE(info[key].asString().empty()) << key;

    auto updated = call([](auto r) { D::sendUserInFoPostReq("张三", "1234567890", 42, "139", r); }).body;
    EXPECT_EQ(updated["status"], Value(0));
    // Just the first six bytes of the PNG signature, not a whole picture. It is enough because the
    // test compares bytes and does not decode an image.
    const platform::Data png = {0x89, 'P', 'N', 'G', '\r', '\n'};
    EXPECT_EQ(call([&](auto r) { D::sendUserHeadImagePostReq(42, png, r); }).body["status"], Value(0));
    // One profile must combine both posts for user 42: the name and fund account from the first,
    // the picture from the second.
    auto profile = call([](auto r) { D::sendUserInFoDownLoadReq(42, r); }).body["result"];
    EXPECT_EQ(profile["name"], Value("张三"));
    EXPECT_EQ(profile["fundId"], Value("1234567890"));
    EXPECT_EQ(profile["userId"], Value(42));
    EXPECT_EQ(profile["avatar"], Value(base + "api/system/user/avatar/42.png"));
    // Fetches the picture from the address in the profile, without the senders, to prove that the
    // address leads to the uploaded bytes.
    auto picture =
        platform::URLConnection::sendSynchronousRequest(platform::URLRequest(profile["avatar"].asString(), 10));
    EXPECT_EQ(picture.data, png);

    auto none = replyOf<NUV_FeedbackSelectRes>([](auto r) { D::sendFeedbackSelectReq(r); });
    ASSERT_TRUE(none);
    // No feedback yet gives a missing array, which is how the reader tells it from a history with
    // entries.
    EXPECT_FALSE(none->feedbackArray);
    auto added = replyOf<NUV_FeedbackAddRes>([](auto r) { D::sendFeedbackAddReq("行情刷新慢", "139", "", r); });
    ASSERT_TRUE(added);
    EXPECT_EQ(added->errCode, "0");
    ASSERT_TRUE(added->reply_content);
    EXPECT_FALSE(added->reply_content->empty());
    auto history = replyOf<NUV_FeedbackSelectRes>([](auto r) { D::sendFeedbackSelectReq(r); });
    ASSERT_TRUE(history && history->feedbackArray);
    ASSERT_EQ(history->feedbackArray->size(), 1u);
    EXPECT_EQ((*history->feedbackArray)[0]->FEEDBACK_CONTENT, "行情刷新慢");
    // The answer given when the feedback was added must be the one kept in the history, not a text
    // made anew for the query.
    EXPECT_EQ((*history->feedbackArray)[0]->REPLY_CONTENT, added->reply_content);
    // Uses the shorter form of the sender; empty feedback is refused.
    EXPECT_EQ(replyOf<NUV_FeedbackAddRes>([](auto r) { D::sendFeedbackAddReq("", r); })->errCode, "-1");

    const Value portfolio = Value::dictionary({{"stockList", Value::array({Value("1:000001")})}});
    // Nothing has been uploaded for u1 yet, so the download answers "3". It has to run before the
    // upload below.
    EXPECT_EQ(call([](auto r) { D::sendAllZiXuanDownLoadFromCloudReq("u1", r); }).body["errCode"], Value("3"));
    EXPECT_EQ(call([&](auto r) { D::sendAllZiXuanToCloudReq("u1", portfolio, r); }).body["errCode"], Value("0"));
    EXPECT_EQ(call([](auto r) { D::sendAllZiXuanDownLoadFromCloudReq("u1", r); }).body["portfolio"], portfolio);
}

TEST_F(StationServicesTest, MessagesArePagedCountedAndClearedPerUser) {
    using D = NUV_BaseDataControl;
    // Switched on before the first request of this test. The checks below still read the bodies as
    // plain JSON.
    NUV_SupportFunManager::shareInstance()->is3DesEncode = true;
    auto last = call([](auto r) { D::sendNUV_LastMsgQueryReq("0", "u1", "", r); }).body;
    EXPECT_EQ(last["errCode"], Value("0"));
    EXPECT_EQ(last["sms"].size(), 5u);

    // Starts at row 20 and asks for 10, but 25 exist, so 5 come back. total_num keeps the full 25
    // and current_num tells the size of this page.
    auto page = call([](auto r) { D::sendNUV_MsgServicePushListReq("3", "u1", 20, 10, r); }).body;
    EXPECT_EQ(page["total_num"], Value("25"));
    EXPECT_EQ(page["current_num"], Value("5"));
    ASSERT_EQ(page["sms"].size(), 5u);
    EXPECT_EQ(page["sms"][size_t(0)]["typeName"], Value("新股申购"));
    EXPECT_NE(page["sms"][size_t(0)]["title"].asString().find("今日新股申购"), std::string::npos);
    for (const char* key : {"typeCode", "id", "time", "marketid", "content", "stock_code", "url"})
        EXPECT_TRUE(page["sms"][size_t(0)].contains(key)) << key;

    // Clears type 3 for u1 alone. The counts afterwards check that type 3 falls to 0 while a
    // neighbouring type keeps its 25.
    EXPECT_EQ(call([](auto r) { D::sendNUV_ClearMsgListReq("3", "u1", r); }).body["errCode"], Value("0"));
    auto counts = call([](auto r) { D::sendNUV_MsgServicePushCountReq("0", "u1", r); }).body["sms"];
    ASSERT_EQ(counts.size(), 5u);
    // Type "3" sits at index 2, so the typeCode is checked first to be sure that the right entry
    // is read.
    EXPECT_EQ(counts[size_t(2)]["typeCode"], Value("3"));
    EXPECT_EQ(counts[size_t(2)]["total_num"], Value("0"));
    EXPECT_EQ(counts[size_t(1)]["total_num"], Value("25"));
    // Another user keeps theirs.
    EXPECT_EQ(call([](auto r) { D::sendNUV_MsgServicePushCountReq("3", "u2", r); }).body["sms"][size_t(0)]["total_num"],
              Value("25"));
}

TEST_F(StationServicesTest, AlertConditionsAreKeptAndAlertMessagesListed) {
    using D = NUV_BaseDataControl;
    auto settings = NUV_SettingManager::shareInstance();
    settings->sZiXuanSycType = "1";
    // The alert senders below take no user; the last check of this test empties this identifier
    // and is refused.
    settings->setSIdentifierId("13800000000");
    auto condition = NUV_WarnOrderData::create();
    condition->serviceId = "8201";
    condition->marketId = "2";
    condition->stockCode = "600000";
    condition->price = "10.50";
    condition->up = "1";
    auto placed = call([&](auto r) { D::sendWarnOrderReq({condition}, r); }).body;
    EXPECT_EQ(placed["errCode"], Value("0"));
    ASSERT_EQ(placed["order"].size(), 1u);
    // The station assigns the id, so it is remembered here and compared with the one the query
    // returns.
    const Value orderId = placed["order"][size_t(0)]["orderId"];

    auto kept = call([](auto r) { D::sendWarnQueryReq("0", std::nullopt, r); }).body["order"];
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[size_t(0)]["orderId"], orderId);
    EXPECT_EQ(kept[size_t(0)]["stockCode"], Value("600000"));
    // The price travels as text, so the trailing zero of 10.50 must survive; a number would lose
    // it.
    EXPECT_EQ(kept[size_t(0)]["price"], Value("10.50"));

    auto types = call([](auto r) { D::sendMessageListQueryReq(r); }).body["sms"];
    ASSERT_EQ(types.size(), 1u);
    EXPECT_EQ(types[size_t(0)]["typeName"], Value("价格预警"));
    auto messages = call([](auto r) { D::sendMessageContentQueryReq("1", "2026-03-02 10:30", 5, r); }).body["sms"];
    ASSERT_EQ(messages.size(), 5u);
    for (const char* key : {"content", "time", "marketId", "stockCode", "stockName", "id"})
        EXPECT_FALSE(messages[size_t(0)][key].asString().empty()) << key;
    // Success is "1" for this call, unlike the "0" of placing an order. The empty list in the next
    // check shows that the clearing took effect.
    EXPECT_EQ(call([](auto r) { D::sendWarnOrderCleanReq("", "1", "2026-03-02 10:30", r); }).body["errCode"],
              Value("1"));
    EXPECT_EQ(call([](auto r) { D::sendMessageListQueryReq(r); }).body["sms"].size(), 0u);

    // Without an identifier the station must refuse with "-1", which differs from the empty list a
    // known user gets after clearing.
    settings->setSIdentifierId("");
    EXPECT_EQ(call([](auto r) { D::sendMessageListQueryReq(r); }).body["errCode"], Value("-1"));
}

} // namespace
