#include "stock_detail/DetailScreenFixture.h"

#include "charts/NUV_BuySellFiveRangeView.h"
#include "charts/NUV_FSView.h"
#include "charts/NUV_FenBiView.h"
#include "charts/NUV_KLineView.h"
#include "foundation/NUV_LocalizedText.h"
#include "foundation/NUV_PublicMethod.h"
#include "me/history/NUV_HistoryStockDataStroe.h"
#include "net/NUV_SelectAllZiXuanRes.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/ScrollView.h"
#include "quote_protocol/NFloat.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "station/Stalls.h"
#include "stock_detail/NUV_StockInformationView.h"
#include "stock_detail/StockTitleView.h"
#include "support/RealTimeWait.h"
#include "watchlist/store/NUV_ZiXuanDataStroe.h"
#include "widgets/NUV_ProgressView.h"
#include "widgets/NUV_SegmentedControlView.h"

namespace detailtest {
namespace {

namespace ui = platform::ui;

class DetailScreenReplies : public DetailScreenFixture {
protected:
    // A detail screen on show for a stock the station does not list, so only hand-made replies reach it.
    std::shared_ptr<Detail> openBare(const std::string& code, int market) {
        list = ListScreen::create();
        show<NUV_BaseNavigationController>(list);
        auto detail = Detail::create();
        navigation->pushViewController(detail, false);
        detail->setCode(code, market);
        EXPECT_TRUE(advanceAndWaitForReplies());
        return detail;
    }
    static Reply made(const std::string& code, int market, int codeType, const std::string& name = "样本") {
        Reply r;
        auto& d = *r.mutable_details_data();
        d.set_stock_code(code);
        d.set_marketid(market);
        d.set_wtype(codeType);
        d.set_stock_name(name);
        d.set_nzrsp(NFloat::dataWith(10.0, 0, 2));
        for (int i = 0; i < 3; ++i) r.mutable_timedivision_data()->add_data_arr()->set_ntime(930 + i);
        return r;
    }
    // The title's parts by their tags, laid out as the next pass would.
    static std::shared_ptr<platform::ui::View> laidOutTitle(Detail& detail) {
        auto title = detail.navigationItem()->titleView();
        if (title) title->layoutIfNeeded();
        return title;
    }
    static std::shared_ptr<ui::Label> label(Detail& detail, int64_t tag) {
        auto title = laidOutTitle(detail);
        return title ? std::dynamic_pointer_cast<ui::Label>(title->viewWithTag(tag)) : nullptr;
    }
    static std::shared_ptr<ui::ImageView> markImage(Detail& detail) {
        auto title = laidOutTitle(detail);
        return title ? std::dynamic_pointer_cast<ui::ImageView>(title->viewWithTag(StockTitleView::kMarkImageTag))
                     : nullptr;
    }
    static std::string shownText(const ui::Label& l) { return l.attributedText().string(); }
};

// Each refresh asks only for the points after the newest one held, and the time-sharing line extends.
TEST_F(DetailScreenReplies, RefreshesMergeTheTimeSharingLine) {
    auto detail = open(record("600000", 2, 1));
    const int first = detail->lastStockRes->timedivision_data().data_arr_size();
    ASSERT_GT(first, 0);
    const int64_t held = detail->reqTime;
    EXPECT_EQ(held, detail->lastStockRes->timedivision_data().data_arr(first - 1).ntime());
    clock().advance(5 * 60);
    clearCaptured();
    detail->autoRefresh();
    ASSERT_TRUE(advanceAndWaitForReplies());
    ASSERT_EQ(unitedRequests().size(), 1u);
    EXPECT_EQ(unitedRequests()[0].timedivision_req().dwfstime(), held);
    const int later = detail->lastStockRes->timedivision_data().data_arr_size();
    EXPECT_GT(later, first);
    EXPECT_GT(detail->reqTime, held);
    EXPECT_EQ(detail->fsKLineDic["fs"]->timedivision_data().data_arr_size(), later);
    EXPECT_EQ(detail->FSView_->basefsData(), detail->lastStockRes);
}

// The day bars extend the same way and the chart gets the merged bars.
TEST_F(DetailScreenReplies, RefreshesMergeTheBars) {
    auto detail = open(record("600000", 2, 1));
    detail->fsKLineSegment_->setSegmentControlSelectIndex(1);
    ASSERT_TRUE(advanceAndWaitForReplies());
    const int bars = detail->lastStockRes->kline_data().kline_data_arr_size();
    ASSERT_GT(bars, 1);
    const auto newest = detail->lastStockRes->kline_data().kline_data_arr(bars - 1);
    EXPECT_EQ(detail->reqDate, newest.ndate());
    detail->handMovementRefresh();
    ASSERT_TRUE(advanceAndWaitForReplies());
    // The newest bar is asked again and replaced, not doubled.
    EXPECT_EQ(detail->lastStockRes->kline_data().kline_data_arr_size(), bars);
    ASSERT_TRUE(detail->KLineView_->klineRep());
    EXPECT_EQ(detail->KLineView_->klineRep()->kline_data_arr_size(), bars);
}

// An empty combined reply changes nothing and ends the pull-down; an empty ranking reply does not end it.
TEST_F(DetailScreenReplies, EmptyReplies) {
    auto detail = open(record("600000", 2, 1));
    const Reply held = *detail->lastStockRes;
    auto header = ui::RefreshHeader::of(*detail->backScrollView_);
    ASSERT_TRUE(header);
    header->beginRefreshing();
    detail->URLDataReceiverDidFinish(delivered(std::make_shared<protobuf::multi_stockRank_rep>()));
    EXPECT_TRUE(header->isRefreshing());
    detail->URLDataReceiverDidFinish(delivered(std::make_shared<protobuf::multi_stock_united_rep>()));
    EXPECT_FALSE(header->isRefreshing());
    EXPECT_EQ(detail->lastStockRes->SerializeAsString(), held.SerializeAsString());
}

// A late reply of another K-line type is dropped: the held reply and the chart stay.
TEST_F(DetailScreenReplies, ALateReplyOfAnotherPeriodIsDropped) {
    auto detail = open(record("600000", 2, 1));
    auto week = fetch(2, "600000", 769, 20);
    detail->fsKLineSegment_->setSegmentControlSelectIndex(1);
    ASSERT_TRUE(advanceAndWaitForReplies());
    const std::string held = detail->lastStockRes->SerializeAsString();
    deliver(*detail, *week);
    EXPECT_EQ(detail->lastStockRes->SerializeAsString(), held);
    EXPECT_EQ(detail->lastStockRes->kline_data().wkxtype(), 513);
}

// A K-line reply of one bar before the screen was shown is not drawn; two bars are.
TEST_F(DetailScreenReplies, KLineRepliesBeforeTheScreenShows) {
    auto detail = Detail::create();
    detail->setCode("600000", 2);
    detail->view();
    ASSERT_TRUE(detail->KLineView_);
    Reply one = made("600000", 2, 1);
    one.clear_timedivision_data();
    one.mutable_kline_data()->set_wkxtype(513);
    one.mutable_kline_data()->add_kline_data_arr()->set_ndate(20260302);
    deliver(*detail, one);
    EXPECT_FALSE(detail->KLineView_->klineRep());
    one.mutable_kline_data()->add_kline_data_arr()->set_ndate(20260303);
    deliver(*detail, one);
    ASSERT_TRUE(detail->KLineView_->klineRep());
    EXPECT_EQ(detail->KLineView_->klineRep()->kline_data_arr_size(), 2);
}

// Every accepted reply records the stock in the viewed-stock history.
TEST_F(DetailScreenReplies, AcceptedRepliesRecordTheStock) {
    open(record("600000", 2, 1));
    EXPECT_TRUE(NUV_HistoryStockDataStroe::isHistoryStock(std::string("600000"), 2));
    NUV_HistoryStockDataStroe::cleanHistoryStock();
    auto detail = std::dynamic_pointer_cast<Detail>(navigation->topViewController());
    detail->handMovementRefresh();
    ASSERT_TRUE(advanceAndWaitForReplies());
    EXPECT_TRUE(NUV_HistoryStockDataStroe::isHistoryStock(std::string("600000"), 2));
}

// The five-level panel shows the reply's levels under their titles; a reply without levels gives five rows of
// zero values.
TEST_F(DetailScreenReplies, FiveLevels) {
    auto detail = openBare("SAMPLE1", 2);
    Reply r = made("SAMPLE1", 2, 1);
    for (int i = 1; i <= 5; ++i) {
        auto* level = r.mutable_details_data()->mutable_tradeclassify_data_arr()->add_tradeclassify_data();
        level->set_nbjg(NFloat::dataWith(10.0 - i * 0.01, 0, 2));
        level->set_nbsl(NFloat::dataWith(100 * i, 0, 0));
        level->set_nsjg(NFloat::dataWith(10.0 + i * 0.01, 0, 2));
        level->set_nssl(NFloat::dataWith(200 * i, 0, 0));
    }
    deliver(*detail, r);
    const auto& five = *detail->buySellFiveView_;
    ASSERT_EQ(five.buyTitleArray.size(), 5u);
    EXPECT_EQ(five.buyTitleArray[0], NUV_LocalizedText("HQ_MMWD_Buy") + "1");
    EXPECT_EQ(five.sellTitleArray[4], NUV_LocalizedText("HQ_MMWD_Sell") + "5");
    EXPECT_EQ(five.buyPriceArray[0], "9.99");
    EXPECT_EQ(five.sellPriceArray[1], "10.02");
    EXPECT_EQ(five.sellCountArray[2], "600");
    EXPECT_EQ(detail->fenBiView_->basefsData, detail->lastStockRes);

    r.mutable_details_data()->clear_tradeclassify_data_arr();
    deliver(*detail, r);
    ASSERT_EQ(five.buyTitleArray.size(), 5u);
    const std::string zero = NFloat::initWithValue(0)->toString();
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(five.buyPriceArray[i], zero);
        EXPECT_EQ(five.sellCountArray[i], zero);
    }
}

// The title reads "name(code)" as the list hands the stock over and "name (code)" once a reply arrived; an
// ordinary share has no subtitle and its title sits at y 10.
TEST_F(DetailScreenReplies, TitleOfAnOrdinaryShare) {
    list = ListScreen::create();
    show<NUV_BaseNavigationController>(list);
    auto detail = Detail::create();
    navigation->pushViewController(detail, false);
    detail->setReqStockData(record("600000", 2, 1, "浦发银行"));
    auto title = label(*detail, StockTitleView::kTitleLabelTag);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "浦发银行(600000)");
    EXPECT_EQ(title->frame().origin.y, 10);
    EXPECT_EQ(title->frame().size.width, 128);
    EXPECT_FALSE(label(*detail, StockTitleView::kSubtitleLabelTag));
    ASSERT_TRUE(advanceAndWaitForReplies());
    const std::string name = detail->lastStockRes->details_data().stock_name();
    EXPECT_EQ(shownText(*title), name + " (600000)");
}

