// Seeded mutations of every reply the message and alert services send, of remote-notification payloads and of
// push-channel frames: each reads or refuses what it is given, without a crash and without changing what the app
// keeps.
#include "messages/NUV_ClearMsgListRes.h"
#include "messages/NUV_LastMsgQueryRes.h"
#include "messages/NUV_MessageContentQueryRes.h"
#include "messages/NUV_MessageListQueryRes.h"
#include "messages/NUV_MessagePushRes.h"
#include "messages/NUV_MsgServicePushCountRes.h"
#include "messages/NUV_MsgServicePushListRes.h"
#include "messages/NUV_NewMessageListQueryRes.h"
#include "messages/NUV_PushReqManager.h"
#include "messages/NUV_PushResManager.h"
#include "messages/NUV_UnreadCountQueryRes.h"
#include "messages/NUV_WarnOrderRes.h"
#include "messages/NUV_WarnQueryRes.h"
#include "messages/NUV_WarnorderCleanRes.h"
#include "messages/NUV_WebSocketPushManager.h"

#include "Hello.pb.h"
#include "Login.pb.h"
#include "PullHistoryMessages.pb.h"
#include "PushMessage.pb.h"
#include "Register.pb.h"
#include "SetAliases.pb.h"
#include "SetBadge.pb.h"

#include "platform/core/Json.h"
#include "support/Mutations.h"

#include <google/protobuf/stubs/common.h>
#include <gtest/gtest.h>

