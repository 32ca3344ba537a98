#include "messages/NUV_WarnQueryRes.h"

#include "net/NUV_WarnOrderData.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<NUV_WarnQueryRes> unpacked(const std::string& body) {
    auto reply = NUV_WarnQueryRes::create();
    reply->unpackBodyWithNSData(platform::Data(body.begin(), body.end()), 0);
    return reply;
}

} // namespace

// The alert service answers its code as text; a number reads the same, a missing code counts as success, and a
// body that is not a JSON object is no success.
TEST(WarnQueryRes, ReadsTheCodeAsAnIntegerWhateverItsForm) {
    struct Case {
        const char* body;
        int64_t errCode;
    } cases[] = {
        {R"({"errCode":"0","errMsg":"成功"})", 0},
        {R"({"errCode":0})", 0},
        {R"({"errCode":"1","errMsg":"未登录"})", 1},
        {R"({"errMsg":"x"})", 0},
        {R"({"errCode":"abc"})", 0},
        {"not json", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(unpacked(c.body)->errCode, c.errCode) << c.body;
    EXPECT_EQ(unpacked(R"({"errCode":"1","errMsg":"未登录"})")->errMsg, "未登录");
}

TEST(WarnQueryRes, ReadsEachOrderWithItsCodeAndMarketAsText) {
    auto reply = unpacked(R"({"errCode":"0","order":[
        {"orderId":"3","serviceId":"8201","marketId":2,"stockCode":"600000","price":"12.5","up":"1"},
        "not an order",
        {"orderId":"4","marketId":"1","stockCode":"000001","stockName":"平安银行"}]})");
    ASSERT_EQ(reply->order.size(), 2u);
    EXPECT_EQ(reply->order[0]->marketId, "2");
    EXPECT_EQ(reply->order[0]->stockCode, "600000");
    EXPECT_EQ(reply->order[0]->serviceId, "8201");
    EXPECT_EQ(reply->order[0]->price, "12.5");
    EXPECT_EQ(reply->order[1]->orderId, "4");
    EXPECT_EQ(reply->order[1]->stockName, "平安银行");
    EXPECT_FALSE(reply->order[1]->up);
    EXPECT_TRUE(unpacked(R"({"errCode":"0","order":"none"})")->order.empty());
}
