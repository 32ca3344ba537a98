// The synchroniser's reading of the cloud watch-list's answers, the one reading every screen forwards to: which call
// an answer is, whether it was accepted, what a refusal says, what becomes of the local list and its file, and which
// select follows.
#include "watchlist/UQ_ZiXuanSynchronouManager.h"

#include "account/NUV_BindFundIdRes.h"
#include "foundation/NUV_PublicMethod.h"
#include "net/NUV_AddZiXuanRes.h"
#include "net/NUV_AllZiXuanToCloudRes.h"
#include "net/NUV_ConnectionManager.h"
#include "net/NUV_DeleteZiXuanRes.h"
#include "net/NUV_DownloadFromCloudRes.h"
#include "net/NUV_SelectAllZiXuanReq.h"
#include "net/NUV_SelectAllZiXuanRes.h"
#include "net/NUV_UpdateAllZiXuanRes.h"
#include "net/ReceiverData.h"
#include "net/URLDataReceiverDelegate.h"
#include "platform/core/AppHome.h"
#include "platform/core/Files.h"
#include "watchlist/store/NUV_ZiXuanDataStroe.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using Store = NUV_ZiXuanDataStroe;
using Answer = UQ_ZiXuanSynchronouManager::CloudAnswer;
using Call = Answer::Call;

