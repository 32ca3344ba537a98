// The older binary quote calls through the connection manager against the development station on 127.0.0.1.
#include "net/NetRequestSupport.h"

#include "net/NUV_ConnectionManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Text.h"
#include "platform/network/URLConnection.h"
#include "quote.pb.h"
#include "quote_protocol/NFloat.h"
#include "quote_protocol/NUV_ProtobufHangQingReq.h"
#include "quote_protocol/NUV_ProtobufReqManager.h"
#include "quote_protocol/binary/NUV_BanKuaiData.h"
#include "quote_protocol/binary/NUV_BanKuaiReq.h"
#include "quote_protocol/binary/NUV_BanKuaiRes.h"
#include "quote_protocol/binary/NUV_CodeListData.h"
#include "quote_protocol/binary/NUV_CodeListReq.h"
#include "quote_protocol/binary/NUV_CodeListRes.h"
#include "quote_protocol/binary/NUV_DelCodeListData.h"
#include "quote_protocol/binary/NUV_FSData.h"
#include "quote_protocol/binary/NUV_FenShiZHReq.h"
#include "quote_protocol/binary/NUV_FenShiZHRes.h"
#include "quote_protocol/binary/NUV_KLineData.h"
#include "quote_protocol/binary/NUV_KLineReq.h"
#include "quote_protocol/binary/NUV_KLineRes.h"
#include "quote_protocol/binary/NUV_PaiXuData.h"
#include "quote_protocol/binary/NUV_PaiXuReq.h"
#include "quote_protocol/binary/NUV_PaiXuRes.h"
#include "quote_protocol/binary/NUV_ZSData.h"
#include "quote_protocol/binary/NUV_ZiXuanData.h"
#include "quote_protocol/binary/NUV_ZiXuanReq.h"
#include "quote_protocol/binary/NUV_ZiXuanRes.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "station/quotes/BinaryQuoteService.h"
#include "station/quotes/SampleMarket.h"

#include <gtest/gtest.h>

using namespace nettest;
using M = NUV_ProtobufReqManager;

namespace {

// A screen as the quote builders see it: it starts what they build with itself as delegate.
class QuoteScreen : public Receiver, public NUV_RequestWithBaseReq, public std::enable_shared_from_this<QuoteScreen> {
public:
    // The manager gets only a weak reference, so the screen must be owned by a shared_ptr before
    // its first request; otherwise weak_from_this() is empty and no callback can reach it.
    void requestWithBaseReq(const std::shared_ptr<NUV_BaseReq>& request) override {
        NUV_ConnectionManager::connection()->startRequest(request, weak_from_this());
    }
};

// Fixture that puts quote requests through the connection manager and turns the asynchronous
// callback into a return value. One screen takes the binary and the protobuf replies, so requests
// run strictly one after another: clear the events, start, wait, read event 0.
class BinaryQuoteStationTest : public StationsTest {
protected:
    // The clock is set before the stations start, and the chart tests count from this moment: the
    // newest minute is 1042 and the newest bar is dated 20260302.
    void SetUp() override {
        clock.setLocal(2026, 3, 2, 10, 42, 0); // a Monday morning: the sample market is trading
        startStations({serving({202, 204}, "行情")});
        screen = std::make_shared<QuoteScreen>();
    }

    // Sends the request and waits for its one callback.
    std::shared_ptr<ReceiverData> send(const std::shared_ptr<NUV_BaseReq>& request) {
        // An event left from an earlier call could end the wait at once and be taken for this
        // reply.
        screen->events.clear();
        screen->requestWithBaseReq(request);
        // EXPECT rather than ASSERT, because ASSERT can only leave a function that returns void.
        // The empty check below then turns a timeout into a null result.
        EXPECT_TRUE(waitFor(*screen));
        if (screen->events.empty()) return nullptr;
        EXPECT_EQ(screen->events[0].kind, "finish");
        return screen->events[0].data;
    }

    // Sends the request and gives its reply in typed form. If nothing came or the data is of
    // another type, the test is marked failed and a blank Reply is returned, so callers can read
    // fields without a null check but must still check row counts before indexing.
    template <class Reply>
    std::shared_ptr<Reply> reply(const std::shared_ptr<NUV_BaseReq>& request) {
        auto data = send(request);
        auto r = data ? data->dataAs<Reply>() : nullptr;
        EXPECT_TRUE(r) << "no " << Reply::staticClassName();
        return r ? r : Reply::create();
    }

