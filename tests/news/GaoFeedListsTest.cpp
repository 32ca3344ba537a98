// The outside feed's card and full list against the station's feed: the pages they ask for, what a failed load
// leaves, the rows' category names and relative times, a tap that opens the item and marks it read, and what a
// person sees day and night.
#include "news/cells/TavGAOTimeListCell.h"
#include "news/lists/GAOFeedRows.h"
#include "news/lists/TavGAOTimeNewsListViewController.h"
#include "news/lists/TavGaoListCardViewController.h"

#include "net/request_library/UQRequestManager.h"
#include "news/GAONewsDetailScreen.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "news/data/NUV_NewsDataStore.h"
#include "news/data/NUV_NewsListDataTool.h"
#include "news/data/TavGAONewsDetailRequestParam.h"
#include "news/data/TavGAONewsListItemModel.h"
#include "news/data/TavGAOTimeRequest.h"
#include "news/data/TavGAOTimeRequestParam.h"
#include "news/lists/UQ_NewsTablevView.h"
#include "platform/core/Bundle.h"
#include "platform/core/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/network/DeviceTrust.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Label.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/TableView.h"
#include "platform/ui/testing/Input.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "station/sites/GaoFeedService.h"
#include "support/Pixels.h"
#include "support/ScopedClasses.h"
#include "support/ScreenFixture.h"
#include "support/SnapshotOutput.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <functional>

namespace ui = platform::ui;

namespace {

// The detail page as the lists meet it: the item it was given.
class DetailStandIn : public ui::ViewController, public GAONewsDetailScreen {
    // Keeps the parameter it is handed, so a test can read which item a tap passed on without
    // loading a real article.
    APP_OBJECT(DetailStandIn, ui::ViewController)
public:
    void setReqParam(const std::shared_ptr<TavGAONewsDetailRequestParam>& param) override { reqParam = param; }
    std::shared_ptr<TavGAONewsDetailRequestParam> reqParam;

protected:
    DetailStandIn() = default;
};

// The request gets a reply, but with status 500. dropped() covers the other kind of failure, where
// no reply comes back at all.
station::Fault serverError() {
    station::Fault fault;
    fault.kind = station::Fault::Kind::Status;
    fault.status = 500;
    return fault;
}

station::Fault dropped() {
    station::Fault fault;
    fault.kind = station::Fault::Kind::DropConnection;
    return fault;
}

// Runs the real screens and their real HTTPS requests against a station on 127.0.0.1. Only the
// detail page is replaced, so a tap can be followed as far as the parameter it passes on.
class GaoFeedListsTest : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        // The relative times checked in RowTimesAreRelativeToday are counted from this clock and
        // not from the machine's own time.
        clock();
        // The station must be running before the host setting below is written, because that
        // setting needs the port it listens on.
        startStations({testsupport::serving({203})});
        // Marks the network as reachable: the detail page's tests use 2 for online and 0 for
        // offline.
        NUV_SupportFunManager::shareInstance()->netWorkstatus = 2;
        // The feed's host is read from the user defaults, so overriding the key there sends the
        // lists' requests to the station.
        platform::UserDefaults::setArgumentValue(TavGAOTimeRequest::kHostKey,
                                                 "127.0.0.1:" + std::to_string(at(0).httpsPort()));
        platform::UserDefaults::setArgumentValue(TavGAOTimeRequest::kTokenKey, station::kGaoFeedToken);
        // The station answers over HTTPS with its own certificate, which has to be installed for
        // the connection to be accepted.
        platform::DeviceTrust::installCertificates({identity().certificateDER});
        classes.add(GAONewsDetailScreen::kClassName, [] { return DetailStandIn::create(); });
    }
    void TearDown() override {
        // A screen that appeared again may still be asking.
        EXPECT_TRUE(settle());
        // The base teardown comes last, once the wait above has seen the running requests end.
        ScreenFixture::TearDown();
    }
    // The list requests the station has had, as (page, rows).
    std::vector<std::pair<std::string, std::string>> pagesAsked() {
        std::vector<std::pair<std::string, std::string>> pages;
        // Detail requests use the same path with another actionId, so the filter keeps them out of
        // the count. Pairs stay in the order the station recorded them, which the paging tests
        // compare.
        for (const auto& request : at(0).capturedRequests("/gtservice")) {
            auto query = request.queryItems();
            if (query["actionId"] == "listDataAction") pages.emplace_back(query["page"], query["rows"]);
        }
        return pages;
    }
    // The feed's replies come over their own connections, in real time.
    static bool waitFor(const std::function<bool()>& done) {
        // The result tells whether the condition came true within the time limit, so callers
        // assert on it rather than go on with a list that never filled.
        return platform::RunLoop::main().runUntil(done, testsupport::kRealTimeWait);
    }
    // Counts requests that reached the station, not replies that came back. A test that looks at
    // the outcome of a load calls settle() after this.
    bool waitForPages(size_t count) {
        return waitFor([&] { return pagesAsked().size() >= count; });
    }
    // Until every feed request has been answered.
    static bool settle() {
        // The count is also zero before a request has started. After an action that asks again,
        // wait for the request with waitForPages() first, or this may return at once.
        return waitFor([] { return UQRequestManager::sharedManager()->runningRequestCount() == 0; });
    }
    static std::string text(const std::shared_ptr<ui::Label>& label) { return label->text(); }
    // The table hands out cells for rows it has laid out, so call layoutIfNeeded() on it before
    // asking for one.
    TavGAOTimeListCell& cellAt(ui::TableView& table, int64_t row) {
        auto cell = std::dynamic_pointer_cast<TavGAOTimeListCell>(
            table.cellForRowAtIndexPath(platform::IndexPath::forRow(row, 0)));
        EXPECT_TRUE(cell);
        return *cell;
    }

    testsupport::ScopedClasses classes;
};

} // namespace

