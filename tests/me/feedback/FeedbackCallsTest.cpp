/*
 * Sends the add and select feedback calls to the test station and checks the request bodies, the
 * replies and the failure callbacks. A test hands a call to replyOf or send, which passes in a
 * Recorder as the requester and waits on the clock until a callback has been noted. The test then
 * reads the typed reply, or fetches the captured body with lastBody. The app id and soft type set
 * in SetUp feed both the bodies and the expected paths. One test leaves the station out and gives
 * raw bytes straight to the reply classes.
 */
#include "me/feedback/NUV_FeedbackAddRes.h"
#include "me/feedback/NUV_FeedbackInfoData.h"
#include "me/feedback/NUV_FeedbackSelectRes.h"
#include "net/NUV_BaseDataControl.h"
#include "net/ReceiverData.h"
#include "net/UQ_BaseReqDelegateManager.h"
#include "platform/core/Device.h"
#include "platform/core/Json.h"
#include "startup/settings/store/NUV_SettingManager.h"

#include "me/MeScreensFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using platform::Value;
using D = NUV_BaseDataControl;

// What a screen would be told of one call.
class Recorder : public URLDataReceiverDelegate, public NUV_RequestWithBaseReq {
public:
    // Callbacks in order of arrival. A non-empty list is the sign send waits for, so every
    // callback has to add its entry.
    std::vector<std::string> kinds;
    // Set by the finish callback alone, so it stays null after an error or a failure.
    std::shared_ptr<ReceiverData> finished;

    void requestWithBaseReq(const std::shared_ptr<NUV_BaseReq>& request) override {
        // The manager takes a shared pointer to the delegate, which is why the recorder needs a
        // handle on itself. Without self set, lock() would pass null.
        UQ_BaseReqDelegateManager::requestWithBaseReq(request, self.lock());
    }
    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override {
        kinds.push_back("finish");
        finished = reply;
    }
    void URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>&) override { kinds.push_back("error"); }
    void URLDataReceiverFail(const std::shared_ptr<ReceiverData>&, const std::optional<platform::Error>&) override {
        kinds.push_back("fail");
    }
    // Weak, because a shared pointer to itself would keep the recorder alive for good.
    std::weak_ptr<Recorder> self;
};

class FeedbackCallsTest : public metest::MeScreensFixture {
protected:
    void SetUp() override {
        MeScreensFixture::SetUp();
        // The app id is both the appid of the bodies and the last segment of kAddPath and
        // kSelectPath, so the three must change together.
        NUV_SettingManager::shareInstance()->sAppId = "app1";
        NUV_SettingManager::shareInstance()->sSoftType = "IOS_NUV";
    }
    // Sets self before making the call, as the call comes back through requestWithBaseReq. Running
    // out of time is only an EXPECT failure: the recorder is still returned, with kinds empty.
    std::shared_ptr<Recorder> send(const std::function<void(NUV_RequestWithBaseReq*)>& call) {
        auto recorder = std::make_shared<Recorder>();
        recorder->self = recorder;
        call(recorder.get());
        EXPECT_TRUE(waitOnClock([&] { return !recorder->kinds.empty(); }));
        return recorder;
    }
    // Gives null when no finish callback came, so callers that read the reply assert on it first.
    template <class Reply>
    std::shared_ptr<Reply> replyOf(const std::function<void(NUV_RequestWithBaseReq*)>& call) {
        auto recorder = send(call);
        return recorder->finished ? recorder->finished->template dataAs<Reply>() : nullptr;
    }
    // Takes the newest request captured for the path. No request and an unparsable body both give
    // a null Value, so a comparison fails instead of the test crashing.
    Value lastBody(const std::string& path) {
        auto captured = at(0).capturedRequests(path);
        if (captured.empty()) return Value();
        auto body = platform::json::parse(captured.back().body);
        return body.ok() ? body.value() : Value();
    }
    static constexpr const char* kAddPath = "/api/system/feedback/add/app1/";
    static constexpr const char* kSelectPath = "/api/system/feedback/select/app1/";
};