    // The ints are narrowed to the widths of the wire fields, so they have to fit: 16 bits for
    // market, start and count, 8 bits for sort and direction.
    static std::shared_ptr<NUV_PaiXuReq> ranking(int market, int sort, int direction, int from, int count,
                                                 std::optional<std::string> sector = std::nullopt) {
        auto r = NUV_PaiXuReq::create();
        r->marketID = int16_t(market);
        r->nType = 0;
        r->bysort = uint8_t(sort);
        r->byDirect = uint8_t(direction);
        r->nFrom = int16_t(from);
        r->nCount = int16_t(count);
        r->sPszBKCode = std::move(sector);
        return r;
    }

    static std::shared_ptr<NUV_ZiXuanReq> watchList(std::string codes, std::string markets, int count) {
        // The reply parser takes its row limit from this shared setting and not from the request,
        // so both get the same number. A reply with more rows than the setting is dropped as a
        // whole. The value stays in place after the test.
        NUV_SettingManager::shareInstance()->nRequestZiXuanCount = count;
        auto r = NUV_ZiXuanReq::create();
        r->ziXuanCodes = std::move(codes);
        r->ziXuanMarkets = std::move(markets);
        r->nRequestCount = int16_t(count);
        return r;
    }

    // The protobuf answer for the same stock through the same manager.
    protobuf::stock_details_data protobufDetails(int market, const std::string& code) {
        screen->events.clear();
        // The screen goes in as a plain pointer here, so it must outlive the request; the fixture
        // holds it for the whole test.
        M::nuv_sendMultiStockUnitedReq({M::nuv_stockUnitedReq(market, code, 0, 0xffff)}, screen.get());
        EXPECT_TRUE(waitFor(*screen));
        auto united = screen->events.at(0).data->messageAs<protobuf::multi_stock_united_rep>();
        EXPECT_TRUE(united && united->reps_size() == 1);
        return united ? united->reps(0).details_data() : protobuf::stock_details_data{};
    }

    // Counterpart of ranking() for comparing the two protocols: the sort numbers are shared, and
    // descending = true matches direction 1.
    protobuf::multi_stockRank_rep protobufRanking(int market, int sort, bool descending, int from, int count) {
        screen->events.clear();
        M::nuv_sendMultiStockRankReq(
            {M::nuv_stockRankReq(market, "", M::nuv_rankOption(0, sort, descending, from, count, 0xffff))},
            screen.get());
        EXPECT_TRUE(waitFor(*screen));
        auto rep = screen->events.at(0).data->messageAs<protobuf::multi_stockRank_rep>();
        return rep ? *rep : protobuf::multi_stockRank_rep{};
    }

    platform::TestClock clock;
    std::shared_ptr<QuoteScreen> screen;
};

// Protobuf replies carry a price as a packed 32-bit word, binary replies as an NFloat. Unpacking
// the word makes the two comparable.
float wordValue(int32_t word) { return NFloat::initWithValue(word)->fValue; }

} // namespace

TEST_F(BinaryQuoteStationTest, TheSameStockHasTheSameLatestPriceInEveryForm) {
    const auto details = protobufDetails(2, "600000");
    const float last = wordValue(details.nzjcj());
    // Absent prices could all compare equal as zero, so the reference must be a real price first.
    ASSERT_GT(last, 0);

    auto watch = reply<NUV_ZiXuanRes>(watchList("600000", "2", 5));
    ASSERT_EQ(watch->arrZiXuan.size(), 1u);
    EXPECT_EQ(watch->arrZiXuan[0]->sPszName, details.stock_name());
    EXPECT_FLOAT_EQ(watch->arrZiXuan[0]->nZjcj->fValue, last);
    EXPECT_FLOAT_EQ(watch->arrZiXuan[0]->nLimUp->fValue, wordValue(details.nlimup()));

    // Asks for 2000 rows, the most the ranking parser accepts, so that the stock is found wherever
    // it stands in the order.
    auto ranked = reply<NUV_PaiXuRes>(ranking(3, 1, 0, 0, 2000));
    auto row = std::find_if(ranked->arrPaiXuan.begin(), ranked->arrPaiXuan.end(),
                            [](const auto& r) { return r->sPszCode == "600000" && r->nMarketID == 2; });
    ASSERT_NE(row, ranked->arrPaiXuan.end());
    EXPECT_FLOAT_EQ((*row)->nZjcj->fValue, last);
    EXPECT_FLOAT_EQ((*row)->nZdf->fValue, wordValue(details.nzdf()));
}