// A name with its code wider than the title shrinks, both parts alike, until the whole of it fits the title.
TEST_F(DetailScreenReplies, ALongTitleShrinksToFitWithItsCode) {
    auto detail = openBare("SAMPLE1", 2);
    deliver(*detail, made("SAMPLE1", 2, 1, "万科能源发展控股集团"));
    auto title = label(*detail, StockTitleView::kTitleLabelTag);
    ASSERT_TRUE(title);
    EXPECT_EQ(shownText(*title), "万科能源发展控股集团 (SAMPLE1)");
    EXPECT_LE(title->sizeThatFits({}).width, title->frame().size.width);
}

// A connect stock's subtitle: the state and "MM-dd HH:mm" of the quote time; seven digits get a leading zero; 0
// leaves the subtitle as it is.
TEST_F(DetailScreenReplies, ConnectStockSubtitle) {
    auto detail = openBare("SAMPLE2", 2);
    Reply r = made("SAMPLE2", 2, 517);
    r.mutable_details_data()->set_wstockstatus(3);
    deliver(*detail, r); // the first reply names the kind: a Shanghai connect stock
    auto subtitle = label(*detail, StockTitleView::kSubtitleLabelTag);
    ASSERT_TRUE(subtitle);
    auto title = label(*detail, StockTitleView::kTitleLabelTag);
    EXPECT_EQ(title->frame().origin.y, 5);
    const std::string trading = NUV_LocalizedText("HQ_Status_trading");
    struct Case {
        int time;
        std::string subtitle;
    } const cases[] = {
        {12151430, trading + "  12-15 14:30"}, {1151430, trading + "  01-15 14:30"}, {0, trading + "  01-15 14:30"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        r.mutable_details_data()->set_nrqsj(c.time);
        deliver(*detail, r);
        laidOutTitle(*detail);
        EXPECT_EQ(subtitle->text(), c.subtitle);
        EXPECT_DOUBLE_EQ(subtitle->center().x, title->center().x);
    }
}

// A Hong Kong stock (code type 5) in state 2 shows the closing auction after 15:00 and the auction before.
TEST_F(DetailScreenReplies, HongKongClosingAuction) {
    auto detail = openBare("00700", 2);
    Reply r = made("00700", 2, 5);
    r.mutable_details_data()->set_wstockstatus(2);
    r.mutable_details_data()->set_nrqsj(3021502);
    deliver(*detail, r);
    EXPECT_TRUE(detail->bIndexType_GG_);
    auto subtitle = label(*detail, StockTitleView::kSubtitleLabelTag);
    ASSERT_TRUE(subtitle);
    EXPECT_EQ(subtitle->text(), NUV_LocalizedText("HQ_Status_close_aution") + "  03-02 15:02");
    r.mutable_details_data()->set_nrqsj(3021459);
    deliver(*detail, r);
    EXPECT_EQ(subtitle->text(), NUV_PublicMethod::getStockStatusStringWithCode(2, false) + "  03-02 14:59");
}

// The expanded height of the quote panel by the stock's kind, for the screen the reply arrives on.
TEST_F(DetailScreenReplies, ExpandedPanelHeightByKind) {
    struct Case {
        const char* name;
        int codeType;
        bool auction, gzfc;
        double height;
    } const cases[] = {
        {"share", 1, false, false, 266}, {"index", 16, false, false, 162}, {"connect", 517, false, false, 180},
        {"fund", 4, false, false, 180},  {"LOF", 1028, false, false, 180}, {"auction", 529, true, false, 210},
        {"bond", 32, false, false, 187}, {"repo", 1, false, true, 210},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto detail = openBare("SAMPLE4", 2);
        Reply r = made("SAMPLE4", 2, c.codeType);
        if (c.auction) r.mutable_details_data()->mutable_hcd()->set_cas_refprice(1000);
        if (c.gzfc) r.mutable_details_data()->mutable_gz_types()->set_gzfc_type(1);
        // The first reply names the kind; the rules read the kind the screen held before the reply.
        deliver(*detail, r);
        deliver(*detail, r);
        EXPECT_DOUBLE_EQ(detail->expandInfoHeight_, c.height);
        EXPECT_DOUBLE_EQ(detail->stockInformationView_->expandHeight(), c.height);
    }
}

// Hong Kong stocks: code type 5 is what the screen knows (a connect-style title with its subtitle and the
// closing-auction text); 257, what the station's rankings use, is an ordinary share to the screen.
TEST_F(DetailScreenReplies, HongKongCodeTypes) {
    struct Case {
        int codeType;
        bool hongKong, subtitle;
        double height;
    } const cases[] = {{5, true, true, 180}, {257, false, false, 266}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codeType);
        auto detail = openBare("00700", 2);
        Reply r = made("00700", 2, c.codeType);
        deliver(*detail, r);
        deliver(*detail, r);
        EXPECT_EQ(detail->bIndexType_GG_, c.hongKong);
        EXPECT_EQ(bool(label(*detail, StockTitleView::kSubtitleLabelTag)), c.subtitle);
        EXPECT_DOUBLE_EQ(detail->expandInfoHeight_, c.height);
    }
}

