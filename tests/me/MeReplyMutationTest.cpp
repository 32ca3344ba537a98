// Seeded mutations of the Me tab's feedback replies: each reads or refuses what it is given, without a crash and
// without changing what the app keeps.
#include "me/feedback/NUV_FeedbackAddRes.h"
#include "me/feedback/NUV_FeedbackSelectRes.h"
#include "support/Mutations.h"

#include <gtest/gtest.h>

namespace {

using testsupport::bodyReader;

TEST(MeReplyMutationTest, EveryFeedbackReplyReadsOrRefusesItsMutations) {
    const std::vector<testsupport::ReplyReader> readers = {
        bodyReader<NUV_FeedbackSelectRes>(
            {R"({"errCode":"0","errMsg":"","feedback":[{"APPID":"1","APP_TYPE":"1","APP_VERSION":"5.0.1",)"
             R"("DEVICE_ID":"d","FEEDBACK_CONTENT":"行情卡顿","FEEDBACK_TIME":"2026-03-02 09:30:00","OS_TYPE":"1",)"
             R"("OS_VERSION":"12","PHONE_MODEL":"p","REMARK":"","REPLY_CONTENT":"已修复",)"
             R"("REPLY_OPERATOR":"客服","REPLY_TIME":"2026-03-02 10:00:00","USER_FEEDBACK_ID":"7",)"
             R"("USER_ID":"13800000001","USER_MBLPHONE":"13800000001"}]})"}),
        bodyReader<NUV_FeedbackAddRes>({R"({"errCode":"0","errMsg":"提交成功","reply_content":"感谢反馈"})"}),
    };
    testsupport::readEveryMutation(readers, 400, 82);
}

} // namespace