TEST_F(GaoFeedListsTest, TheCardAsksThreeRowsAtEveryAppearanceAndKeepsThemWhenALoadFails) {
    auto card = TavGaoListCardViewController::create();
    // The first appearance sends the first request, for page 1 with three rows.
    show(card);
    ASSERT_TRUE(waitFor([&] { return card->newsListModelArray.size() == 3; }));
    EXPECT_EQ(card->tableView()->numberOfRowsInSection(0), 3);

    // Back from a pushed screen: asked again; a failed load leaves the rows.
    at(0).setFault("/gtservice", serverError());
    // Pushing and popping without animation makes the card disappear and appear again, which sends
    // the second request, now answered with a 500.
    navigation->pushViewController(ui::ViewController::create(), false);
    navigation->popViewControllerAnimated(false);
    // The order matters: first the second request must arrive, then its failed reply must be
    // handled. Checking the rows earlier would pass without the failure having had any effect.
    ASSERT_TRUE(waitForPages(2));
    ASSERT_TRUE(settle());
    const auto pages = pagesAsked();
    // Only the first two requests are compared, so a further one from the card's renewed
    // appearance doesn't fail the test.
    EXPECT_EQ(std::vector(pages.begin(), pages.begin() + 2),
              (std::vector<std::pair<std::string, std::string>>{{"1", "3"}, {"1", "3"}}));
    EXPECT_EQ(card->newsListModelArray.size(), 3u);
    EXPECT_EQ(card->tableView()->numberOfRowsInSection(0), 3);
}

TEST_F(GaoFeedListsTest, ATapOpensTheItemMarksItReadAndReportsTheCardsEvent) {
    auto card = TavGaoListCardViewController::create();
    show(card);
    ASSERT_TRUE(waitFor([&] { return card->newsListModelArray.size() == 3; }));
    auto& table = *card->tableView();
    table.layoutIfNeeded();
    // Keeps hold of the item itself, so the flag is read from the same object before and after the
    // tap.
    const auto item = card->newsListModelArray.at(1);
    ASSERT_FALSE(item->isReaded);
    // Events recorded while the card was appearing are dropped, so exactly one event can be
    // expected from the tap.
    platform::Analytics::shared()->clear();

    card->tableViewDidSelectRowAtIndexPath(table, platform::IndexPath::forRow(1, 0));
    auto detail = std::dynamic_pointer_cast<DetailStandIn>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_TRUE(detail->hidesBottomBarWhenPushed());
    ASSERT_TRUE(detail->reqParam);
    EXPECT_EQ(detail->reqParam->newsID, item->newsID);
    EXPECT_EQ(detail->reqParam->funType, "tavGAO_01");
    EXPECT_TRUE(item->isReaded);
    // The read state is also stored under the item's id and function type, so it doesn't depend on
    // the item object staying alive.
    EXPECT_TRUE(NUV_NewsDataStore::shardedDataStore()->getNewsItemReadStateWithNewsId(*item->newsID, "tavGAO_01"));
    auto events = platform::Analytics::shared()->events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].id, "home012");
    EXPECT_EQ(events[0].label, "澄岳资讯");

    // The row shows the read colours at once, and keeps them when the card comes back and asks again.
    navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(waitForPages(2));
    ASSERT_TRUE(settle());
    table.layoutIfNeeded();
    auto& cell = cellAt(table, 1);
    EXPECT_EQ(cell.titleLabel()->textColor(), *NUV_Skin::color("News_Table_Text_Title_read"));
    EXPECT_EQ(cell.sourceLabel()->textColor(), *NUV_Skin::color("News_Table_Text_Time_read"));
    // Row 0 was not tapped and serves as the control: the read colours must apply to the tapped
    // row alone.
    EXPECT_EQ(cellAt(table, 0).titleLabel()->textColor(), *NUV_Skin::color("News_Table_Text_Title"));
}