// The marks show their images beside the title; an empty mark hides the image.
TEST_F(DetailScreenReplies, MarkImages) {
    auto detail = openBare("SAMPLE3", 2);
    Reply r = made("SAMPLE3", 2, 1);
    r.mutable_details_data()->set_nrqsj(3021000);
    struct Case {
        const char* mark;
        const char* image;
    } const cases[] = {{"HGT", "HQ_Market_HGT"}, {"SGT", "HQ_Market_SGT"}, {"R", "HQ_Market_R"}, {"", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark);
        r.mutable_details_data()->set_pszmark(c.mark);
        deliver(*detail, r);
        auto image = markImage(*detail);
        ASSERT_TRUE(image);
        if (c.image) {
            EXPECT_FALSE(image->hidden());
            EXPECT_EQ(image->image(), platform::Image::named(c.image));
            EXPECT_EQ(image->frame().size, platform::Size(15, 10));
        } else {
            EXPECT_EQ(image->frame().size.width, 0);
        }
    }
}

// With margin switching supported an ordinary share turns out a margin target on its first reply, and the
// toolbar is rebuilt once for it.
TEST_F(DetailScreenReplies, MarginTargetRebuildsTheToolbarOnce) {
    NUV_SettingManager::shareInstance()->bSupportSwitchRZRQ = true;
    auto detail = open(record("600000", 2, 1));
    EXPECT_TRUE(detail->bTypeRZRQ_);
    detail->handMovementRefresh();
    ASSERT_TRUE(advanceAndWaitForReplies());
    EXPECT_TRUE(detail->bHasRZRQBtn);
}

