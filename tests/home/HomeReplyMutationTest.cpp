// Seeded mutations of the replies the card home page reads itself: the index quotes of its rolling notice, today's
// new shares and the two message totals of its badge. Each reaches the page as the connection manager hands it
// over; the page shows what reads, keeps its badge at zero or above and changes nothing the app keeps.
#include "HomePageFixture.h"

#include "home/TavRollingNoticeView.h"
#include "messages/NUV_MsgServicePushCountRes.h"
#include "messages/NUV_MsgServicePushListRes.h"
#include "messages/NUV_WebSocketPushManager.h"
#include "net/ReceiverData.h"
#include "new_shares/NUV_newStockTitRes.h"
#include "quote.pb.h"
#include "search/NUV_KeyWizManager.h"
#include "station/quotes/QuoteService.h"
#include "station/quotes/SampleMarket.h"
#include "support/Mutations.h"

#include <google/protobuf/stubs/common.h>
#include <gtest/gtest.h>

using namespace hometest;

namespace {

class HomeReplyMutationTest : public HomePageFixture {
protected:
    void TearDown() override {
        NUV_SettingManager::shareInstance()->IPOStockInfoStr.clear();
        HomePageFixture::TearDown();
    }
    // A reply read from the bytes by its reply class, handed to the page.
    template <class Reply>
    testsupport::ReplyReader toPage(std::vector<std::string> samples) {
        return {Reply::staticClassName(), std::move(samples), [this](const platform::Data& bytes) {
                    auto res = Reply::create();
                    res->unpackBodyWithNSData(bytes, 0);
                    auto reply = ReceiverData::create();
                    reply->data = res;
                    home->URLDataReceiverDidFinish(reply);
                    EXPECT_GE(home->totalMessageNum, 0);
                }};
    }
};

TEST_F(HomeReplyMutationTest, EveryReplyThePageReadsReachesItMutated) {
    showHome();
    advanceAndWaitForReplies();
    // The launch's code-list update writes on its own thread; what the page does is counted after it.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([] { return !NUV_KeyWizManager::shareInstance()->isUpdating(); },
                                                   testsupport::kRealTimeWait));
    platform::RunLoop::main().drainPosted();
    // The launch's push session binds on its own timeline and writes its file as the station answers it; none of
    // the replies here reaches it.
    const std::set<std::string> pushSession = {NUV_WebSocketPushManager::pushInfoPath()};
    const auto kept = testsupport::storesNow(pushSession);
    const std::vector<testsupport::ReplyReader> readers = {
        toPage<NUV_newStockTitRes>({R"({"code":"0","message":"成功","stock":[{"jysdm":"1","zqdm":"603999",)"
                                    R"("zqmc":"读者传媒","sgdm":"732999","fxrq":"20260302","fxjg":"12.50"},)"
                                    R"({"zqmc":"金龙鱼","fxrq":"20260302"}]})"}),
        toPage<NUV_MsgServicePushListRes>({R"({"errCode":"0","total_num":"25","current_num":"1","sms":[{"typeCode":)"
                                           R"("3","typeName":"新股申购","id":"9","title":"t","time":"1772413200"}]})"}),
        toPage<NUV_MsgServicePushCountRes>({R"({"errCode":"0","sms":[{"typeCode":"2","total_num":"7"}]})"}),
    };
    testsupport::readEveryMutation(readers, 150, 82, pushSession);

    // The index quotes, as the station answers the page's request, mutated as protobuf bytes.
    google::protobuf::LogSilencer quiet; // the library logs the texts it refuses; refusing them is the point
    protobuf::multi_selectedStocks_req asked;
    auto* request = asked.add_reqs();
    request->set_pszcodes("999999,399001,399006");
    request->set_marketlist("2,1,1");
    auto* option = request->mutable_options();
    option->set_wtype(33);
    option->set_bsort(0);
    option->set_bdirect(true);
    option->set_wfrom(0);
    option->set_wcount(3);
    option->set_fields_bitmap(4096);
    const station::SampleMarket market(1);
    const std::string sample =
        station::protobufQuotes::selectedStocks(market, 20260302, 103000, asked).SerializeAsString();
    testsupport::forEachMutation({platform::Data(sample.begin(), sample.end())}, 300, 82,
                                 [&](const platform::Data& bytes) {
                                     auto message = std::make_shared<protobuf::multi_selectedStocks_rep>();
                                     if (!message->ParsePartialFromArray(bytes.data(), int(bytes.size()))) return;
                                     auto reply = ReceiverData::create();
                                     reply->messageData = message;
                                     home->URLDataReceiverDidFinish(reply);
                                 });
    platform::RunLoop::main().drainPosted();
    home->view()->layoutIfNeeded();
    EXPECT_EQ(testsupport::changedStores(kept, testsupport::storesNow(pushSession)), "");
}

} // namespace
