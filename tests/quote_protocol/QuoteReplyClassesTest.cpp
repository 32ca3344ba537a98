// Every older quote call's reply class is registered, so that the reply-class factory makes it.
#include "net/NUV_BaseRes.h"
#include "quote_protocol/UnpackFactory.h"

#include <gtest/gtest.h>

// Asks baseRes and not replyClassName, so a name in the factory's table is not enough: a class
// missing from the registry gives null and fails here.
TEST(QuoteReplyClassesTest, TheFactoryMakesEveryOlderQuoteReply) {
    struct Case {
        int sub;
        const char* path;
        const char* name;
    };
    // Function 16 is listed twice because the path chooses between its two classes. Some paths
    // carry a query, which must not keep the factory from finding the class.
    for (auto c :
         {Case{2, "quote/paixu", "NUV_PaiXuRes"}, Case{3, "quote/zixuan", "NUV_ZiXuanRes"},
          Case{4, "quote/kx", "NUV_KLineRes"}, Case{12, "quote/bankuai", "NUV_BanKuaiRes"},
          Case{14, "quote/fszh", "NUV_FenShiZHRes"}, Case{15, "quote/trdses", "NUV_GGTTrdsesRes"},
          Case{16, "quote/trdses/?market=sgt", "NUV_SGTTrdsesRes"}, Case{16, "quote/codelist", "NUV_CodeListRes"},
          Case{17, "quote/t_list", "NUV_GGQQRes"}, Case{18, "quote/t_details/?a&b&c", "NUV_TXBJRes"},
          Case{19, "quote/cloud_dm/?60", "NUV_StockCodeCloudQuerryRes"},
          Case{20, "quote/cxg/?from=0&count=20", "NUV_CXGQuerryRes"}}) {
        auto reply = UnpackFactory::baseRes(1, int16_t(c.sub), c.path);
        ASSERT_TRUE(reply) << c.name;
        EXPECT_EQ(reply->className(), c.name);
    }
}
