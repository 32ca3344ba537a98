/*
 * Checks a quote call on both sides of the network: decoding message bytes, the builders that fill
 * request messages, the send methods that wrap them and hand them to a requester, and the factory
 * that picks the reply for a function number. RecordingRequester takes the place of the network
 * and keeps what it is given. UnpackFactory has two kinds of answer: the name of a registered
 * class for the older calls, and a protobuf message for main function 1 with sub functions 21 to
 * 25.
 */
#include "net/NUV_BaseRes.h"
#include "net/URLDataReceiverDelegate.h"
#include "quote_protocol/NUV_ProtobufHangQingReq.h"
#include "quote_protocol/NUV_ProtobufReqManager.h"
#include "quote_protocol/UnpackFactory.h"

#include "quote.pb.h"
#include "support/ScopedClasses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using M = NUV_ProtobufReqManager;

namespace {

std::string bytes(std::initializer_list<int> b) {
    // Built byte by byte because a string made from a plain literal would end at its first zero
    // byte, and the encoded double below has several.
    std::string s;
    for (int x : b) s.push_back(char(x));
    return s;
}

class RecordingRequester : public NUV_RequestWithBaseReq {
public:
    std::vector<std::shared_ptr<NUV_BaseReq>> seen;
    void requestWithBaseReq(const std::shared_ptr<NUV_BaseReq>& r) override { seen.push_back(r); }
};

class TestLoginRes : public NUV_BaseRes {
    APP_OBJECT(TestLoginRes, NUV_BaseRes)

protected:
    TestLoginRes() = default;
};

} // namespace

TEST(QuoteSchemaTest, HandMadeBytesDecodeByFieldNumberAndType) {
    // stock_details_data: field 1 varint 3, field 2 "600000", field 22 bool true, field 30 (unused) varint 9,
    // field 59 finance_data{ zgb double 1.5 }.
    std::string wire = bytes({0x08, 0x03, 0x12, 0x06}) + "600000" + bytes({0xB0, 0x01, 0x01, 0xF0, 0x01, 0x09}) +
                       bytes({0xDA, 0x03, 0x09, 0x09, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F});
    // A tag is field number * 8 + wire type, in groups of seven bits with the low group first:
    // 0xDA 0x03 is 0x5A + 3 * 128 = 474 = 59 * 8 + 2, a field 59 with a length. The unused field
    // 30 must be skipped without failing the parse.
    protobuf::stock_details_data d;
    ASSERT_TRUE(d.ParsePartialFromString(wire));
    EXPECT_EQ(d.marketid(), 3);
    EXPECT_EQ(d.stock_code(), "600000");
    EXPECT_TRUE(d.bsuspended());
    EXPECT_DOUBLE_EQ(d.fin_d().zgb(), 1.5);

    // stock_kline_data: nMA (13) packed and unpacked give the same values.
    protobuf::stock_kline_data unpacked, packed;
    // 0x68 is 13 * 8 + 0, a tag before each value; 0x6A is 13 * 8 + 2, one tag and a length of two
    // for both values.
    ASSERT_TRUE(unpacked.ParsePartialFromString(bytes({0x68, 0x05, 0x68, 0x07})));
    ASSERT_TRUE(packed.ParsePartialFromString(bytes({0x6A, 0x02, 0x05, 0x07})));
    ASSERT_EQ(packed.nma_size(), 2);
    EXPECT_EQ(packed.nma(1), unpacked.nma(1));

    // A reply lacking a required field still parses.
    protobuf::blockRank_rep rep;
    EXPECT_TRUE(rep.ParsePartialFromString(bytes({0x12, 0x02, 0x08, 0x05})));
    EXPECT_EQ(rep.dataarr(0).fzdf(), 5);
    EXPECT_FALSE(rep.has_options());
    protobuf::multi_stock_united_rep bad;
    // Partial parsing forgives missing fields but not cut input: field 1 announces 16 bytes and
    // one follows.
    EXPECT_FALSE(bad.ParsePartialFromString(bytes({0x0A, 0x10, 0x01})));
}