TEST_F(FeedbackCallsTest, TheStationReceivesEveryKeyOfBothCalls) {
    const std::string udid = NUV_SettingManager::shareInstance()->sUDID();
    replyOf<NUV_FeedbackAddRes>([](auto r) { D::sendFeedbackAddReq("慢", "13912345678", "10001", r); });
    const Value expected = Value::dictionary({{"device_id", udid},
                                              {"appid", "app1"},
                                              {"feedback", "慢"},
                                              {"phone_model", platform::Device::model()},
                                              {"os_type", platform::Device::systemName()},
                                              {"os_version", platform::Device::systemVersion()},
                                              {"app_type", "IOS_NUV"},
                                              {"app_version", "1.0.0"},
                                              {"phone_number", "13912345678"},
                                              {"QQ_number", "10001"}});
    // The whole dictionary is compared, so a key too many fails just as a missing one does.
    EXPECT_EQ(lastBody(kAddPath), expected);

    // Without contact data or a soft type every key still goes, as "".
    NUV_SettingManager::shareInstance()->sSoftType = "";
    replyOf<NUV_FeedbackAddRes>([](auto r) { D::sendFeedbackAddReq("好用", r); });
    const Value plain = lastBody(kAddPath);
    ASSERT_TRUE(plain.isDictionary());
    // Ten, as in the dictionary above. The count shows that the empty keys were really sent and
    // not left out.
    EXPECT_EQ(plain.size(), 10u);
    EXPECT_EQ(plain["feedback"], Value("好用"));
    EXPECT_EQ(plain["phone_number"], Value(""));
    EXPECT_EQ(plain["QQ_number"], Value(""));
    EXPECT_EQ(plain["app_type"], Value(""));

    replyOf<NUV_FeedbackSelectRes>([](auto r) { D::sendFeedbackSelectReq(r); });
    EXPECT_EQ(lastBody(kSelectPath), Value::dictionary({{"device_id", udid}, {"appid", "app1"}}));
}

TEST_F(FeedbackCallsTest, TheHistoryComesBackInTheOrderSentWithTheReplies) {
    auto none = replyOf<NUV_FeedbackSelectRes>([](auto r) { D::sendFeedbackSelectReq(r); });
    ASSERT_TRUE(none);
    EXPECT_EQ(none->errCode, "0");
    // A device without feedback gets an unset array, not an empty one.
    EXPECT_FALSE(none->feedbackArray);
    for (const char* text : {"一", "二", "三"}) {
        auto added = replyOf<NUV_FeedbackAddRes>([&](auto r) { D::sendFeedbackAddReq(text, "13912345678", "", r); });
        ASSERT_TRUE(added && added->feedbackData);
        EXPECT_EQ(added->errCode, "0");
        // The add reply also comes as a feedback record holding just the answer. Its own
        // FEEDBACK_CONTENT stays unset, so it can be shown as a row of its own.
        EXPECT_EQ(added->feedbackData->REPLY_CONTENT, added->reply_content);
        EXPECT_FALSE(added->feedbackData->FEEDBACK_CONTENT);
    }
    auto history = replyOf<NUV_FeedbackSelectRes>([](auto r) { D::sendFeedbackSelectReq(r); });
    ASSERT_TRUE(history && history->feedbackArray);
    ASSERT_EQ(history->feedbackArray->size(), 3u);
    const char* texts[] = {"一", "二", "三"};
    for (size_t i = 0; i < 3; ++i) {
        const auto& item = *(*history->feedbackArray)[i];
        EXPECT_EQ(item.FEEDBACK_CONTENT, texts[i]);
        EXPECT_TRUE(item.REPLY_CONTENT && !item.REPLY_CONTENT->empty());
        EXPECT_EQ(item.USER_MBLPHONE, "13912345678");
        EXPECT_EQ(item.DEVICE_ID, NUV_SettingManager::shareInstance()->sUDID());
        // 19 characters is the length of a full time such as "2026-03-01 09:15:00": 10 for the
        // date, 1 space, 8 for the time.
        EXPECT_EQ(item.FEEDBACK_TIME->size(), 19u);
    }
}

