// Seeded mutations of the new-share replies: each reads or refuses what it is given, without a crash and without
// changing what the app keeps.
#include "new_shares/NUV_NewStockSGDetailRes.h"
#include "new_shares/NUV_XGSXListRes.h"
#include "new_shares/NUV_XinGuZiXunRes.h"
#include "new_shares/NUV_newStockTitRes.h"
#include "support/Mutations.h"

#include <gtest/gtest.h>

namespace {

using testsupport::bodyReader;

TEST(NewShareReplyMutationTest, EveryNewShareReplyReadsOrRefusesItsMutations) {
    const std::vector<testsupport::ReplyReader> readers = {
        bodyReader<NUV_XGSXListRes>({R"({"time":"20260302","news":[{"dgjg":"12.50","fxjg":"12.50","fxrq":"20260302",)"
                                     R"("fxzl":"4000","gpdm":"603999","gpmc":"读者传媒","jksl":"1000","jysdm":"1",)"
                                     R"("newsId":"XG7","sgdm":"732999","sgdw":"1000","sgrq":"20260302","sgsx":"12000",)"
                                     R"("ssrq":"20260312","sssrzdf":"44.01","sszjzdf":"120.5","syl":"22.99",)"
                                     R"("wszql":"0.0412","xgzt":"1","zqrq":"20260304","time":"1"},{"gpmc":""}]})"}),
        bodyReader<NUV_NewStockSGDetailRes>(
            {R"({"dgsgsz":"5000","dqjg":"12.50","fxjg":"12.50","fxlx":"网上定价","fxrq":"20260302","fxzl":"4000",)"
             R"("gpdm":"603999","gpmc":"读者传媒","gsjj":"出版发行","id":"7","jksl":"1000","jysdm":"1",)"
             R"("sgdm":"732999","sgdw":"1000","sgjg":"12.50","sgrq":"20260302","sgsx":"12000","sgxx":"--",)"
             R"("sgzjsx":"150000","sshy":"传媒","ssrq":"20260312","sssrzdf":"44.01","sszjzdf":"120.5",)"
             R"("syl":"22.99","wsfxsl":"1600","wszql":"0.0412","xgzt":"1","zqqk":"--","zqrq":"20260304"})"}),
        bodyReader<NUV_XinGuZiXunRes>({R"({"code":"0","message":"成功","stock":[{"jysdm":"1","zqdm":"603999",)"
                                       R"("zqmc":"读者传媒","sgdm":"732999","fxrq":"20260302","fxjg":"12.50",)"
                                       R"("fxsyl":"22.99","zfxsl":"4000","wsfxsl":"1600","sgxe":"12000",)"
                                       R"("zqgbrq":"20260304","zjjdrq":"20260305"},{}]})"}),
        bodyReader<NUV_newStockTitRes>({R"({"code":0,"message":"成功","stock":[{"jysdm":"2","zqdm":"300999",)"
                                        R"("zqmc":"金龙鱼","sgdm":"300999","fxrq":"20260302","fxjg":"25.70",)"
                                        R"("fxsyl":"43.11","zfxsl":"54000","wsfxsl":"10000","sgxe":"10000",)"
                                        R"("zqgbrq":"20260304","zjjdrq":"20260305"}]})"}),
    };
    testsupport::readEveryMutation(readers, 400, 82);
}

} // namespace