TEST_F(BinaryQuoteStationTest, RankingsAreSortedAndPagedAsTheProtobufOnes) {
    auto page = reply<NUV_PaiXuRes>(ranking(3, 8, 1, 10, 5));
    // auto makes a copy here. A reference would point into the temporary reply, which is gone at
    // the end of this statement.
    const auto expected = protobufRanking(3, 8, true, 10, 5).reps(0).rep();
    EXPECT_EQ(page->nFrom, 10);
    EXPECT_EQ(page->bysort, 8);
    EXPECT_EQ(page->byDirect, 1);
    EXPECT_EQ(page->nPXCount, 5);
    EXPECT_EQ(page->nTotalCount, expected.options().wtotalcount());
    ASSERT_EQ(page->arrPaiXuan.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(page->arrPaiXuan[size_t(i)]->sPszCode, expected.dataarr(i).stock_code());
        if (i > 0) {
            EXPECT_GE(page->arrPaiXuan[size_t(i) - 1]->nZdf->fValue, page->arrPaiXuan[size_t(i)]->nZdf->fValue);
        }
    }

    // An index's members, and a sector's.
    auto members = reply<NUV_PaiXuRes>(ranking(2, 1, 0, 0, 3, "sh#000001"));
    ASSERT_EQ(members->arrPaiXuan.size(), 3u);
    EXPECT_EQ(members->arrPaiXuan[0]->nMarketID, 2);
    // Sort 1 with direction 0 puts the codes in rising order.
    EXPECT_LT(*members->arrPaiXuan[0]->sPszCode, *members->arrPaiXuan[1]->sPszCode);
    auto banks = reply<NUV_PaiXuRes>(ranking(3, 8, 1, 0, 50, "BK0001"));
    ASSERT_FALSE(banks->arrPaiXuan.empty());
    for (const auto& r : banks->arrPaiXuan) EXPECT_EQ(r->pszBKCode, "BK0001");
}

TEST_F(BinaryQuoteStationTest, WatchListQuotesSortedAndPagedUnknownCodesLeftOut) {
    // Codes and markets are two lists matched by position. Four stocks are asked for and ten rows
    // allowed, so the limit plays no part in the count of three.
    auto watch = reply<NUV_ZiXuanRes>(watchList("600000,399001,999998,000001", "2,1,1,1", 10));
    EXPECT_EQ(watch->nZXCount, int16_t(watch->arrZiXuan.size()));
    ASSERT_EQ(watch->arrZiXuan.size(), 3u) << "the unknown code is left out";
    // No sort is set, so the rows keep the order of the request and 399001 stays second.
    EXPECT_EQ(watch->arrZiXuan[1]->sPszName, "深证成指");
    for (const auto& r : watch->arrZiXuan) EXPECT_TRUE(r->nBjg5 && r->nSsl5);

    // Of three sorted stocks, start 1 leaves the second and third, which just fills the count of
    // 2. Type 5 sorts by nZjcj, and direction 1 puts the larger value first.
    auto req = watchList("600000,399001,000001", "2,1,1", 2);
    req->tyZiXuanType = 5;
    req->tyDirection = 1;
    req->nFrom = 1;
    auto page = reply<NUV_ZiXuanRes>(req);
    EXPECT_EQ(page->nFrom, 1);
    ASSERT_EQ(page->arrZiXuan.size(), 2u);
    EXPECT_GE(page->arrZiXuan[0]->nZjcj->fValue, page->arrZiXuan[1]->nZjcj->fValue);
}

