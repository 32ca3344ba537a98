/*
 * Sends the protobuf quote requests to local stations and checks the messages that come back. Most
 * builders hand a finished request to the screen, which starts it on the shared connection with
 * itself as delegate; the replies then collect in the events it inherits from Receiver. The code
 * list sender is the exception, as it starts its request itself and takes the delegate directly.
 * The last test uses real replies as seeds for damaged input to the message parsers.
 */
#include "NetRequestSupport.h"

#include "net/NUV_ConnectionManager.h"
#include "platform/core/Clock.h"
#include "quote.pb.h"
#include "quote_protocol/NUV_ProtobufHangQingReq.h"
#include "quote_protocol/NUV_ProtobufReqManager.h"
#include "quote_protocol/UnpackFactory.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "support/Mutations.h"

#include <gtest/gtest.h>

#include <google/protobuf/stubs/common.h>

using namespace nettest;
using station::HttpRequest;
using station::HttpResponse;

namespace {

// The order of the list fixes the indexes used below: at(0) serves site 204 and at(1) serves site
// 202, the one the quote requests must reach.
class QuoteRequestsTest : public StationsTest {
protected:
    void SetUp() override { startStations({serving({204}, "用户"), serving({202}, "行情")}); }
};

// A screen as the quote builders see it: it starts what they build with itself as delegate.
class QuoteScreen : public Receiver, public NUV_RequestWithBaseReq, public std::enable_shared_from_this<QuoteScreen> {
public:
    void requestWithBaseReq(const std::shared_ptr<NUV_BaseReq>& request) override {
        // weak_from_this gives an empty pointer unless a shared_ptr owns the screen, so screens
        // have to be made with make_shared even though the builders take a raw pointer.
        NUV_ConnectionManager::connection()->startRequest(request, weak_from_this());
    }
};

TEST_F(QuoteRequestsTest, EveryProtobufQuoteEndpointAnswersIntoItsReplyMessage) {
    clock().setLocal(2026, 3, 2, 10, 42, 0); // a Monday morning: the sample market is trading
    using M = NUV_ProtobufReqManager;
    auto screen = std::make_shared<QuoteScreen>();
    // The fifth argument is the number of rows wanted: 10 here returns ten rows in the stock rank,
    // and 6 in the block rank's option returns six. The selected stocks use this option too but
    // return two rows, one for each code asked for.
    auto option = M::nuv_rankOption(0, 8, true, 0, 10, 0xffff);

    auto stock = M::nuv_stockUnitedReq(2, "600000", 0, 0xffff);
    // This overload adds its parts to the request built above instead of returning a new one. The
    // 20 and the 5 come back as twenty kline entries and five trade details.
    M::nuv_stockUnitedReq(stock, M::nuv_klineReq(513, 20, 0), M::nuv_fsReq(0, 0), M::nuv_fbReq(5));
    M::nuv_sendMultiStockUnitedReq({stock}, screen.get());
    M::nuv_sendMultiSelectedStocksReq({M::nuv_selectStockReq("600000,399001", "2,1", option)}, screen.get());
    M::nuv_sendQHMultiSelectedStocksReqsuperClass(screen.get());
    // Takes the shared pointer as the delegate and starts the request on its own, without going
    // through requestWithBaseReq.
    M::nuv_sendCodeListReq(screen);
    M::nuv_sendMultiBlockRankReq({M::nuv_blockRankReq(M::nuv_rankOption(1, 8, true, 0, 6, 0xffff))}, screen.get());
    M::nuv_sendMultiStockRankReq({M::nuv_stockRankReq(3, "", option)}, screen.get());
    ASSERT_TRUE(advanceAndWaitForReplies());
    ASSERT_EQ(screen->events.size(), 6u);

    // Replies may arrive in any order, so they are looked up by url. Two replies with the same url
    // would fall into one entry, so the size check after the loop also proves that the six urls
    // differ.
    std::map<std::string, std::shared_ptr<ReceiverData>> replies;
    for (auto& event : screen->events) {
        EXPECT_EQ(event.kind, "finish") << *event.data->url;
        replies[*event.data->url] = event.data;
    }
    ASSERT_EQ(replies.size(), 6u);
    auto united = replies["quote/pb_stockUnited"]->messageAs<protobuf::multi_stock_united_rep>();
    ASSERT_TRUE(united);
    ASSERT_EQ(united->reps_size(), 1);
    EXPECT_EQ(united->reps(0).details_data().stock_code(), "600000");
    EXPECT_EQ(united->reps(0).kline_data().kline_data_arr_size(), 20);
    EXPECT_EQ(united->reps(0).tradedetail_data().data_arr_size(), 5);
    auto selected = replies["quote/pb_selected"]->messageAs<protobuf::multi_selectedStocks_rep>();
    ASSERT_TRUE(selected);
    ASSERT_EQ(selected->reps_size(), 1);
    EXPECT_EQ(selected->reps(0).rep().dataarr_size(), 2);
    // The futures index answers with the same message type as the selected stocks, though it has
    // its own url.
    EXPECT_TRUE(replies["quote/pb_futures_index"]->messageAs<protobuf::multi_selectedStocks_rep>());
    auto codes = replies["quote/pb_codeList"]->messageAs<protobuf::codeList_rep>();
    ASSERT_TRUE(codes);
    EXPECT_GT(codes->add_arr_size(), 100);
    auto blocks = replies["quote/pb_blockRank"]->messageAs<protobuf::multi_blockRank_rep>();
    ASSERT_TRUE(blocks);
    EXPECT_EQ(blocks->reps(0).dataarr_size(), 6);
    auto ranks = replies["quote/pb_stockRank"]->messageAs<protobuf::multi_stockRank_rep>();
    ASSERT_TRUE(ranks);
    EXPECT_EQ(ranks->reps(0).rep().dataarr_size(), 10);

    // All of them went to the quote station.
    EXPECT_EQ(at(1).capturedRequests().size(), 6u);
    EXPECT_EQ(at(0).capturedCount(), 0u);
}

// The station's usual answer is replaced by an echo, so each reply shows what the request really
// carried.
TEST_F(QuoteRequestsTest, TheCodeListRequestCarriesTheStoredVersionAndStartsAtOnce) {
    at(1).route("POST", "/api/quote/pb_codeList", [](const HttpRequest& r) {
        protobuf::codeList_req asked;
        protobuf::codeList_rep reply;
        // A body that does not parse leaves the reply's version at 0, which fails the check below,
        // since that expects 42 or 1.
        if (asked.ParseFromString(r.body)) {
            reply.set_version(asked.version() + 1);
            // "none" tells a field left out of the request from one sent as an empty text.
            reply.set_uuid_version(asked.has_uuid_version() ? asked.uuid_version() : "none");
        }
        return HttpResponse::bytes(reply.SerializeAsString(), "application/octet-stream");
    });
    auto settings = NUV_SettingManager::shareInstance();
    struct Case {
        int64_t version;
        std::string uuid;
        std::string answeredUuid;
    };
    // A stored version of 41 must come back as 42 with its uuid. With an empty uuid the field is
    // not sent at all, so the station answers "none"; version 0 comes back as 1.
    for (const Case& c : {Case{41, "kw-7f3a", "kw-7f3a"}, Case{0, "", "none"}}) {
        settings->nKeyBoardVersion = c.version;
        settings->sKeyBoarduuidVersion = c.uuid;
        auto receiver = std::make_shared<Receiver>();
        // A plain Receiver cannot start requests, so a reply can only come if this call has
        // started the request itself. The returned request is there for inspection.
        auto req = NUV_ProtobufReqManager::nuv_sendCodeListReq(receiver);
        ASSERT_TRUE(req);
        EXPECT_EQ(req->slaveFun, 23);
        ASSERT_TRUE(waitFor(*receiver));
        auto& event = receiver->only();
        ASSERT_EQ(event.kind, "finish");
        auto reply = event.data->messageAs<protobuf::codeList_rep>();
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->version(), c.version + 1);
        EXPECT_EQ(reply->uuid_version(), c.answeredUuid);
        EXPECT_EQ(event.data->url, "quote/pb_codeList");
    }
}

