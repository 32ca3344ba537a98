// The smaller JSON quote queries: request paths, replies from hand-written bodies and through the station.
#include "net/NetRequestSupport.h"

#include "net/NUV_ConnectionManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Text.h"
#include "quote_protocol/NFloat.h"
#include "quote_protocol/binary/NUV_CXGQuerryReq.h"
#include "quote_protocol/binary/NUV_CXGQuerryRes.h"
#include "quote_protocol/binary/NUV_CXG_StockData.h"
#include "quote_protocol/binary/NUV_CodeListData.h"
#include "quote_protocol/binary/NUV_GGQQBDZQData.h"
#include "quote_protocol/binary/NUV_GGQQReq.h"
#include "quote_protocol/binary/NUV_GGQQRes.h"
#include "quote_protocol/binary/NUV_GGQQT_StockData.h"
#include "quote_protocol/binary/NUV_GGTTrdsesReq.h"
#include "quote_protocol/binary/NUV_GGTTrdsesRes.h"
#include "quote_protocol/binary/NUV_SGTTrdsesReq.h"
#include "quote_protocol/binary/NUV_SGTTrdsesRes.h"
#include "quote_protocol/binary/NUV_StockCodeCloudQuerryReq.h"
#include "quote_protocol/binary/NUV_StockCodeCloudQuerryRes.h"
#include "quote_protocol/binary/NUV_TXBJReq.h"
#include "quote_protocol/binary/NUV_TXBJRes.h"
#include "quote_protocol/binary/NUV_TXBJ_ALLDatas.h"
#include "quote_protocol/binary/NUV_TXBJ_CPData.h"
#include "quote_protocol/binary/NUV_TXBJ_StockData.h"
#include "station/HttpMessage.h"
#include "station/quotes/QuoteMessages.h"

#include <gtest/gtest.h>

using namespace nettest;

namespace {

platform::Data bodyOf(const std::string& json) { return platform::Data(json.begin(), json.end()); }

// Hands a JSON text straight to the reply's own unpacking, so these tests need no station, packet
// or connection.
template <class Reply>
std::shared_ptr<Reply> parsed(const std::string& json) {
    auto reply = Reply::create();
    reply->unpackBodyWithNSData(bodyOf(json), 0);
    return reply;
}

} // namespace

TEST(QuoteQueriesTest, RequestsAndTheirPaths) {
    auto hk = NUV_GGTTrdsesReq::create();
    EXPECT_EQ(hk->slaveFun, 15);
    EXPECT_EQ(hk->cmdVersion, 0);
    EXPECT_EQ(hk->marketID, -1);
    EXPECT_EQ(hk->funUrl, "quote/trdses");
    // Both quota requests use the path quote/trdses; in the address, only the market query tells
    // them apart.
    EXPECT_EQ(NUV_SGTTrdsesReq::create()->funUrl, "quote/trdses/?market=sgt");
    EXPECT_EQ(NUV_GGQQReq::create()->funUrl, "quote/t_list");
    EXPECT_EQ(NUV_GGQQReq::create()->slaveFun, 17);

    auto cxg = NUV_CXGQuerryReq::create("0", "20");
    EXPECT_EQ(cxg->slaveFun, 20);
    EXPECT_EQ(cxg->cmdVersion, 1);
    EXPECT_EQ(cxg->funUrl, "quote/cxg/?from=0&count=20");
    // An & or = inside a value is escaped to %26 or %3D, so the whole text stays the value of from
    // and cannot override count.
    EXPECT_EQ(NUV_CXGQuerryReq::create("0&count=999", "1")->funUrl, "quote/cxg/?from=0%26count%3D999&count=1");

    // The T-quote's pieces stay one query item each; "=" is kept for name=value pieces.
    auto t = NUV_TXBJReq::create("market=2", "code=510050", "expire=2603");
    EXPECT_EQ(t->slaveFun, 18);
    EXPECT_EQ(t->funUrl, "quote/t_details/?market=2&code=510050&expire=2603");
    // A raw & would start a new item and a raw # would end the query, so both are escaped. The
    // Chinese character goes out as its three UTF-8 bytes, E4 BA 94.
    EXPECT_EQ(NUV_TXBJReq::create("2&x=1", "a b#c", "五?")->funUrl, "quote/t_details/?2%26x=1&a%20b%23c&%E4%BA%94%3F");

    auto cloud = NUV_StockCodeCloudQuerryReq::create("60&0 #中");
    EXPECT_EQ(cloud->slaveFun, 19);
    EXPECT_EQ(cloud->funUrl, "quote/cloud_dm/?60%260%20%23%E4%B8%AD");
    // The typed text goes into the address; stockCode stays unset.
    EXPECT_EQ(cloud->stockCode, std::nullopt);
}