TEST_F(BinaryQuoteStationTest, SectorsWithTheirLeaders) {
    // Sort 8 with direction 1 orders the sectors by nZDF, largest first, as the loop below checks.
    auto r = NUV_BanKuaiReq::create();
    r->nType = 1;
    r->bySort = 8;
    r->byDirect = 1;
    r->nCount = 6;
    auto sectors = reply<NUV_BanKuaiRes>(r);
    ASSERT_EQ(sectors->arrBanKuai.size(), 6u);
    EXPECT_GE(sectors->nTotalCount, 6);
    for (size_t i = 0; i < sectors->arrBanKuai.size(); ++i) {
        const auto& s = *sectors->arrBanKuai[i];
        EXPECT_EQ(s.nType, 1);
        EXPECT_TRUE(s.sPszBKCode && s.sPszName && s.sLzStockCode && s.sLzStockName);
        EXPECT_GT(s.nLzStockZXJ->fValue, 0);
        if (i > 0) {
            EXPECT_GE(sectors->arrBanKuai[i - 1]->nZDF->fValue, s.nZDF->fValue);
        }
    }
}

TEST_F(BinaryQuoteStationTest, CodeListAdditionsAreTheMarket) {
    // A second market for comparison; it matches the station's data only while both are built
    // alike.
    station::SampleMarket market(1);
    auto r = NUV_CodeListReq::create();
    r->marketID = 0;
    // No date has been set yet, so the station sends its entire list, in the order codeList()
    // gives.
    auto all = reply<NUV_CodeListRes>(r);
    const auto listed = market.codeList(station::SampleMarket::kCurrentGeneration);
    ASSERT_EQ(all->arrAddCode.size(), listed.size());
    for (size_t i = 0; i < all->arrAddCode.size(); ++i) {
        EXPECT_EQ(all->arrAddCode[i]->sPszCode, listed[i]->code);
        EXPECT_EQ(all->arrAddCode[i]->nMarketID, listed[i]->marketId);
    }
    EXPECT_FALSE(all->arrDelCode.empty());
    for (const auto& d : all->arrDelCode) EXPECT_EQ(market.find(d->nMarketID, *d->sPszCode), nullptr);

    // Sending back the date of the first reply tells the station that the client is up to date, so
    // both counts come back as zero.
    r->nCodeListDate = all->nCodeListDate;
    auto current = reply<NUV_CodeListRes>(r);
    EXPECT_EQ(current->nCodeListDate, all->nCodeListDate);
    EXPECT_EQ(current->nAddCount, 0);
    EXPECT_EQ(current->nDelCount, 0);
}

TEST_F(BinaryQuoteStationTest, EveryReplyFormDecodes) {
    using station::packet::ReplyForm;
    // The reference page is fetched before the loop replaces the service.
    const auto plain = reply<NUV_PaiXuRes>(ranking(3, 8, 1, 0, 20));
    ASSERT_EQ(plain->arrPaiXuan.size(), 20u);
    auto market = std::make_shared<station::SampleMarket>(1);
    for (auto compression :
         {ReplyForm::Compression::None, ReplyForm::Compression::Zlib, ReplyForm::Compression::Gzip}) {
        for (bool encrypted : {false, true}) {
            SCOPED_TRACE(testing::Message() << int(compression) << " " << encrypted);
            // Installs the service anew for each of six pairs: three compressions, each with and
            // without encryption. The request stays the same, so the client has to learn the form
            // from the reply itself.
            station::installBinaryQuoteService(at(0), market, ReplyForm{compression, encrypted});
            auto page = reply<NUV_PaiXuRes>(ranking(3, 8, 1, 0, 20));
            ASSERT_EQ(page->arrPaiXuan.size(), 20u);
            EXPECT_EQ(page->nTotalCount, plain->nTotalCount);
            // The last of the 20 rows is compared, because a wrong length or a shifted field
            // further up would carry through to it.
            EXPECT_EQ(page->arrPaiXuan[19]->sPszCode, plain->arrPaiXuan[19]->sPszCode);
            EXPECT_EQ(page->arrPaiXuan[19]->pszBKName, plain->arrPaiXuan[19]->pszBKName);
        }
    }
}

TEST_F(BinaryQuoteStationTest, AnErrorPacketEndsAsAFinishedReplyWithoutRows) {
    // A payload too short for a ranking request: the station answers with an error packet.
    auto broken = TestReq::create(int16_t(1), int16_t(2), std::optional<std::string>("quote/paixu"));
    broken->payload = "ab";
    auto data = send(broken);
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->isFinished());
    auto ranking = data->dataAs<NUV_PaiXuRes>();
    ASSERT_TRUE(ranking);
    EXPECT_TRUE(ranking->arrPaiXuan.empty());
    EXPECT_EQ(ranking->nTotalCount, 0);
}