// Passing means that no altered reply breaks the parser. Whether an input is accepted or refused
// makes no difference.
TEST_F(QuoteRequestsTest, EveryMutationOfTheQuoteRepliesParsesOrIsRefused) {
    platform::TestClock clock;
    clock.setLocal(2026, 3, 2, 10, 42, 0);
    using M = NUV_ProtobufReqManager;
    auto screen = std::make_shared<QuoteScreen>();
    auto option = M::nuv_rankOption(0, 8, true, 0, 10, 0xffff);
    auto stock = M::nuv_stockUnitedReq(2, "600000", 0, 0xffff);
    M::nuv_stockUnitedReq(stock, M::nuv_klineReq(513, 20, 0), M::nuv_fsReq(0, 0), M::nuv_fbReq(5));
    M::nuv_sendMultiStockUnitedReq({stock}, screen.get());
    M::nuv_sendMultiSelectedStocksReq({M::nuv_selectStockReq("600000,399001", "2,1", option)}, screen.get());
    M::nuv_sendMultiBlockRankReq({M::nuv_blockRankReq(M::nuv_rankOption(1, 8, true, 0, 6, 0xffff))}, screen.get());
    M::nuv_sendMultiStockRankReq({M::nuv_stockRankReq(3, "", option)}, screen.get());
    ASSERT_TRUE(waitFor(*screen, 4));

    google::protobuf::LogSilencer quiet; // refused texts are logged by the library; refusing them is the point
    for (const auto& event : screen->events) {
        ASSERT_TRUE(event.data->messageData) << event.kind;
        // Serializing the parsed message again gives a well-formed seed of the same type, from
        // which the mutations start.
        std::string bytes = event.data->messageData->SerializeAsString();
        // The factory picks the message type by this code, so each seed is parsed as the type its
        // own request expects.
        const int16_t subFun = event.data->slaveFun;
        testsupport::forEachMutation({platform::Data(bytes.begin(), bytes.end())}, 800, 18,
                                     [&](const platform::Data& input) {
                                         // A new message for each input keeps fields of an earlier
                                         // parse out of the next. The ASSERT below leaves only
                                         // this lambda, not the whole test.
                                         auto message = UnpackFactory::newGpbMessage(1, subFun);
                                         ASSERT_TRUE(message);
                                         // The partial parse also accepts messages that lack
                                         // required fields, so more of the altered inputs get as
                                         // far as the size calculation, which walks through
                                         // everything that was parsed.
                                         if (message->ParsePartialFromArray(input.data(), int(input.size())))
                                             (void)message->ByteSizeLong();
                                     });
    }
}

} // namespace