TEST(QuoteQueriesTest, QuotaFromANumberOrAText) {
    // Amounts arrive as packed NFloat words: 987 above the low four bits, two decimals in bits 2
    // and 3 and unit 0, in all 15800.
    const int32_t word = 987 * 16 + 2 * 4; // 9.87
    // The word may come as a JSON number or as a quoted text, and both must give the same amount.
    for (const std::string& amount : {std::to_string(word), "\"" + std::to_string(word) + "\""}) {
        auto quota =
            parsed<NUV_GGTTrdsesRes>(R"({"amountFlag":"HGT","initAmount":)" + amount + R"(,"lastAmount":)" + amount +
                                     R"(,"mkStatus":"0001","updateDate":"2026-03-02","updateTime":"10:42:00"})");
        EXPECT_FLOAT_EQ(quota->lastAmount->fValue, 9.87f);
        EXPECT_EQ(quota->lastAmount->nDigit, 2);
        EXPECT_FLOAT_EQ(quota->beginAmount->fValue, 9.87f);
        EXPECT_EQ(quota->mkStatus->asString(), "0001");
        EXPECT_EQ(quota->updateTime->asString(), "10:42:00");
    }
    // A body that cannot be used still gives a reply object. Its texts stay unset, but lastAmount
    // exists as a zero NFloat and can be read.
    auto none = parsed<NUV_SGTTrdsesRes>("not json");
    EXPECT_EQ(none->amountFlag, std::nullopt);
    EXPECT_FLOAT_EQ(none->lastAmount->fValue, 0);
    EXPECT_EQ(parsed<NUV_SGTTrdsesRes>("[1,2]")->mkStatus, std::nullopt);
}

TEST(QuoteQueriesTest, OptionUnderlyingsAndTQuotes) {
    // The text after the first entry is skipped and does not spoil the rest of the list. Values
    // keep their JSON kind, so 1.5 stays a number beside prices that are texts.
    auto list = parsed<NUV_GGQQRes>(R"([{"change_percent":1.5,"change_value":"0.04","cur_price":"2.71",
        "date_list":[{"ExpireDate":"202603","SurplusDays":"23"},{"ExpireDate":"202604","SurplusDays":"51"}],
        "stock_code":"510050","stock_market":"2","stock_name":"50ETF"}, "text"])");
    ASSERT_EQ(list->nGGQQT_StockArr.size(), 1u);
    const auto& u = *list->nGGQQT_StockArr[0];
    EXPECT_TRUE(u.nChangePercent->isReal()) << "a number stays a number";
    EXPECT_EQ(u.nCurPrice->asString(), "2.71");
    ASSERT_EQ(u.nDateList.size(), 2u);
    EXPECT_EQ(u.nDateList[1]->nSurplusDays->asString(), "51");
    EXPECT_EQ(u.nStockName->asString(), "50ETF");
    EXPECT_TRUE(parsed<NUV_GGQQRes>(R"({"stock_code":"510050"})")->nGGQQT_StockArr.empty());

    // nGGQQT_Arr mixes two row types: this entry with stock fields becomes a NUV_TXBJ_StockData,
    // while the expiry entries below become NUV_TXBJ_ALLDatas. Code that reads the array has to
    // check the type of an element before using it.
    auto one = parsed<NUV_TXBJRes>(R"([{"stock_code":"510050","cur_price":"2.71"}])");
    ASSERT_EQ(one->nGGQQT_Arr.size(), 1u);
    EXPECT_TRUE(one->nGGQQT_Arr[0]->isKindOfClassNamed("NUV_TXBJ_StockData"));

    // Null means something different at each level: a null entry or option row is dropped, a null
    // price becomes an unset value, and a null optionData leaves an expiry without rows.
    auto expiries = parsed<NUV_TXBJRes>(R"([null,
        {"ExpireDate":"202603","optionData":[{"ExercisePrice":"2.70","C_cur_price":"0.05","P_cur_price":null}, null]},
        {"ExpireDate":"202604","optionData":null}])");
    ASSERT_EQ(expiries->nGGQQT_Arr.size(), 2u);
    auto first = std::dynamic_pointer_cast<NUV_TXBJ_ALLDatas>(expiries->nGGQQT_Arr[0]);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->nExpireDate->asString(), "202603");
    ASSERT_EQ(first->nOptionDataArr.size(), 1u);
    EXPECT_EQ(first->nOptionDataArr[0]->nExercisePrice->asString(), "2.70");
    EXPECT_EQ(first->nOptionDataArr[0]->nC_cur_price->asString(), "0.05");
    EXPECT_EQ(first->nOptionDataArr[0]->nP_cur_price, std::nullopt);
    auto second = std::dynamic_pointer_cast<NUV_TXBJ_ALLDatas>(expiries->nGGQQT_Arr[1]);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->nOptionDataArr.empty());
    EXPECT_TRUE(parsed<NUV_TXBJRes>(R"({"a":1})")->nGGQQT_Arr.empty());
}