TEST_F(FeedbackCallsTest, AnswersAreReadAsFarAsTheyMakeSense) {
    struct Case {
        const char* what;
        const char* body;
        std::optional<std::vector<std::string>> contents; // nothing: no history
        std::optional<std::string> errCode;
    };
    // Entries that are not objects are dropped: an object "a", a 7 and an object "b" leave two
    // records, a and b. If nothing is left, as with [1,"a",null], the result is the same as for no
    // list. A number in place of a text costs only that field: the record with 5 still counts, and
    // a numeric errCode reads as unset.
    const std::vector<Case> cases = {
        {"an empty list", R"({"errCode":"0","errMsg":"成功","feedback":[]})", std::nullopt, "0"},
        {"no list", R"({"errCode":"0","errMsg":"成功"})", std::nullopt, "0"},
        {"a text", R"({"errCode":"0","feedback":"[]"})", std::nullopt, "0"},
        {"an object", R"({"errCode":"0","feedback":{"FEEDBACK_CONTENT":"a"}})", std::nullopt, "0"},
        {"only non-objects", R"({"errCode":"0","feedback":[1,"a",null]})", std::nullopt, "0"},
        {"a non-object skipped", R"({"errCode":"0","feedback":[{"FEEDBACK_CONTENT":"a"},7,{"FEEDBACK_CONTENT":"b"}]})",
         std::vector<std::string>{"a", "b"}, "0"},
        {"a number where a text belongs", R"({"errCode":0,"feedback":[{"FEEDBACK_CONTENT":5}]})",
         std::vector<std::string>{""}, std::nullopt},
        {"not an object", R"([{"FEEDBACK_CONTENT":"a"}])", std::nullopt, std::nullopt},
        {"not JSON", "<html>", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto reply = NUV_FeedbackSelectRes::create();
        const std::string body = c.body;
        reply->unpackBodyWithNSData(platform::Data(body.begin(), body.end()), 0);
        EXPECT_EQ(reply->errCode, c.errCode);
        // Presence is compared first, because the size and items below are read through the
        // pointer-like array.
        ASSERT_EQ(bool(reply->feedbackArray), bool(c.contents));
        if (!c.contents) continue;
        ASSERT_EQ(reply->feedbackArray->size(), c.contents->size());
        // An unset text is read as "" here, so the case with the number accepts either form.
        for (size_t i = 0; i < c.contents->size(); ++i)
            EXPECT_EQ((*reply->feedbackArray)[i]->FEEDBACK_CONTENT.value_or(""), (*c.contents)[i]);
    }

    // An add reply has its record whatever arrives: an object without an answer, an array, or no
    // JSON at all. The fields in it are simply unset.
    for (const char* body : {R"({"errCode":"0","errMsg":"提交成功"})", "[]", "garbage"}) {
        SCOPED_TRACE(body);
        auto added = NUV_FeedbackAddRes::create();
        const std::string text = body;
        added->unpackBodyWithNSData(platform::Data(text.begin(), text.end()), 0);
        ASSERT_TRUE(added->feedbackData);
        EXPECT_FALSE(added->reply_content);
        EXPECT_FALSE(added->feedbackData->REPLY_CONTENT);
        EXPECT_FALSE(added->feedbackData->FEEDBACK_CONTENT);
    }
}

TEST_F(FeedbackCallsTest, BlanksOnlyAreRefusedByTheStation) {
    // The last text holds U+3000, the full-width space, which has to count as blank too.
    for (const char* text : {"", "   ", "\n\t", "\u3000 "}) {
        SCOPED_TRACE(text);
        auto added = replyOf<NUV_FeedbackAddRes>([&](auto r) { D::sendFeedbackAddReq(text, r); });
        ASSERT_TRUE(added);
        // A refusal is a normal finish with errCode "-1", not an error callback, which is why
        // replyOf returns a reply here.
        EXPECT_EQ(added->errCode, "-1");
        EXPECT_EQ(added->errMsg, "反馈内容不能为空");
    }
    auto history = replyOf<NUV_FeedbackSelectRes>([](auto r) { D::sendFeedbackSelectReq(r); });
    ASSERT_TRUE(history);
    // None of the four refused texts was stored.
    EXPECT_FALSE(history->feedbackArray);
    // Blanks around a real text do not lead to a refusal.
    auto kept = replyOf<NUV_FeedbackAddRes>([](auto r) { D::sendFeedbackAddReq(" 慢 ", r); });
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->errCode, "0");
}

TEST_F(FeedbackCallsTest, TransportFailuresReachTheFailureCallbacks) {
    struct Case {
        const char* what;
        station::Fault fault;
    };
    const std::vector<Case> cases = {
        {"HTTP 500", station::Fault::statusCode(500)},
        {"dropped connection", station::Fault::dropConnection()},
        {"stall past the time-out", station::Fault::stall()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        at(0).clearFaults();
        // The wildcard covers the add and the select path, so one fault serves both calls. Faults
        // are cleared first so that each case runs with its own alone.
        at(0).setFault("/api/system/feedback/*", c.fault);
        for (const auto& call : std::vector<std::function<void(NUV_RequestWithBaseReq*)>>{
                 [](auto r) { D::sendFeedbackAddReq("慢", r); }, [](auto r) { D::sendFeedbackSelectReq(r); }}) {
            auto recorder = send(call);
            ASSERT_EQ(recorder->kinds.size(), 1u);
            // Either error or fail will do. What matters is that exactly one callback comes and
            // that it is not a finish.
            EXPECT_NE(recorder->kinds[0], "finish");
        }
    }
}

} // namespace