TEST_F(GaoFeedListsTest, TheFullListPagesByItsOwnCounterAndAsksAFailedPageAgain) {
    auto list = TavGAOTimeNewsListViewController::create();
    show(list);
    ASSERT_TRUE(waitFor([&] { return list->gaoNewsList.size() == 30; }));
    EXPECT_EQ(list->title(), "澄岳资讯");
    list->pullToLoadMore();
    // The second page is added to the first: 30 + 30 = 60.
    ASSERT_TRUE(waitFor([&] { return list->gaoNewsList.size() == 60; }));

    // The fault stays on until clearFaults(), so the request for page 3 fails and the list must
    // stay at 60 rows.
    at(0).setFault("/gtservice", dropped());
    list->pullToLoadMore();
    ASSERT_TRUE(waitForPages(3));
    ASSERT_TRUE(settle());
    at(0).clearFaults();
    // The page counter didn't move on after the failure, so this asks for page 3 again. That page
    // holds 15 items, giving 60 + 15 = 75. Had the counter advanced, page 3 would have been
    // skipped.
    list->pullToLoadMore();
    ASSERT_TRUE(waitFor([&] { return list->gaoNewsList.size() == 75; }));

    // A refresh starts again at page 1 and replaces the rows.
    list->pullToRefresh();
    ASSERT_TRUE(waitFor([&] { return list->gaoNewsList.size() == 30; }));
    // The feed's items and the rows made from them are kept in two arrays, which must have the
    // same length after a refresh.
    EXPECT_EQ(list->newsListModelArray.size(), 30u);
    // The whole history is compared in order: page 3 appears twice for the failed load and its
    // repeat, and the last entry is the refresh back at page 1.
    EXPECT_EQ(pagesAsked(), (std::vector<std::pair<std::string, std::string>>{
                                {"1", "30"}, {"2", "30"}, {"3", "30"}, {"3", "30"}, {"1", "30"}}));
    EXPECT_EQ(list->listTableView()->numberOfRowsInSection(0), 30);
    EXPECT_EQ(list->tableViewHeightForRowAtIndexPath(*list->listTableView(), platform::IndexPath::forRow(0, 0)), 93);
}

TEST_F(GaoFeedListsTest, RowsShowTheCategoryAndTheCleanedSummary) {
    struct Case {
        uint64_t code;
        const char* name;
    };
    // Different codes may share a name, as 3030102 and 221766 do. An unknown code and zero give an
    // empty name rather than a fallback text.
    for (const Case& c :
         {Case{3030102, "盘中快讯"}, Case{221766, "盘中快讯"}, Case{221778, "港股通"},
          Case{3030108, "行情量化分析与交易指导"}, Case{3030109, "晚间突发新闻简评"}, Case{999999, ""}, Case{0, ""}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(GAOFeedRows::getGAOTimeTypeFromNewsFlag(c.code), c.name);
    }
    auto item = TavGAONewsListItemModel::create();
    // The item gets a summary but no title, since the row's title is taken from the cleaned
    // summary.
    item->setAbstract("<p>第一行</p><p>第二行</p>");
    item->occurTime = "2026-03-02 10:00:00";
    item->type = 221772;
    item->isReaded = true;
    auto row = GAOFeedRows::convertGAOListModeToNUVListModelFrom(*item);
    EXPECT_EQ(row->title, TavGAONewsListItemModel::filterContentXml(item->abstract()));
    EXPECT_EQ(row->source, "每日新股");
    EXPECT_EQ(row->sTime, "2026-03-02 10:00:00");
    EXPECT_TRUE(row->isReaded);
    // The item was given no newsID, and the row has none either.
    EXPECT_FALSE(row->newsId);
}

TEST_F(GaoFeedListsTest, RowTimesAreRelativeToday) {
    // The clock stands at 2026-03-02 10:30:00.
    struct Case {
        const char* time;
        const char* shown;
    };
    // Hours and minutes are rounded down: 09:00 is 90 minutes back and shows one hour. A time
    // still to come, 11:00, reads as just now. Yesterday goes by the calendar day, so 23:59 counts
    // although it is only 10 hours 31 minutes back. Older dates show month and day without the
    // year, and a time without seconds can't be read and shows nothing.
    const Case cases[] = {
        {"2026-03-02 09:00:00", "1小时前"},  {"2026-03-02 09:31:00", "59分钟前"},
        {"2026-03-02 10:29:30", "刚刚"},     {"2026-03-02 11:00:00", "刚刚"},
        {"2026-03-02 00:00:00", "10小时前"}, {"2026-03-01 23:59:00", "昨天"},
        {"2025-06-12 08:00:00", "06/12"},    {"2026-03-02 10:30", ""},
    };
    // One cell is set up for each case in turn, as a table reuses its cells, so every setup has to
    // replace the text left by the previous one.
    auto cell = TavGAOTimeListCell::create(ui::TableViewCellStyle::Default, std::string(kNewsCellTypeSelf));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        auto row = NUV_BaseNewsListModel::create();
        row->sTime = c.time;
        cell->setupWithModel(row);
        EXPECT_EQ(cell->timeLabel()->text(), c.shown);
    }
}