TEST(QuoteQueriesTest, SubNewShares) {
    auto page = parsed<NUV_CXGQuerryRes>(R"({"total_stocks":"12","cxg_list":[{"id":"7","date":"2026-02-01",
        "stock_code":"603001","stock_market":2,"stock_name":"新股","price":"12.30","first_day_change_percent":"44.00",
        "to_this_day_change_percent":"120.5"}]})");
    EXPECT_EQ(page->total_stocks->asString(), "12");
    ASSERT_EQ(page->codeListArr.size(), 1u);
    const auto& s = *page->codeListArr[0];
    EXPECT_EQ(s.detailID->asString(), "7");
    EXPECT_EQ(s.stock_market->asInteger(), 2);
    EXPECT_EQ(s.price->asString(), "12.30");
    EXPECT_FALSE(s.isExpand);
    // The count is read on its own, so a reply without cxg_list keeps it and just has no rows.
    auto withoutList = parsed<NUV_CXGQuerryRes>(R"({"total_stocks":5})");
    EXPECT_EQ(withoutList->total_stocks->asInteger(), 5);
    EXPECT_TRUE(withoutList->codeListArr.empty());
}

TEST(QuoteQueriesTest, CloudQueryRows) {
    // Type and market become plain integers whether they come as a number or as a text such as
    // "16". The second row has no stock_mark, which leaves sPszMark unset.
    auto rows = parsed<NUV_StockCodeCloudQuerryRes>(R"([
        {"stock_type":1,"stock_market":2,"stock_code":"600000","stock_mark":"HGT","stock_name":"浦发银行","stock_pinyin":"PFYH"},
        {"stock_type":"16","stock_market":"1","stock_code":"399001","stock_name":"深证成指","stock_pinyin":"SZCZ"}])");
    ASSERT_EQ(rows->codeListArr.size(), 2u);
    EXPECT_EQ(rows->codeListArr[0]->sPszCode, "600000");
    EXPECT_EQ(rows->codeListArr[0]->sPszMark, "HGT");
    EXPECT_EQ(rows->codeListArr[1]->nCodeType, 16);
    EXPECT_EQ(rows->codeListArr[1]->nMarketID, 1);
    EXPECT_EQ(rows->codeListArr[1]->sPszMark, std::nullopt);
    // Three shapes give no rows: an empty list, a dictionary in place of the list, and a list
    // whose entry is not a dictionary.
    EXPECT_TRUE(parsed<NUV_StockCodeCloudQuerryRes>("[]")->codeListArr.empty());
    EXPECT_TRUE(parsed<NUV_StockCodeCloudQuerryRes>(R"({"stock_code":"600000"})")->codeListArr.empty());
    EXPECT_TRUE(parsed<NUV_StockCodeCloudQuerryRes>("[\"600000\"]")->codeListArr.empty());
}