namespace {

// Two stocks as market:code pairs, with market 2 first, so a list that came back sorted or
// reversed would not equal it.
constexpr const char* kLocal = "2:600000,1:000002"; // stored order

// A screen's side of a request: what it was handed to start.
class Requester : public NUV_RequestWithBaseReq {
public:
    // Only records the request and sends nothing, so a test can count the requests and look into
    // them.
    void requestWithBaseReq(const std::shared_ptr<NUV_BaseReq>& request) override { requests.push_back(request); }
    std::vector<std::shared_ptr<NUV_BaseReq>> requests;
};

// Builds the reply class that belongs to the call and lets it unpack the body itself. The class
// thus settles which call the synchroniser sees, and the body settles whether it was accepted.
std::shared_ptr<NUV_BaseRes> answerOf(Call call, const std::string& body) {
    std::shared_ptr<NUV_BaseRes> answer;
    switch (call) {
    case Call::Select: answer = NUV_SelectAllZiXuanRes::create(); break;
    case Call::Update: answer = NUV_UpdateAllZiXuanRes::create(); break;
    case Call::Add: answer = NUV_AddZiXuanRes::create(); break;
    case Call::Delete: answer = NUV_DeleteZiXuanRes::create(); break;
    case Call::Upload: answer = NUV_AllZiXuanToCloudRes::create(); break;
    case Call::Download: answer = NUV_DownloadFromCloudRes::create(); break;
    case Call::None: answer = NUV_BindFundIdRes::create(); break; // the same service, not the watch-list
    }
    // The body goes in as raw bytes, so an HTML page or an empty body takes the same road as JSON
    // does.
    answer->unpackBodyWithNSData(platform::Data(body.begin(), body.end()), 0);
    return answer;
}

// Takes the base object type so that a reply can also carry nothing, or an object that is no
// answer at all.
std::shared_ptr<ReceiverData> replyWith(const std::shared_ptr<platform::Object>& data) {
    auto reply = ReceiverData::create();
    reply->mainFun = 5;
    reply->data = data;
    return reply;
}

// A missing file reads as an empty string, which is why the caller first asserts that the bytes it
// will compare with are not empty.
std::string fileBytes() {
    auto bytes = platform::files::readFile(NUV_PublicMethod::getDocumentPathWithFileName(Store::kFileName));
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

} // namespace

// Runs every row through the reading alone and then through the taking, which may replace the list
// and start a request. Both must give the same answer, and the list must hold the expected stocks
// before and after a reload.
TEST(ZiXuanCloudAnswer, TheSynchroniserReadsEachAnswerAndTakesOnlyAnAcceptedSelectsList) {
    struct Row {
        Call kind; // the reply class
        const char* body;
        Answer answer;
        const char* after; // the local list afterwards, stored order
        bool selectFollows;
    };
    // Stands for no message. An accepted answer has none even if the server sent one: errMsg "成功"
    // with code 0 still gives an empty message. A refusal has one only if the body carries it.
    const std::optional<std::string> none;
    // Acceptance needs a code of exactly zero, as the text "0" or the number 0. The text "00", a
    // missing code and a body that is not JSON all refuse. Only an accepted select whose favors is
    // a text that reads as a list, the empty text included, may change the local stocks.
    const Row rows[] = {
        {Call::Select,
         R"({"errCode":"0","favors":"1:000002,2:300059"})",
         {Call::Select, true, none},
         "1:000002,2:300059",
         false},
        {Call::Select,
         R"({"errCode":0,"errMsg":"成功","favors":"1:300059"})",
         {Call::Select, true, none},
         "1:300059",
         false},
        // An empty text is an empty cloud.
        {Call::Select, R"({"errCode":"0","favors":""})", {Call::Select, true, none}, "", false},
        // No list, a list that is no text, a text that is no list: the user's list stays.
        {Call::Select, R"({"errCode":"0","errMsg":"成功"})", {Call::Select, true, none}, kLocal, false},
        {Call::Select, R"({"errCode":"0","favors":["1:300059"]})", {Call::Select, true, none}, kLocal, false},
        {Call::Select,
         R"({"errCode":"0","favors":"<html>502 Bad Gateway</html>"})",
         {Call::Select, true, none},
         kLocal,
         false},
        // Refused, whatever list it carries.
        {Call::Select,
         R"({"errCode":"1","errMsg":"请先登录","favors":""})",
         {Call::Select, false, "请先登录"},
         kLocal,
         false},
        {Call::Select, R"({"errCode":"00","favors":"1:300059"})", {Call::Select, false, none}, kLocal, false},
        {Call::Select, "<html>502 Bad Gateway</html>", {Call::Select, false, none}, kLocal, false},
        {Call::Select, "", {Call::Select, false, none}, kLocal, false},
        // An accepted add is followed by the select; a refused one by nothing.
        {Call::Add, R"({"errCode":"0","errMsg":"成功"})", {Call::Add, true, none}, kLocal, true},
        {Call::Add, R"({"errCode":"1","errMsg":"自选股已满"})", {Call::Add, false, "自选股已满"}, kLocal, false},
        {Call::Add, R"({"errMsg":"无码"})", {Call::Add, false, "无码"}, kLocal, false},
        // The other calls are only read.
        {Call::Delete, R"({"errCode":"0"})", {Call::Delete, true, none}, kLocal, false},
        {Call::Delete, R"({"errCode":"-1","errMsg":"用户不存在"})", {Call::Delete, false, "用户不存在"}, kLocal, false},
        {Call::Update, R"({"errCode":"0","favors":"1:300059"})", {Call::Update, true, none}, kLocal, false},
        {Call::Update, R"({"errCode":2,"errMsg":"服务忙"})", {Call::Update, false, "服务忙"}, kLocal, false},
        {Call::Upload, R"({"errCode":"0"})", {Call::Upload, true, none}, kLocal, false},
        {Call::Download,
         R"({"errCode":"3","errMsg":"无组合","portfolio":{}})",
         {Call::Download, false, "无组合"},
         kLocal,
         false},
        // Not a watch-list answer, though its code refuses.
        {Call::None, R"({"errCode":"1","errMsg":"绑定失败"})", {}, kLocal, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.body);
        // The row before may have replaced the list, so each one starts again from the same stocks
        // and a freshly written file.
        Store::reSetZiXuanWithMarketIdCodeString(kLocal);
        const std::string stored = fileBytes();
        ASSERT_FALSE(stored.empty());
        auto reply = replyWith(answerOf(row.kind, row.body));

        // Reading alone changes nothing.
        EXPECT_EQ(UQ_ZiXuanSynchronouManager::readCloudReply(*reply), row.answer);
        // Checked before the taking, since afterwards a change made by the wrong one of the two
        // calls could not be told apart.
        EXPECT_EQ(Store::getZiXuanMarketIdCodeString(false), kLocal);

        Requester requester;
        const Answer taken = UQ_ZiXuanSynchronouManager::takeCloudReply(*reply, &requester);
        EXPECT_EQ(taken, row.answer);
        // A reply that is no watch-list answer does not count as refused, although it was not
        // accepted either: the last row carries code "1" and still expects false here.
        EXPECT_EQ(taken.refused(), row.answer.call != Call::None && !row.answer.accepted);
        EXPECT_EQ(Store::getZiXuanMarketIdCodeString(false), row.after);
        // Rows that take a new list are left out, as their file has to differ.
        if (std::string(row.after) == kLocal) {
            EXPECT_EQ(fileBytes(), stored) << "the file is not rewritten";
        }
        platform::AppHome::setRoot(platform::AppHome::root()); // a relaunch reads the file
        // The same text after the reload shows that an accepted list reached the file and was not
        // merely held in memory.
        EXPECT_EQ(Store::getZiXuanMarketIdCodeString(false), row.after);
        // Has to stop the test on a mismatch, because the first request is indexed below.
        ASSERT_EQ(requester.requests.size(), row.selectFollows ? 1u : 0u);
        if (row.selectFollows) {
            // The recorder holds requests by their base type. The cast proves that the follow-up
            // is a select, and a null result ends the test before its fields are read.
            auto select = std::dynamic_pointer_cast<NUV_SelectAllZiXuanReq>(requester.requests[0]);
            ASSERT_TRUE(select);
            EXPECT_EQ(select->group, UQ_ZiXuanSynchronouManager::kCloudGroup);
            EXPECT_EQ(select->key_type, "");
            EXPECT_EQ(select->key_value, "");
        }
    }
}

// Covers a reply with null data and one whose data is an object of an unrelated class. Both must
// give the default answer, start no request and leave the list as it was.
TEST(ZiXuanCloudAnswer, AReplyWithoutAnAnswerIsNoCloudAnswer) {
    Store::reSetZiXuanWithMarketIdCodeString(kLocal);
    Requester requester;
    for (const auto& reply : {replyWith(nullptr), replyWith(ReceiverData::create())}) {
        EXPECT_EQ(UQ_ZiXuanSynchronouManager::takeCloudReply(*reply, &requester), Answer{});
        EXPECT_FALSE(Answer{}.refused());
    }
    EXPECT_TRUE(requester.requests.empty());
    EXPECT_EQ(Store::getZiXuanMarketIdCodeString(false), kLocal);
}

// The requester may be null. The answer is still reported as accepted, but the select that would
// follow is dropped and does not go out through the connection manager instead.
TEST(ZiXuanCloudAnswer, AnAcceptedAddWithoutARequesterAsksNothing) {
    auto reply = replyWith(answerOf(Call::Add, R"({"errCode":"0"})"));
    // Compared with the count after the call rather than with zero, so connections that were
    // already there do not matter.
    const size_t before = NUV_ConnectionManager::connection()->connectionArray().size();
    EXPECT_EQ(UQ_ZiXuanSynchronouManager::takeCloudReply(*reply, nullptr), (Answer{Call::Add, true, std::nullopt}));
    EXPECT_EQ(NUV_ConnectionManager::connection()->connectionArray().size(), before);
}