// The cloud's whole list replaces the local watch-list; a refusal shows its message and keeps the list, and so
// does an answer without a list.
TEST_F(DetailScreenReplies, TheCloudListReplacesTheLocalOne) {
    auto detail = open(record("600000", 2, 1));
    NUV_ZiXuanDataStroe::addZiXuan("000001", 1);
    auto refused = NUV_SelectAllZiXuanRes::create();
    refused->errCode = "1";
    refused->errMsg = "未登录";
    auto data = ReceiverData::create();
    data->data = refused;
    const size_t windowViews = window->subviews().size();
    detail->URLDataReceiverDidFinish(data);
    EXPECT_EQ(NUV_ZiXuanDataStroe::getZiXuanMarketIdCodeString(false), "1:000001");
    EXPECT_EQ(window->subviews().size(), windowViews + 1) << "the message";

    // An accepted answer without its list says nothing of the cloud's list: the local one stays.
    auto all = NUV_SelectAllZiXuanRes::create();
    all->errCode = "0";
    data->data = all;
    detail->URLDataReceiverDidFinish(data);
    EXPECT_EQ(NUV_ZiXuanDataStroe::getZiXuanMarketIdCodeString(false), "1:000001");

    all->favors = "2:600000,1:399001";
    detail->URLDataReceiverDidFinish(data);
    EXPECT_EQ(NUV_ZiXuanDataStroe::getZiXuanMarketIdCodeString(false), "2:600000,1:399001");
}