TEST(QuoteBuildersTest, MessagesAreFilledAsTheCallsNeedThem) {
    // The mask has 33 bits set, so a 32-bit field would lose the top one.
    auto opt = M::nuv_rankOption(1, 2, true, 20, 30, 0x1FFFFFFFFull);
    EXPECT_FALSE(opt->has_wtotalcount());
    EXPECT_EQ(opt->fields_bitmap(), 0x1FFFFFFFFll);

    auto oldBars = M::nuv_klineReq(5, 20260302, 0, 100, 1, false);
    EXPECT_FALSE(oldBars->has_reqnewklines());
    std::string wire;
    oldBars->SerializePartialToString(&wire);
    // 0x30 is the tag of a varint field 6, and none of the values 5, 20260302, 0, 100 and 1
    // encodes to that byte. Its absence shows that false leaves the flag out instead of writing
    // it.
    EXPECT_EQ(wire.find(char(0x30)), std::string::npos);
    auto newBars = M::nuv_klineReq(5, 100, 1);
    EXPECT_TRUE(newBars->reqnewklines());
    EXPECT_EQ(newBars->dwkxdate(), 0);

    auto rank = M::nuv_stockRankReq(1, std::nullopt, opt);
    // Without a code the field is still written, as an empty string: 0x1A is field 3 with a
    // length, and 0x00 is that length.
    EXPECT_TRUE(rank->has_sbkcode());
    rank->SerializePartialToString(&wire);
    EXPECT_NE(wire.find(bytes({0x1A, 0x00})), std::string::npos);

    auto united = M::nuv_stockUnitedReq(1, "600000", 1, 7);
    M::nuv_stockUnitedReq(united, newBars, M::nuv_fsReq(0, 0), nullptr);
    EXPECT_TRUE(united->has_kline_req());
    EXPECT_TRUE(united->has_timedivision_req());
    EXPECT_FALSE(united->has_tradedetail_req());
    // A null part clears what the earlier call had set in the same message.
    M::nuv_stockUnitedReq(united, nullptr, nullptr, M::nuv_fbReq(10));
    EXPECT_FALSE(united->has_kline_req());
    EXPECT_EQ(united->tradedetail_req().count(), 10);
}

TEST(QuoteBuildersTest, SendMethodsHandTheirRequestToTheRequester) {
    RecordingRequester requester;
    auto futures = M::nuv_sendQHMultiSelectedStocksReqsuperClass(&requester);
    ASSERT_EQ(requester.seen.size(), 1u);
    EXPECT_EQ(requester.seen[0], futures);
    EXPECT_EQ(futures->mainFun, 1);
    EXPECT_EQ(futures->slaveFun, 22);
    EXPECT_EQ(futures->funUrl, "quote/pb_futures_index");
    EXPECT_EQ(futures->gpbMessage->ByteSizeLong(), 0u);

    auto opt = M::nuv_rankOption(1, 2, false, 0, 20, 1);
    auto a = M::nuv_sendMultiStockRankReq({M::nuv_stockRankReq(1, "BK0001", opt)}, &requester);
    // With a null requester the request is still built and returned, but not handed on, so
    // requester.seen stays at two: the futures request and a.
    auto b = M::nuv_sendMultiStockRankReq({M::nuv_stockRankReq(1, "BK0001", opt)}, nullptr);
    EXPECT_NE(a, b);
    EXPECT_NE(a->gpbMessage, b->gpbMessage);
    EXPECT_EQ(requester.seen.size(), 2u);
    EXPECT_EQ(a->slaveFun, 25);
    EXPECT_EQ(a->funUrl, "quote/pb_stockRank");

    struct Send {
        std::shared_ptr<NUV_ProtobufHangQingReq> req;
        int slave;
        const char* url;
    };
    for (auto s : {Send{M::nuv_sendMultiStockUnitedReq({}, nullptr), 21, "quote/pb_stockUnited"},
                   Send{M::nuv_sendMultiSelectedStocksReq({}, nullptr), 22, "quote/pb_selected"},
                   Send{M::nuv_sendMultiBlockRankReq({}, nullptr), 24, "quote/pb_blockRank"},
                   Send{M::codeListRequest(3, "u1"), 23, "quote/pb_codeList"}}) {
        EXPECT_EQ(s.req->slaveFun, s.slave);
        EXPECT_EQ(s.req->funUrl, s.url);
        EXPECT_EQ(s.req->cmdVersion, 0);
        EXPECT_EQ(s.req->marketID, -1);
    }
}

