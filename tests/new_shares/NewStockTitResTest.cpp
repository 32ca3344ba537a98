// Today's new shares as the reply reads the IPO file: the station's file under each of its "code" forms, and
// hand-made bodies for what the station never sends.
#include "new_shares/NUV_newStockTitRes.h"

#include "net/NUV_BaseDataControl.h"
#include "net/ReceiverData.h"
#include "net/URLDataReceiverDelegate.h"
#include "station/quotes/SampleMarket.h"
#include "station/sites/NewShareService.h"
#include "support/StationFixture.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::shared_ptr<NUV_newStockTitArr>>;
using IpoCode = station::NewShareServiceOptions::IpoCode;

struct Receiver : URLDataReceiverDelegate {
    std::shared_ptr<NUV_newStockTitRes> reply;
    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& data) override {
        reply = data->dataAs<NUV_newStockTitRes>();
    }
};

std::shared_ptr<NUV_newStockTitRes> unpacked(const std::string& body) {
    auto reply = NUV_newStockTitRes::create();
    reply->unpackBodyWithNSData(platform::Data(body.begin(), body.end()), 0);
    return reply;
}

class NewStockTitResTest : public testsupport::StationFixture {
protected:
    void SetUp() override {
        startStations({testsupport::serving({203})});
        clock();
    }
    std::shared_ptr<NUV_newStockTitRes> fromStation(IpoCode code) {
        station::installNewShareService(at(0), std::make_shared<station::SampleMarket>(at(0).options().seed),
                                        {.ipoCode = code});
        auto receiver = std::make_shared<Receiver>();
        NUV_BaseDataControl::sendNUV_newStockTitReqSuperObject(receiver);
        EXPECT_TRUE(advanceAndWaitForReplies());
        return receiver->reply;
    }
};

} // namespace

TEST_F(NewStockTitResTest, TheStationsFileUnderEachFormOfItsCode) {
    for (IpoCode form : {IpoCode::Text, IpoCode::Number}) {
        auto reply = fromStation(form);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->code, "0");
        EXPECT_EQ(reply->message, "成功");
        ASSERT_TRUE(reply->stockArr);
        ASSERT_FALSE(reply->stockArr->empty());
        station::SampleMarket market(at(0).options().seed);
        size_t listed = 0;
        for (const auto& share : station::newShares(market)) {
            if (share.subscribeDay < 0) continue;
            ASSERT_LT(listed, reply->stockArr->size());
            const auto& row = *(*reply->stockArr)[listed++];
            EXPECT_EQ(row.zqdm, share.security->code);
            EXPECT_EQ(row.zqmc, share.security->name);
            EXPECT_EQ(row.sgdm, station::newShareSubscriptionCode(*share.security));
            for (const auto* field : {&row.fxjg, &row.fxrq, &row.fxsyl, &row.jysdm, &row.sgxe, &row.wsfxsl, &row.zfxsl,
                                      &row.zjjdrq, &row.zqgbrq})
                EXPECT_TRUE(field->has_value() && !(*field)->empty());
        }
        EXPECT_EQ(listed, reply->stockArr->size());
    }
    auto failed = fromStation(IpoCode::Failure);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->code, "1");
    EXPECT_EQ(failed->message, "新股数据维护中");
    EXPECT_FALSE(failed->stockArr);
}

TEST_F(NewStockTitResTest, HandMadeBodies) {
    struct Case {
        const char* name;
        std::string body;
        std::string code;
        std::optional<std::string> message;
        std::optional<size_t> rows;
    };
    const Case cases[] = {
        {"text 0", R"({"code":"0","message":"ok","stock":[{"zqmc":"甲"}]})", "0", "ok", 1},
        {"number 0", R"({"code":0,"stock":[{"zqmc":"甲"},{"zqmc":"乙"}]})", "0", std::nullopt, 2},
        {"no code", R"({"stock":[{"zqmc":"甲"}]})", "(null)", std::nullopt, 1},
        {"null code", R"({"code":null})", "(null)", std::nullopt, std::nullopt},
        {"failure", R"({"code":"1","message":"维护中"})", "1", "维护中", std::nullopt},
        {"empty list", R"({"code":"0","stock":[]})", "0", std::nullopt, std::nullopt},
        {"object for a list", R"({"code":"0","stock":{"zqmc":"甲"}})", "0", std::nullopt, std::nullopt},
        {"elements that are no objects", R"({"code":"0","stock":[1,"x",{"zqmc":"甲"}]})", "0", std::nullopt, 1},
        {"not JSON", "<html>busy</html>", "(null)", std::nullopt, std::nullopt},
        {"a list at the top", R"([{"code":"0"}])", "(null)", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto reply = unpacked(c.body);
        EXPECT_EQ(reply->code, c.code);
        EXPECT_EQ(reply->message, c.message);
        EXPECT_EQ(reply->stockArr ? std::optional<size_t>(reply->stockArr->size()) : std::nullopt, c.rows);
    }

    // Every field from its own key; a number is kept as its text and a null counts as missing.
    auto reply = unpacked(R"({"code":"0","stock":[{"fxjg":"12.5","fxrq":"20260302","fxsyl":"22.98","jysdm":"1",
        "sgdm":"732001","sgxe":"12000","wsfxsl":"4800","zfxsl":"12000","zjjdrq":"20260305","zqdm":"603001",
        "zqgbrq":"20260304","zqmc":"甲"},{"fxjg":9.5,"zqdm":600001,"zqmc":null}]})");
    ASSERT_TRUE(reply->stockArr && reply->stockArr->size() == 2);
    const auto& full = *(*reply->stockArr)[0];
    const std::vector<std::pair<std::optional<std::string>, std::string>> fields = {
        {full.fxjg, "12.5"},       {full.fxrq, "20260302"}, {full.fxsyl, "22.98"},     {full.jysdm, "1"},
        {full.sgdm, "732001"},     {full.sgxe, "12000"},    {full.wsfxsl, "4800"},     {full.zfxsl, "12000"},
        {full.zjjdrq, "20260305"}, {full.zqdm, "603001"},   {full.zqgbrq, "20260304"}, {full.zqmc, "甲"}};
    for (const auto& [value, expected] : fields) EXPECT_EQ(value, expected);
    const auto& odd = *(*reply->stockArr)[1];
    EXPECT_EQ(odd.fxjg, "9.5");
    EXPECT_EQ(odd.zqdm, "600001");
    EXPECT_EQ(odd.zqmc, std::nullopt);
    EXPECT_EQ(odd.fxrq, std::nullopt);
}