TEST_F(BinaryQuoteStationTest, BadRequestsAreRefused) {
    // Posts straight to the station without the connection manager, so that the HTTP status and
    // the raw reply bytes can be checked.
    auto post = [&](const std::string& path, const std::string& body) {
        platform::URLRequest r(at(0).baseURL() + path, 10);
        r.httpMethod = "POST";
        r.setHTTPBody(body);
        return platform::URLConnection::sendSynchronousRequest(r);
    };
    auto notAPacket = post("api/quote/paixu", "hello");
    ASSERT_TRUE(notAPacket.response);
    EXPECT_EQ(notAPacket.response->statusCode(), 400);

    // A known packet for another sub-function: an error packet whose message is in Chinese.
    std::string packet(44 + 6, '\0');
    // Header numbers are little-endian, low byte first: 16 is written as the bytes 10 00 in hex.
    auto put16 = [&](size_t at, int v) {
        packet[at] = char(v & 0xff);
        packet[at + 1] = char((v >> 8) & 0xff);
    };
    // The length at offset 10 leaves out the first 20 bytes: 50 - 20 = 30. Writing a single byte
    // is enough while the value stays below 256.
    packet[10] = char(packet.size() - 20);
    put16(32, 1);
    // Function 7 does not belong to this path, where the code list is function 16. The six payload
    // bytes have the size of a code-list request, so only the number is refused.
    put16(34, 7);
    put16(38, 16);
    auto answer = post("api/quote/codelist", packet);
    ASSERT_TRUE(answer.response);
    // The refusal travels inside the packet, so HTTP still reports success.
    EXPECT_EQ(answer.response->statusCode(), 200);
    const auto& bytes = answer.data;
    ASSERT_GE(bytes.size(), 50u);
    EXPECT_EQ(bytes[38], 17) << "an error body";
    std::u16string message;
    // Joins byte pairs into UTF-16 units, low byte first: 0D 4E becomes 0x4E0D, the first
    // character of the message. The i + 1 test leaves out an odd byte at the end.
    for (size_t i = 50; i + 1 < bytes.size(); i += 2) message += char16_t(bytes[i] | bytes[i + 1] << 8);
    EXPECT_EQ(platform::text::fromUtf16(message), "不支持的功能号");
}

namespace {

// A nonzero "after" is hour * 100 + minute and asks only for later points; 0 asks for the day from
// its start.
std::shared_ptr<NUV_FenShiZHReq> timeSharing(int market, std::string code, int after = 0) {
    auto r = NUV_FenShiZHReq::create();
    r->marketID = int16_t(market);
    r->sPszCode = std::move(code);
    r->nFSFreq = 1;
    r->nFSTime = after;
    return r;
}

// With date 0 the reply holds the newest count bars. A date, written as yyyymmdd, makes it start
// there, and count is then only an upper limit.
std::shared_ptr<NUV_KLineReq> kline(int market, std::string code, int type, int count, int date = 0, int time = 0) {
    auto r = NUV_KLineReq::create();
    r->marketID = int16_t(market);
    r->sPszCode = std::move(code);
    r->nKXType = int16_t(type);
    r->nKXCount = int16_t(count);
    r->nKXDate = date;
    r->nKXTime = time;
    return r;
}

} // namespace