APP_REGISTER_CLASS(TestLoginRes);

TEST(UnpackFactoryTest, GroupTables) {
    struct Case {
        int main, sub;
        const char* name; // nullptr: nothing
    };
    // Main functions 5 and 8 give the same class for 3, while the class for 6015 changes with the
    // main function. 1,21 has no class name because its reply is a protobuf message.
    for (auto c : {Case{5, 3, "NUV_UserLoginRes"}, Case{8, 3, "NUV_UserLoginRes"},
                   Case{3, 6015, "NUV_WarnorderCleanRes"}, Case{6, 6015, "NUV_XGSXListRes"},
                   Case{1000, 6100, "NUV_WarnOrderRes"}, Case{1, 21, nullptr}, Case{1, 2, "NUV_PaiXuRes"},
                   Case{1, 14, "NUV_FenShiZHRes"}, Case{1, 16, "NUV_SGTTrdsesRes"}, Case{2, 1, nullptr},
                   Case{4, 1, nullptr}, Case{7, 1, nullptr}, Case{8888, 1, nullptr}, Case{5, 28, nullptr}}) {
        auto n = UnpackFactory::replyClassName(int16_t(c.main), int16_t(c.sub));
        if (c.name)
            EXPECT_EQ(n, std::string(c.name)) << c.main << "," << c.sub;
        else
            EXPECT_FALSE(n.has_value()) << c.main << "," << c.sub;
    }
    // Sub function 16 serves two calls, so the path decides; without one, as in the table above,
    // the answer is NUV_SGTTrdsesRes.
    EXPECT_EQ(UnpackFactory::replyClassName(1, 16, "quote/codelist"), "NUV_CodeListRes");
    EXPECT_EQ(UnpackFactory::replyClassName(1, 16, "quote/trdses/?market=sgt"), "NUV_SGTTrdsesRes");

    // Reply objects come from the class registry, fresh for every call.
    testsupport::ScopedClasses replies;
    replies.add("NUV_UserLoginRes", [] { return TestLoginRes::create(); });
    auto r1 = UnpackFactory::baseRes(5, 3), r2 = UnpackFactory::baseRes(8, 3);
    ASSERT_TRUE(r1 && r2);
    EXPECT_NE(r1, r2);
    replies.add("NUV_FeedbackSelectRes", {});
    EXPECT_EQ(UnpackFactory::baseRes(5, 12), nullptr) << "a class not registered gives nothing";
}

TEST(UnpackFactoryTest, ProtobufReplyMessages) {
    EXPECT_EQ(UnpackFactory::gpbMessage(1, 21), "multi_stock_united_rep");
    EXPECT_EQ(UnpackFactory::gpbMessage(1, 25), "multi_stockRank_rep");
    EXPECT_FALSE(UnpackFactory::gpbMessage(1, 15).has_value());
    EXPECT_FALSE(UnpackFactory::gpbMessage(5, 21).has_value());
    for (int sub = 21; sub <= 25; ++sub) {
        auto m = UnpackFactory::newGpbMessage(1, int16_t(sub));
        ASSERT_TRUE(m) << sub;
        // name() is the message name without its package, the same form that gpbMessage returns.
        EXPECT_EQ(m->GetDescriptor()->name(), *UnpackFactory::gpbMessage(1, int16_t(sub)));
    }
    EXPECT_FALSE(UnpackFactory::newGpbMessage(1, 26));
}