// The feed's texts keep their markup's line feeds and space runs: a row shows them as one flowing text, so its two
// lines fill instead of ending the first early and leaving the second a lone ellipsis.
TEST_F(GaoFeedListsTest, ARowsTitleFlowsOverItsLineFeedsAndSpaceRuns) {
    struct Case {
        const char* title;
        const char* shown;
    };
    // A run of line feeds and spaces, \r\n included, becomes one space, and runs at either end are
    // dropped. In the first case "\n\n  " and "\r\n" each shrink to a single space.
    const Case cases[] = {
        {"上证指数&同业 动态\n\n  “稳健”经营\r\n要点", "上证指数&同业 动态 “稳健”经营 要点"},
        {"\n  开头与结尾  \n", "开头与结尾"},
        {"一行", "一行"},
        {"", ""},
    };
    // The same cell is reused, so the last case also shows that an empty title clears the text of
    // the row before it.
    auto cell = TavGAOTimeListCell::create(ui::TableViewCellStyle::Default, std::string(kNewsCellTypeSelf));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        auto row = NUV_BaseNewsListModel::create();
        row->title = c.title;
        cell->setupWithModel(row);
        EXPECT_EQ(cell->titleLabel()->text(), c.shown);
    }
}

TEST_F(GaoFeedListsTest, TheCardAndTheListDayAndNight) {
    // Text is measured with Pango for this test, so the lines in the pictures are laid out from
    // real glyph widths.
    platform::ScopedTextMeasurer pango{platform::TextMeasurer::makePango()};
    // The style name and the skin type are held in two places and have to change together, or
    // parts of the screen would keep the other look.
    for (const auto& [style, type] : {std::pair{"DAY", 0}, std::pair{"NIGHT", 1}}) {
        SCOPED_TRACE(style);
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(type);
        // The card as the home page hosts it: 280 points high below a header.
        auto host = ui::ViewController::create();
        auto card = TavGaoListCardViewController::create();
        show(host);
        host->addChildViewController(card);
        card->view()->setFrame({0, 64, 375, 280});
        host->view()->addSubview(card->view());
        // The card asks for its rows when it appears, so this pair of calls is what starts its
        // load inside the host.
        card->beginAppearanceTransition(true, false);
        card->endAppearanceTransition();
        ASSERT_TRUE(waitFor([&] { return card->newsListModelArray.size() == 3; }));
        // Gives the main loop one more turn after the rows arrive, so the table can take them in
        // before the picture is taken.
        platform::RunLoop::main().runOnce();
        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, std::string(style) + "-gao-card"));
        // Looked up inside the loop because the colour depends on the skin type set above.
        const auto title = *NUV_Skin::color("News_Table_Text_Title");
        // More than 30 pixels close to the title colour in the card's top 40 points show that
        // title text was really drawn, without tying the test to exact glyph shapes.
        EXPECT_GT(testsupport::count(*shot, platform::Rect(15, 64, 345, 40), title, 0.05), 30);
        window->setHidden(true);

        auto list = TavGAOTimeNewsListViewController::create();
        show(list);
        ASSERT_TRUE(waitFor([&] { return list->gaoNewsList.size() == 30; }));
        platform::RunLoop::main().runOnce();
        auto listShot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(listShot);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*listShot, std::string(style) + "-gao-list"));
        EXPECT_GT(testsupport::count(*listShot, platform::Rect(15, 64, 345, 200), title, 0.05), 30);
        window->setHidden(true);
    }
}
