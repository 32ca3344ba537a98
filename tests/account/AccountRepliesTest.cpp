// The account and profile replies, as the connection manager makes them from the station's answers and from
// hand-made bodies.
#include "account/NUV_BindFundIdRes.h"
#include "account/NUV_IdentifyingCodeFromPhoneRes.h"
#include "account/NUV_IdentifyingCodeRes.h"
#include "account/NUV_OldToNewAutoLoginRes.h"
#include "account/NUV_PersonalInfoData.h"
#include "account/NUV_PersonalInfoSelectRes.h"
#include "account/NUV_SelBindFundIdRes.h"
#include "account/NUV_UserHeadImagePostRes.h"
#include "account/NUV_UserInFoDownLoadRes.h"
#include "account/NUV_UserInFoPostRes.h"
#include "account/NUV_UserLoginRes.h"
#include "account/Tav_ThirdBindRes.h"
#include "account/Tav_ThirdLoginRes.h"
#include "account/Tav_ThirdQueryRes.h"
#include "account/Tav_ThirdUnBindRes.h"
#include "account/Tav_ThirdUpdateRes.h"
#include "net/NUV_BaseDataControl.h"
#include "net/NetRequestSupport.h"
#include "net/UQ_BaseReqDelegateManager.h"
#include "quote_protocol/UnpackFactory.h"
#include "startup/settings/store/NUV_SettingManager.h"

#include <gtest/gtest.h>

using platform::Value;

namespace {

platform::Data bytes(const std::string& text) { return platform::Data(text.begin(), text.end()); }

// The reply the factory makes for (5, slave), unpacked from the headers and the body.
template <class T>
std::shared_ptr<T> unpacked(int16_t slave, const Value& headers, const std::string& body) {
    auto reply = std::dynamic_pointer_cast<T>(UnpackFactory::baseRes(5, slave));
    EXPECT_TRUE(reply) << slave;
    if (!reply) return nullptr;
    reply->unpackHeaderWithDictionary(headers, 0);
    reply->unpackBodyWithNSData(bytes(body), 0);
    return reply;
}

using Text = std::optional<std::string>;

} // namespace

TEST(AccountReplies, EachClassReadsItsHeaderAndBodyFieldsAndLeavesMissingOnesEmpty) {
    const Value headers = Value::dictionary({{"Sign_Token", "T1"}, {"user_lvl", "3"}, {"Set-Cookie", "user_id=1"}});
    auto code = unpacked<NUV_IdentifyingCodeRes>(2, headers, R"({"errCode":"0","errMsg":"ok","sec_code":"123456"})");
    ASSERT_TRUE(code);
    EXPECT_EQ(std::tuple(code->errCode, code->errMsg, code->sec_code),
              std::tuple(Text("0"), Text("ok"), Text("123456")));

    auto login = unpacked<NUV_UserLoginRes>(3, headers, R"({"errCode":0})");
    ASSERT_TRUE(login);
    EXPECT_EQ(std::tuple(login->errCode, login->errMsg, login->sign_token), std::tuple(Text("0"), Text(), Text("T1")));

    auto voice = unpacked<NUV_IdentifyingCodeFromPhoneRes>(20, Value(), R"({"errCode":"-1","errMsg":"busy"})");
    ASSERT_TRUE(voice);
    EXPECT_EQ(std::tuple(voice->errCode, voice->errMsg, voice->sec_code), std::tuple(Text("-1"), Text("busy"), Text()));

    // The linked-account login keeps its level and never fills user_id, even from the body.
    auto third = unpacked<Tav_ThirdLoginRes>(23, headers, R"({"errCode":"0","phone_num":"13900000000","user_id":"9"})");
    ASSERT_TRUE(third);
    EXPECT_EQ(std::tuple(third->sign_token, third->user_lvl, third->phone_num, third->user_id),
              std::tuple(Text("T1"), Text("3"), Text("13900000000"), Text()));

    for (int16_t slave : {24, 25, 27}) {
        auto reply = std::dynamic_pointer_cast<AccountRes>(UnpackFactory::baseRes(5, slave));
        ASSERT_TRUE(reply) << slave;
        reply->unpackHeaderWithDictionary(Value::dictionary({{"sign_token", "T2"}}), 0);
        reply->unpackBodyWithNSData(bytes(R"({"errCode":"-100004","errMsg":"bound"})"), 0);
        EXPECT_EQ(reply->errCode, Text("-100004"));
        EXPECT_EQ(reply->errMsg, Text("bound"));
    }
    EXPECT_EQ(unpacked<Tav_ThirdBindRes>(24, Value::dictionary({{"sign_token", "T2"}}), "{}")->sign_token, Text("T2"));
    EXPECT_EQ(unpacked<Tav_ThirdUnBindRes>(25, Value(), "{}")->sign_token, Text());
    EXPECT_EQ(unpacked<Tav_ThirdUpdateRes>(27, Value(), "{}")->errCode, Text());

    auto older = unpacked<NUV_OldToNewAutoLoginRes>(15, headers, R"({"errCode":"0"})");
    ASSERT_TRUE(older);
    EXPECT_EQ(std::tuple(older->sign_token, older->user_lvl), std::tuple(Text("T1"), Text("3")));
}