namespace {

using testsupport::ReplyReader;

template <class Reply>
ReplyReader body(std::vector<std::string> samples) {
    return {Reply::staticClassName(), std::move(samples), [](const platform::Data& bytes) {
                auto reply = Reply::create();
                reply->unpackBodyWithNSData(bytes, 0);
            }};
}

TEST(MessageReplyMutationTest, EveryMessageAndAlertReplyReadsOrRefusesItsMutations) {
    const std::vector<ReplyReader> readers = {
        body<NUV_LastMsgQueryRes>({R"({"errCode":"0","errMsg":"成功","sms":[{"typeCode":"3","typeName":"新股申购",)"
                                   R"("id":"9","title":"今日新股","time":"1772413200","marketid":"2",)"
                                   R"("content":"浦发银行可申购","stock_code":"600000"},{"typeCode":"2"}]})"}),
        body<NUV_MsgServicePushCountRes>(
            {R"({"errCode":"0","sms":[{"typeCode":"2","typeName":"公告","total_num":"25"},)"
             R"({"typeCode":"3","typeName":"新股申购","total_num":0}]})"}),
        body<NUV_MsgServicePushListRes>({R"({"errCode":"0","total_num":"25","current_num":"2","sms":[{"typeCode":"2",)"
                                         R"("typeName":"公告","id":"11","title":"停牌公告","time":"1772413200",)"
                                         R"("marketid":"1","content":"<p>内容</p>","stock_code":"600000",)"
                                         R"("url":"http://127.0.0.1/a.html"}]})"}),
        body<NUV_ClearMsgListRes>({R"({"errCode":"0","errMsg":"已清空"})"}),
        body<NUV_MessageListQueryRes>({R"({"errCode":"0","sms":[{"content":"浦发银行涨到10.50",)"
                                       R"("time":"2018-06-01 10:20:30.0","typeCode":"1","typeName":"价格预警"}]})"}),
        body<NUV_MessageContentQueryRes>(
            {R"({"errCode":0,"sms":[{"content":"c","time":"2018-06-01 10:20:30.0",)"
             R"("marketId":"2","stockCode":"600000","stockName":"浦发银行","id":"88"}]})"}),
        body<NUV_NewMessageListQueryRes>({R"({"errCode":"0","errMsg":"","news":[{"ack":"0","content":"c",)"
                                          R"("createTime":"2018-06-01 10:20:30","descrip":"d","detailImageUrl":)"
                                          R"("http://127.0.0.1/i.png","id":"5","tittle":"活动","destType":"8",)"
                                          R"("topicId":"1","destId":"http://127.0.0.1/p.html"}]})"}),
        body<NUV_UnreadCountQueryRes>({R"({"news":{"zxdb":"1","zxgb":"2","tzdb":"0","tzgb":"12"}})"}),
        body<NUV_WarnOrderRes>({R"({"errCode":"0","errMsg":"","order":[{"orderId":"3"}]})"}),
        body<NUV_WarnQueryRes>({R"({"errCode":"0","order":[{"orderId":"3","orderType":"1","serviceId":"8202",)"
                                R"("marketId":"1","productType":"1","stockCode":"600000","stockName":"浦发银行",)"
                                R"("price":"10.50","up":"1"}]})"}),
        body<NUV_WarnorderCleanRes>({R"({"errCode":"1","errMsg":"已清空"})"}),
        {"remote-notification payload",
         {R"({"aps":{"alert":{"title":"价格预警","body":"浦发银行涨到10.50"},"badge":1,"sound":"default"},)"
          R"("_j_msgid":4785074599,"newsType":"1","stockCode":"600000","marketId":"1","stockName":"浦发银行",)"
          R"("newsTime":"2018-06-01 10:20:30","newsId":"88","extras":{"type":"1","stockcode":"600000"}})"},
         [](const platform::Data& bytes) {
             auto payload = platform::json::parseData(bytes);
             auto record = NUV_MessagePushRes::create();
             record->unpackInforPushDataWithDictionary(payload ? *payload : platform::Value());
         }},
    };
    testsupport::readEveryMutation(readers, 400, 82);
}

std::string wrapped(const google::protobuf::Message& message) {
    return NUV_PushReqManager::nuv_pushBaseMessage(message).SerializeAsString();
}

// Every frame the push channel reads, mutated, opens to a message or to nothing; handed to the session while it
// has asked nothing, none changes the session or its file.
TEST(MessageReplyMutationTest, PushFramesOpenOrAreRefusedAndAnswerNothingNotAsked) {
    google::protobuf::LogSilencer quiet; // the library logs the texts it refuses; refusing them is the point
    pbmessage::HelloResponse hello;
    hello.set_errormessage("欢迎");
    pbmessage::RegisterResponse registered;
    registered.set_registrationid("R0123456789ab");
    pbmessage::LoginResponse login;
    login.set_registrationid("R0123456789ab");
    login.set_errorcode(11002);
    pbmessage::SetAliasesResponse aliases;
    aliases.set_registrationid("R0123456789ab");
    aliases.add_aliases("13800000001");
    pbmessage::OnPushMessage pushed;
    pushed.set_registrationid("R0123456789ab");
    auto* message = pushed.mutable_pushmessage();
    message->set_messageid("M1");
    message->set_messagetime(1772413200000);
    auto* ios = message->mutable_notification()->mutable_notificationios();
    ios->mutable_alert()->set_title("价格预警");
    ios->set_badge(3);
    ios->set_extras(R"({"type":"1","stockcode":"600000"})");
    message->mutable_custommessage()->set_title("t");
    pbmessage::PullHistoryMessagesResponse history;
    history.set_registrationid("R0123456789ab");
    history.add_historymessages()->set_messageid("M0");
    pbmessage::SetBadgeResponse badge;
    badge.set_badge(2);
    std::vector<platform::Data> samples;
    for (const auto* frame : std::initializer_list<const google::protobuf::Message*>{
             &hello, &registered, &login, &aliases, &pushed, &history, &badge}) {
        const std::string bytes = wrapped(*frame);
        samples.emplace_back(bytes.begin(), bytes.end());
    }

    auto session = NUV_WebSocketPushManager::shareInstance();
    session->registerId = "R0123456789ab";
    session->Alias = {"13800000001"};
    const auto before = testsupport::storesNow();
    int opened = 0;
    testsupport::forEachMutation(samples, 3000, 82, [&](const platform::Data& frame) {
        auto envelope = NUV_PushResManager::nuv_pushGetBaseMessage(frame);
        if (!envelope) return;
        if (auto inner = NUV_PushResManager::nuv_pushGetGPBMessage(*envelope)) {
            ++opened;
            (void)inner->ByteSizeLong();
        }
        session->backBaseMessageOperate(*envelope);
    });
    EXPECT_GT(opened, 0);
    EXPECT_EQ(session->registerId, "R0123456789ab");
    EXPECT_EQ(session->Alias, std::vector<std::string>{"13800000001"});
    EXPECT_EQ(testsupport::changedStores(before, testsupport::storesNow()), "");
}

} // namespace
