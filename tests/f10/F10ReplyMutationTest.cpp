// Seeded mutations of the station's F10 files, read by each F10 reply: every one reads or refuses what it is given,
// without a crash and without changing what the app keeps.
#include "f10/F10ReplyFixture.h"
#include "f10/replies/NUV_StockF10CWXXRes.h"
#include "f10/replies/NUV_StockF10FHSPRes.h"
#include "f10/replies/NUV_StockF10GBQKRes.h"
#include "f10/replies/NUV_StockF10GDYJRes.h"
#include "f10/replies/NUV_StockF10GSGKRes.h"
#include "f10/replies/NUV_StockF10JJCGRes.h"
#include "f10/replies/NUV_StockF10LiRunRes.h"
#include "f10/replies/NUV_StockF10XJLLBRes.h"
#include "f10/replies/NUV_StockF10ZCFZBRes.h"
#include "f10/replies/NUV_StockF10ZYGCRes.h"
#include "platform/network/URLConnection.h"
#include "support/Mutations.h"

#include <gtest/gtest.h>

namespace {

class F10ReplyMutationTest : public f10test::F10ReplyFixture {
protected:
    // The station's file for the stock, as it sends it.
    std::string file(const std::string& prefix) {
        platform::URLRequest request(at(0).baseURL() + "api/news/f10/" + prefix + stock().code + ".json", 10);
        auto result = platform::URLConnection::sendSynchronousRequest(request);
        EXPECT_FALSE(result.data.empty()) << prefix;
        return std::string(result.data.begin(), result.data.end());
    }
    template <class Reply>
    testsupport::ReplyReader reader(const std::string& prefix) {
        return {Reply::staticClassName(), {file(prefix)}, [](const platform::Data& bytes) {
                    auto reply = Reply::create();
                    reply->unpackBodyWithNSData(bytes, 0);
                }};
    }
};

TEST_F(F10ReplyMutationTest, EveryF10ReplyReadsOrRefusesMutationsOfItsFile) {
    const std::vector<testsupport::ReplyReader> readers = {
        reader<NUV_StockF10GSGKRes>("gsgk-"),   reader<NUV_StockF10ZYGCRes>("zygc-"),
        reader<NUV_StockF10FHSPRes>("fhsp-"),   reader<NUV_StockF10GBQKRes>("gbqk-"),
        reader<NUV_StockF10GDYJRes>("gdyj-"),   reader<NUV_StockF10JJCGRes>("jjcg-"),
        reader<NUV_StockF10CWXXRes>("cwxx-"),   reader<NUV_StockF10LiRunRes>("lrb-"),
        reader<NUV_StockF10ZCFZBRes>("zcfzb-"), reader<NUV_StockF10XJLLBRes>("xjll-"),
    };
    testsupport::readEveryMutation(readers, 300, 82);
}

} // namespace