TEST_F(BinaryQuoteStationTest, ChartCallsAgreeWithTheProtobufQuote) {
    const auto details = protobufDetails(2, "600000");
    const float last = wordValue(details.nzjcj());

    auto fs = reply<NUV_FenShiZHRes>(timeSharing(2, "600000"));
    EXPECT_EQ(fs->sPszCode, "600000");
    EXPECT_FLOAT_EQ(fs->nZjcj->fValue, last);
    EXPECT_EQ(fs->nFSDate, 20260302);
    EXPECT_EQ(fs->arrMMFAData.size(), 5u);
    ASSERT_EQ(fs->arrZSData.size(), 3u);
    EXPECT_EQ(fs->arrZSData[0]->sPszName, "上证指数");
    EXPECT_FALSE(fs->arrFBData.empty());
    // Both ends count: 72 minutes lie between the two times, which makes 73 points.
    ASSERT_EQ(fs->arrFSData.size(), 73u); // 09:30 .. 10:42
    // The points are stored as variants; std::get throws if the last one is of another kind, and
    // that fails the test too.
    auto newest = std::get<std::shared_ptr<NUV_FSData>>(fs->arrFSData.back());
    EXPECT_EQ(newest->nTime, 1042);
    EXPECT_FLOAT_EQ(newest->nZjcj->fValue, last);
    EXPECT_TRUE(fs->nZSZ && fs->nZSZ->fValue > 0);
    EXPECT_EQ(fs->nFContractMultiplierUnit, 0) << "a stock's contract block is zeros";

    auto later = reply<NUV_FenShiZHRes>(timeSharing(2, "600000", 1030));
    // 10:30 itself is left out, so 10:31 to 10:42 makes 12.
    EXPECT_EQ(later->arrFSData.size(), 12u) << "the points after 10:30";

    auto days = reply<NUV_KLineRes>(kline(2, "600000", 513, 20));
    EXPECT_EQ(days->nKXType, 513);
    EXPECT_FLOAT_EQ(days->nZjcj->fValue, last);
    ASSERT_EQ(days->arrKLineData.size(), 20u);
    // Bars run from oldest to newest. The last one is the current day's, so its close is the
    // latest price.
    auto bar = std::get<std::shared_ptr<NUV_KLineData>>(days->arrKLineData.back());
    EXPECT_EQ(bar->nDate, 20260302);
    EXPECT_FLOAT_EQ(bar->nClose->fValue, last);
    EXPECT_LT(std::get<std::shared_ptr<NUV_KLineData>>(days->arrKLineData.front())->nDate, bar->nDate);
}

TEST_F(BinaryQuoteStationTest, KLinePeriodsAndContinuations) {
    for (int type : {257, 259, 262, 268, 513, 769, 1025}) {
        SCOPED_TRACE(type);
        auto bars = reply<NUV_KLineRes>(kline(1, "399001", type, 10));
        EXPECT_EQ(bars->nKXType, type);
        EXPECT_EQ(bars->arrKLineData.size(), 10u);
    }
    auto days = reply<NUV_KLineRes>(kline(2, "600000", 513, 10));
    // The third of ten bars has seven after it, so starting at its date gives 8 bars although 10
    // are asked for.
    auto third = std::get<std::shared_ptr<NUV_KLineData>>(days->arrKLineData[2]);
    auto from = reply<NUV_KLineRes>(kline(2, "600000", 513, 10, third->nDate));
    ASSERT_EQ(from->arrKLineData.size(), 8u) << "the bars from the date asked on";
    EXPECT_EQ(std::get<std::shared_ptr<NUV_KLineData>>(from->arrKLineData[0])->nDate, third->nDate);
}

TEST_F(BinaryQuoteStationTest, IndexFuturesCarryTheContractBlock) {
    // Both chart calls must carry the contract values: the multiplier is 300 here, while for the
    // stock above it is 0.
    auto fs = reply<NUV_FenShiZHRes>(timeSharing(21, "IFL0"));
    EXPECT_EQ(fs->nFContractMultiplierUnit, 300);
    EXPECT_GT(fs->nFSurplusDays, 0);
    ASSERT_TRUE(fs->nTotalLongPosition);
    EXPECT_GT(fs->nTotalLongPosition->fValue, 0);
    auto kx = reply<NUV_KLineRes>(kline(21, "IFL0", 513, 5));
    EXPECT_EQ(kx->nFContractMultiplierUnit, 300);
}

TEST_F(BinaryQuoteStationTest, AnUnknownStockGetsAnErrorPacket) {
    // Both elements are converted to the base pointer by hand, since a braced list in a range-for
    // needs one common type.
    for (const std::shared_ptr<NUV_BaseReq>& request : {std::shared_ptr<NUV_BaseReq>(timeSharing(2, "999998")),
                                                        std::shared_ptr<NUV_BaseReq>(kline(2, "999998", 513, 5))}) {
        auto data = send(request);
        ASSERT_TRUE(data);
        EXPECT_TRUE(data->isFinished());
    }
    // Sending again through reply() also checks the type: a missing or foreign reply would fail
    // the test there instead of passing as an empty list.
    EXPECT_TRUE(reply<NUV_FenShiZHRes>(timeSharing(2, "999998"))->arrFSData.empty());
    EXPECT_TRUE(reply<NUV_KLineRes>(kline(2, "999998", 513, 5))->arrKLineData.empty());
}