TEST(AccountReplies, ABodyThatIsNoJsonObjectLeavesErrCodeEmptySoItReadsAsAFailure) {
    for (const char* body : {"", "not json", "[1,2]", "\"0\""}) {
        SCOPED_TRACE(body);
        auto reply = unpacked<NUV_UserLoginRes>(3, Value(), body);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->errCode, Text());
        EXPECT_EQ(reply->sign_token, Text());
        auto status = unpacked<NUV_UserHeadImagePostRes>(18, Value(), body);
        ASSERT_TRUE(status);
        EXPECT_NE(status->status, 0);
    }
}

TEST(AccountReplies, LinkedAccountsAreKeptOnlyFromAnArray) {
    struct Case {
        const char* body;
        size_t count;
    };
    for (const Case& c : {Case{R"({"third_account":[{"ftype":"1","acc_id":"u1"},{"ftype":"2","acc_id":"q"}]})", 2},
                          Case{R"({"third_account":{"ftype":"1"}})", 0}, Case{R"({"third_account":"u1"})", 0},
                          Case{R"({"nick_name":"n"})", 0}}) {
        SCOPED_TRACE(c.body);
        auto query = unpacked<Tav_ThirdQueryRes>(26, Value(), c.body);
        ASSERT_TRUE(query);
        EXPECT_EQ(query->third_accountArr.size(), c.count);
    }
    auto query = unpacked<Tav_ThirdQueryRes>(
        26, Value(),
        R"({"errCode":"0","acc_id":"a","avatar_small":"avatar_3","nick_name":"n","real_name":"r","phone_num":"p",)"
        R"("user_bacc":"-1","third_account":[{"ftype":"1","acc_id":"u1"}]})");
    EXPECT_EQ(std::tuple(query->acc_id, query->avatar_small, query->nick_name, query->real_name, query->phone_num,
                         query->user_bacc),
              std::tuple(Text("a"), Text("avatar_3"), Text("n"), Text("r"), Text("p"), Text("-1")));
    EXPECT_EQ(query->third_accountArr[0]["acc_id"], Value("u1"));
}

TEST(AccountReplies, ProfileRepliesReadStatusStrictlyAndTheRecordTolerantly) {
    struct Case {
        const char* body;
        int64_t status;
    };
    // A status that is missing or no integer is a failure, never the success 0.
    for (const Case& c : {Case{R"({"status":0})", 0}, Case{R"({"status":3})", 3}, Case{R"({"message":"m"})", -1},
                          Case{R"({"status":"0"})", -1}, Case{R"({"status":null})", -1}}) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(unpacked<NUV_UserInFoPostRes>(16, Value(), c.body)->status, c.status);
        EXPECT_EQ(unpacked<NUV_UserHeadImagePostRes>(18, Value(), c.body)->status, c.status);
    }
    auto info = unpacked<NUV_UserInFoDownLoadRes>(
        17, Value(),
        R"({"status":0,"message":"ok","result":{"name":"张三","mobileId":"139","avatar":null,"returnCode":"0",)"
        R"("level":"2","fundId":"880","userId":42}})");
    ASSERT_TRUE(info && info->infoData);
    const auto& d = *info->infoData;
    EXPECT_EQ(info->message, Text("ok"));
    EXPECT_EQ(std::tuple(d.NAME, d.MOBILEDID, d.AVATAR, d.returnCode, d.level, d.fundId, d.userId),
              std::tuple(Text("张三"), Text("139"), Text(), Text("0"), Text("2"), Text("880"), int64_t(42)));
    EXPECT_EQ(d.SIGNUP_FLAG, Text());
    EXPECT_EQ(unpacked<NUV_UserInFoPostRes>(16, Value(), R"({"status":0,"result":{"userId":"77"}})")->infoData->userId,
              77);

    auto client = unpacked<NUV_PersonalInfoSelectRes>(
        14, Value(), R"({"errCode":"0","info":{"CLIENT_ID":"c","CLIENT_NAME":"n","MANAGER_NAME":null}})");
    ASSERT_TRUE(client && client->infoData);
    const auto& r = *client->infoData;
    EXPECT_EQ(std::tuple(r.CLIENT_ID, r.CLIENT_NAME, r.BRANCH_NO, r.MANAGER_NAME, r.MANAGER_TEL),
              std::tuple(Text("c"), Text("n"), Text(""), Text(""), Text("")));
    EXPECT_EQ(r.SIGNUP_FLAG, Text());
}

