// Seeded mutations of the account service's replies, bodies and headers: each reads or refuses what it is given,
// without a crash and without changing what the app keeps.
#include "account/NUV_BindFundIdRes.h"
#include "account/NUV_IdentifyingCodeFromPhoneRes.h"
#include "account/NUV_IdentifyingCodeRes.h"
#include "account/NUV_OldToNewAutoLoginRes.h"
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
#include "platform/core/Json.h"
#include "support/Mutations.h"

#include <gtest/gtest.h>

namespace {

// The reply reads the mutated text as its body, and as its headers when the text is a JSON object.
template <class Reply>
testsupport::ReplyReader reply(std::vector<std::string> samples) {
    return {Reply::staticClassName(), std::move(samples), [](const platform::Data& bytes) {
                auto read = Reply::create();
                if (auto headers = platform::json::parseData(bytes)) read->unpackHeaderWithDictionary(*headers, 0);
                read->unpackBodyWithNSData(bytes, 0);
            }};
}

const std::string kSigned = R"({"errCode":"0","errMsg":"成功","sign_token":"5f2b8c0e9d","user_lvl":"2",)"
                            R"("Sign_Token":"a","phone_num":"13800000001"})";
const std::string kUser = R"({"status":0,"message":"成功","result":{"userId":"13800000001","name":"投资者",)"
                          R"("mobileId":"13800000001","avatar":"http://127.0.0.1/a.png","returnCode":"0",)"
                          R"("level":"1","fundId":"310000123456"}})";

TEST(AccountReplyMutationTest, EveryAccountReplyReadsOrRefusesItsMutations) {
    const std::vector<testsupport::ReplyReader> readers = {
        reply<NUV_IdentifyingCodeRes>({R"({"errCode":"0","errMsg":"已发送","sec_code":"123456"})"}),
        reply<NUV_IdentifyingCodeFromPhoneRes>({R"({"errCode":0,"errMsg":"","sec_code":"654321"})"}),
        reply<NUV_UserLoginRes>({kSigned}),
        reply<NUV_OldToNewAutoLoginRes>({kSigned}),
        reply<NUV_BindFundIdRes>({R"({"errCode":"0","errMsg":"绑定成功"})"}),
        reply<NUV_SelBindFundIdRes>({R"({"errCode":"0","bacc":"310000123456","phone_num":"13800000001"})"}),
        reply<NUV_PersonalInfoSelectRes>(
            {R"({"errCode":"0","info":{"CLIENT_ID":"310000123456","CLIENT_NAME":"投资者","BRANCH_NO":"3100",)"
             R"("MANAGER_ID":"M1","MANAGER_NAME":"经理","MANAGER_TYPE":"1","MANAGER_TEL":"02100000000"}})"}),
        reply<NUV_UserInFoPostRes>({kUser}),
        reply<NUV_UserInFoDownLoadRes>({kUser}),
        reply<NUV_UserHeadImagePostRes>({R"({"status":0,"message":"上传成功"})"}),
        reply<Tav_ThirdLoginRes>({kSigned}),
        reply<Tav_ThirdBindRes>({kSigned}),
        reply<Tav_ThirdUnBindRes>({kSigned}),
        reply<Tav_ThirdUpdateRes>({kSigned}),
        reply<Tav_ThirdQueryRes>({R"({"errCode":"0","acc_id":"A1","avatar_small":"http://127.0.0.1/s.png",)"
                                  R"("nick_name":"小投","real_name":"投资者","phone_num":"13800000001",)"
                                  R"("user_bacc":"310000123456","third_account":[{"type":"1","openid":"o1"}],)"
                                  R"("sign_token":"5f2b8c0e9d"})"}),
    };
    testsupport::readEveryMutation(readers, 300, 82);
}

} // namespace