namespace {

// Sends the requests through NUV_ConnectionManager to test stations. The clock is set before the
// stations start. One receiver serves all calls of a test, so requests go one at a time: send
// waits for the answer before it returns, and reply adds the cast to the expected class.
class QuoteQueriesStationTest : public StationsTest {
protected:
    void SetUp() override {
        clock.setLocal(2026, 3, 2, 10, 42, 0);
        startStations({serving({202, 204}, "行情")});
        receiver = std::make_shared<Receiver>();
    }
    std::shared_ptr<ReceiverData> send(const std::shared_ptr<NUV_BaseReq>& request) {
        // Events of the previous request are removed, so that events[0] below belongs to this one.
        receiver->events.clear();
        NUV_ConnectionManager::connection()->startRequest(request, receiver);
        EXPECT_TRUE(waitFor(*receiver));
        if (receiver->events.empty()) return nullptr;
        EXPECT_EQ(receiver->events[0].kind, "finish");
        return receiver->events[0].data;
    }
    template <class Reply>
    std::shared_ptr<Reply> reply(const std::shared_ptr<NUV_BaseReq>& request) {
        auto data = send(request);
        auto r = data ? data->dataAs<Reply>() : nullptr;
        EXPECT_TRUE(r);
        // On a failure an empty reply goes back: the test is already marked as failed, and its
        // next member access does not hit a null pointer.
        return r ? r : Reply::create();
    }
    platform::TestClock clock;
    std::shared_ptr<Receiver> receiver;
};

} // namespace

TEST_F(QuoteQueriesStationTest, ConnectQuotasFallThroughTheDay) {
    auto hk = reply<NUV_GGTTrdsesRes>(NUV_GGTTrdsesReq::create());
    // The request carries a packet without payload: 20 bytes of outer head and 24 of body head.
    EXPECT_EQ(at(0).capturedRequests("/api/quote/trdses").at(0).body.size(), 44u);
    // fValue has the unit applied, so a quota of 420亿 reads as 420 * 1e8 and not as 420.
    EXPECT_FLOAT_EQ(hk->beginAmount->fValue, 420.0f * 1e8f);
    EXPECT_LT(hk->lastAmount->fValue, hk->beginAmount->fValue);
    EXPECT_GT(hk->lastAmount->fValue, 0);
    EXPECT_EQ(hk->mkStatus->asString().back(), '1');
    EXPECT_EQ(hk->updateDate->asString(), "2026-03-02");
    auto sz = reply<NUV_SGTTrdsesRes>(NUV_SGTTrdsesReq::create());
    EXPECT_EQ(sz->amountFlag->asString(), "SGT");
    auto quotas = at(0).capturedRequests("/api/quote/trdses");
    // Both requests are captured under the same path in the order they were sent, so index 1 is
    // the one with market=sgt.
    ASSERT_EQ(quotas.size(), 2u);
    EXPECT_EQ(quotas[1].query, "market=sgt");
    EXPECT_EQ(quotas[1].body.size(), 44u) << "the heads of an empty packet";
    // The same request is sent again at a later hour, when less of the quota must be left.
    clock.setLocal(2026, 3, 2, 14, 0, 0);
    auto later = reply<NUV_GGTTrdsesRes>(NUV_GGTTrdsesReq::create());
    EXPECT_LT(later->lastAmount->fValue, hk->lastAmount->fValue);
}