TEST(AccountReplies, FundAccountRepliesReadTheirCodesAndTheBoundAccount) {
    auto bind = unpacked<NUV_BindFundIdRes>(8, Value(), R"({"errCode":"-3","errMsg":"refused"})");
    ASSERT_TRUE(bind);
    EXPECT_EQ(std::tuple(bind->errCode, bind->errMsg), std::tuple(Text("-3"), Text("refused")));
    auto bound = unpacked<NUV_SelBindFundIdRes>(9, Value(), R"({"errCode":"0","bacc":"880012","phone_num":"139"})");
    ASSERT_TRUE(bound);
    EXPECT_EQ(std::tuple(bound->errCode, bound->bacc, bound->phone_num),
              std::tuple(Text("0"), Text("880012"), Text("139")));
}

class AccountRepliesFromStation : public testsupport::StationFixture {
protected:
    void SetUp() override {
        NUV_SettingManager::shareInstance()->sAppId = "app1";
        startStations({testsupport::serving({204, 203, 208})});
    }
    // The reply the connection manager hands the requester.
    template <class T>
    std::shared_ptr<T> reply(const std::function<void(NUV_RequestWithBaseReq*)>& send) {
        struct Starter : NUV_RequestWithBaseReq {
            std::shared_ptr<nettest::Receiver> receiver = std::make_shared<nettest::Receiver>();
            void requestWithBaseReq(const std::shared_ptr<NUV_BaseReq>& request) override {
                UQ_BaseReqDelegateManager::requestWithBaseReq(request, receiver);
            }
        } starter;
        send(&starter);
        EXPECT_TRUE(nettest::waitFor(*starter.receiver));
        if (starter.receiver->events.empty() || !starter.receiver->events[0].data) return nullptr;
        return starter.receiver->events[0].data->template dataAs<T>();
    }
};

TEST_F(AccountRepliesFromStation, TheServiceAnswersFillTheRealReplyClasses) {
    using D = NUV_BaseDataControl;
    const std::string phone = "13912345678";
    auto code = reply<NUV_IdentifyingCodeRes>([&](auto r) { D::sendIdentifyingCodeReq(phone, r); });
    ASSERT_TRUE(code);
    EXPECT_EQ(code->errCode, Text("0"));
    ASSERT_TRUE(code->sec_code);
    auto login = reply<NUV_UserLoginRes>([&](auto r) { D::sendUserLoginReq(phone, *code->sec_code, "", r); });
    ASSERT_TRUE(login);
    EXPECT_EQ(login->errCode, Text("0"));
    EXPECT_EQ(login->sign_token.value_or("").size(), 16u);

    auto wrong = reply<NUV_UserLoginRes>([&](auto r) { D::sendUserLoginReq(phone, "000000", "", r); });
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->sign_token, Text());
    EXPECT_NE(wrong->errCode, Text("0"));

    auto unknown = reply<Tav_ThirdLoginRes>([](auto r) { D::sendThirdAccountLoginReq("uNobody", "1", r); });
    ASSERT_TRUE(unknown);
    EXPECT_NE(unknown->errCode, Text("0"));
    auto bind = reply<Tav_ThirdBindRes>([&](auto r) { D::sendThirdAccountBindReq("uNew", "1", phone, r); });
    ASSERT_TRUE(bind);
    EXPECT_EQ(bind->errCode, Text("0"));
    auto third = reply<Tav_ThirdLoginRes>([](auto r) { D::sendThirdAccountLoginReq("uNew", "1", r); });
    ASSERT_TRUE(third);
    EXPECT_EQ(std::tuple(third->errCode, third->phone_num, third->user_lvl),
              std::tuple(Text("0"), Text(phone), Text("1")));
    EXPECT_EQ(third->user_id, Text());
}
