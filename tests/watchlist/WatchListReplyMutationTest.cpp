// Seeded mutations of the watch-list cloud's replies: each reads or refuses what it is given, without a crash and
// without changing what the app keeps (the list and its file included).
#include "net/NUV_AddZiXuanRes.h"
#include "net/NUV_AllZiXuanToCloudRes.h"
#include "net/NUV_DeleteZiXuanRes.h"
#include "net/NUV_DownloadFromCloudRes.h"
#include "net/NUV_SelectAllZiXuanRes.h"
#include "net/NUV_UpdateAllZiXuanRes.h"
#include "support/Mutations.h"

#include <gtest/gtest.h>

namespace {

using testsupport::bodyReader;

TEST(WatchListReplyMutationTest, EveryCloudReplyReadsOrRefusesItsMutations) {
    const std::vector<testsupport::ReplyReader> readers = {
        bodyReader<NUV_SelectAllZiXuanRes>(
            {R"({"errCode":"0","errMsg":"","favors":"1:600000,2:000001,1:510050"})", R"({"errCode":"0","favors":""})"}),
        bodyReader<NUV_UpdateAllZiXuanRes>({R"({"errCode":"0","errMsg":"成功"})"}),
        bodyReader<NUV_AddZiXuanRes>({R"({"errCode":"0","errMsg":"成功"})"}),
        bodyReader<NUV_DeleteZiXuanRes>({R"({"errCode":"-1","errMsg":"用户不存在"})"}),
        bodyReader<NUV_AllZiXuanToCloudRes>({R"({"errCode":"0","errMsg":""})"}),
        bodyReader<NUV_DownloadFromCloudRes>({R"({"errCode":"0","errMsg":"","portfolio":{"userId":"13800000001",)"
                                              R"("groups":[{"name":"自选","stocks":["1:600000","2:000001"]}],)"
                                              R"("updateTime":"2026-03-02 09:30:00"}})"}),
    };
    testsupport::readEveryMutation(readers, 400, 82);
}

} // namespace