// Failure texts by error code.
TEST_F(DetailScreenReplies, FailureTexts) {
    const std::string busy = NUV_LocalizedText("nuv_NetWorkBusy"), timeout = NUV_LocalizedText("nuv_NetWorkTimeOut");
    struct Case {
        std::optional<platform::Error> error;
        std::string text;
    } const cases[] = {
        {platform::Error("NSURLErrorDomain", -1009, "offline"), busy + "..."},
        {platform::Error("NSURLErrorDomain", -1004, "refused"), busy + "..."},
        {platform::Error("NSURLErrorDomain", -1002, "bad URL"), busy + "..."},
        {platform::Error("NSURLErrorDomain", -1000, "bad URL"), busy + "..."},
        {platform::Error("NSURLErrorDomain", -1001, "timed out"), timeout + ".."},
        {platform::Error("NSURLErrorDomain", -999, "cancelled"), busy + "."},
        {platform::Error("NSURLErrorDomain", -1011, "bad server response"), "bad server response"},
        {std::nullopt, busy + "！！！"},
    };
    for (const Case& c : cases) EXPECT_EQ(Detail::failureText(c.error), c.text);
}

// Failures keep the held reply, the charts and the panels, show the text for one second (none for news), and
// the next refresh asks again from the same point.
TEST_F(DetailScreenReplies, FailuresKeepWhatIsShown) {
    auto detail = open(record("600000", 2, 1));
    const std::string held = detail->lastStockRes->SerializeAsString();
    const int64_t point = detail->reqTime;
    struct Case {
        const char* name;
        station::Fault fault;
        double wait;
    } cases[] = {
        {"HTTP 500", station::Fault::statusCode(500), 0},
        {"dropped connection", station::Fault::dropConnection(), 0},
        {"malformed body", station::Fault::malformedBody("not a reply"), 0},
        {"stalled", station::Fault::stall(), 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        at(0).setFault("/api/quote/pb_stockUnited", c.fault);
        clearCaptured();
        detail->handMovementRefresh();
        // The clock ends a held request only once the station holds it: a request that reached the station after
        // its time-out would be answered once the fault is cleared, and counted below.
        if (c.wait > 0) {
            ASSERT_TRUE(platform::RunLoop::main().runUntil([] { return station::heldStalledRequestCount() > 0; },
                                                           testsupport::kRealTimeWait));
        }
        ASSERT_TRUE(advanceAndWaitForReplies(c.wait));
        at(0).clearFaults();
        at(0).releaseStalls();
        EXPECT_EQ(detail->lastStockRes->SerializeAsString(), held);
        EXPECT_EQ(detail->reqTime, point);
        EXPECT_EQ(detail->FSView_->basefsData(), detail->lastStockRes);
        clock().advance(ui::ProgressOverlay::kFadeDuration + 1);
        platform::RunLoop::main().runOnce();
    }
    clearCaptured();
    detail->handMovementRefresh();
    ASSERT_TRUE(advanceAndWaitForReplies());
    ASSERT_EQ(unitedRequests().size(), 1u);
    EXPECT_EQ(unitedRequests()[0].timedivision_req().dwfstime(), point);
}

// The failure text shows for one second in the screen's view; a request for news shows nothing.
TEST_F(DetailScreenReplies, FailureTextShowsForOneSecond) {
    auto detail = open(record("600000", 2, 1));
    auto failed = ReceiverData::create();
    failed->mainFun = 1;
    failed->url = "https://127.0.0.1/api/quote/pb_stockUnited";
    detail->URLDataReceiverFail(failed, platform::Error("NSURLErrorDomain", -1001, "timed out"));
    auto overlays = NUV_ProgressView::allHUDsForView(detail->view());
    ASSERT_EQ(overlays.size(), 1u);
    EXPECT_EQ(overlays[0]->labelText(), NUV_LocalizedText("nuv_NetWorkTimeOut") + "..");
    clock().advance(1);
    EXPECT_TRUE(overlays[0]->isHiding());
    clock().advance(ui::ProgressOverlay::kFadeDuration);

    failed->url = "https://127.0.0.1/api/news/list";
    detail->URLDataReceiverFail(failed, std::nullopt);
    EXPECT_TRUE(NUV_ProgressView::allHUDsForView(detail->view()).empty());
}

} // namespace
} // namespace detailtest