TEST_F(QuoteQueriesStationTest, OptionsAndSubNewShares) {
    auto list = reply<NUV_GGQQRes>(NUV_GGQQReq::create());
    ASSERT_EQ(list->nGGQQT_StockArr.size(), 2u);
    const auto& first = *list->nGGQQT_StockArr[0];
    EXPECT_EQ(first.nStockCode->asString(), "510050");
    ASSERT_EQ(first.nDateList.size(), 4u);
    const std::string month = first.nDateList[0]->nExpireDate->asString();

    auto t = reply<NUV_TXBJRes>(NUV_TXBJReq::create("market=2", "code=510050", "expire=" + month));
    // The underlying comes first and the requested expiry after it. The underlying's price must
    // equal the one in the list, which was asked at the same clock setting.
    ASSERT_EQ(t->nGGQQT_Arr.size(), 2u);
    auto underlying = std::dynamic_pointer_cast<NUV_TXBJ_StockData>(t->nGGQQT_Arr[0]);
    ASSERT_TRUE(underlying);
    EXPECT_EQ(underlying->nCurPrice->asString(), first.nCurPrice->asString());
    auto expiry = std::dynamic_pointer_cast<NUV_TXBJ_ALLDatas>(t->nGGQQT_Arr[1]);
    ASSERT_TRUE(expiry);
    EXPECT_EQ(expiry->nExpireDate->asString(), month);
    ASSERT_EQ(expiry->nOptionDataArr.size(), 7u);
    EXPECT_EQ(expiry->nOptionDataArr[0]->nP_cur_price, std::nullopt) << "JSON null where the row has no put";
    EXPECT_TRUE(expiry->nOptionDataArr[3]->nP_cur_price.has_value());
    EXPECT_TRUE(reply<NUV_TXBJRes>(NUV_TXBJReq::create("market=2", "code=600000", ""))->nGGQQT_Arr.empty())
        << "no options on that stock: only a null underlying";

    // The first argument is an offset into 12 shares: 2 with a count of 5 fills a page, while 10
    // leaves just two. total_stocks gives all 12, not the size of the page.
    auto page = reply<NUV_CXGQuerryRes>(NUV_CXGQuerryReq::create("2", "5"));
    EXPECT_EQ(at(0).capturedRequests("/api/quote/cxg").at(0).body.size(), 44u);
    EXPECT_EQ(page->total_stocks->asString(), "12");
    ASSERT_EQ(page->codeListArr.size(), 5u);
    // Dates written year first sort correctly as texts, so this checks that none lies more than a
    // year before the clock's 2026-03-02.
    for (const auto& s : page->codeListArr) EXPECT_GE(s->date->asString(), "2025-03-02");
    auto tail = reply<NUV_CXGQuerryRes>(NUV_CXGQuerryReq::create("10", "5"));
    EXPECT_EQ(tail->codeListArr.size(), 2u);
}

TEST_F(QuoteQueriesStationTest, CloudQueryTextsReachTheStationUnchanged) {
    auto byCode = reply<NUV_StockCodeCloudQuerryRes>(NUV_StockCodeCloudQuerryReq::create("60"));
    ASSERT_FALSE(byCode->codeListArr.empty());
    for (const auto& r : byCode->codeListArr) EXPECT_EQ(r->sPszCode->rfind("60", 0), 0u);
    auto byPinyin = reply<NUV_StockCodeCloudQuerryRes>(NUV_StockCodeCloudQuerryReq::create("SZCZ"));
    ASSERT_FALSE(byPinyin->codeListArr.empty());
    EXPECT_EQ(byPinyin->codeListArr[0]->sPszName, "深证成指");

    const std::string typed = "6&0 #中";
    auto none = reply<NUV_StockCodeCloudQuerryRes>(NUV_StockCodeCloudQuerryReq::create(typed));
    EXPECT_TRUE(none->codeListArr.empty());
    auto seen = at(0).capturedRequests("/api/quote/cloud_dm");
    // The typed text was the third call, so it is at index 2. Its query is compared after
    // decoding, which shows that the &, space, # and Chinese character arrive as typed.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(station::percentDecode(seen[2].query), typed);
    EXPECT_EQ(seen[2].path, "/api/quote/cloud_dm/");

    // From here on the station answers with a dictionary where the reply expects a list. The text
    // 60, which found rows above, must now finish normally with none.
    at(0).route("POST", "/api/quote/cloud_dm", [](const station::HttpRequest&) {
        return station::HttpResponse::json(platform::Value::dictionary({{"stock_code", "600000"}}));
    });
    auto object = send(NUV_StockCodeCloudQuerryReq::create("60"));
    ASSERT_TRUE(object);
    auto rows = object->dataAs<NUV_StockCodeCloudQuerryRes>();
    ASSERT_TRUE(rows);
    EXPECT_TRUE(rows->codeListArr.empty());
}
