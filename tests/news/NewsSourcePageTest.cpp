// The news source page against the station's older news service: the ranges it asks for, the cached rows before
// the answer and the answer stored under its type, an empty first page, the watch-list and code columns, the
// new-share column, the collected-news mode, a tapped row, and what a person sees day and night.
#include "news/older/NUV_NewsSourceViewController.h"

#include "new_shares/NUV_XinGuZiXunRes.h"
#include "news/older/NUV_FMDBNewsDataBase.h"
#include "news/older/NUV_NewsListTableView.h"
#include "news/older/NUV_ZHZiXunRes.h"
#include "news/older/NUV_ZiXunContentRes.h"
#include "platform/core/Bundle.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/TableView.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "support/Pixels.h"
#include "support/ScopedClasses.h"
#include "support/ScreenFixture.h"
#include "support/SnapshotOutput.h"
#include "support/SourcePaths.h"
#include "watchlist/store/NUV_ZiXuanDataStroe.h"

#include <gtest/gtest.h>

namespace ui = platform::ui;
using platform::Value;

namespace {

// The older detail page as the source page meets it: what it was handed.
class DetailStandIn : public NUV_BaseViewController {
    APP_OBJECT(DetailStandIn, NUV_BaseViewController)
public:
    void reciveData(const Value& data, int64_t msgID) override {
        received = data;
        receivedID = msgID;
    }
    Value received;
    int64_t receivedID = -1;

protected:
    DetailStandIn() = default;
};

Value column(const std::string& code, const std::string& webUrl) {
    Value entry = Value::dictionary({{"functionCode", Value(code)}, {"simpleName", Value("要闻")}});
    if (!webUrl.empty()) entry.set("webUrl", Value(webUrl));
    return entry;
}

class NewsSourcePageTest : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        startStations({testsupport::serving({203})});
        NUV_SupportFunManager::shareInstance()->netWorkstatus = 2;
        classes.add(NUV_NewsSourceViewController::kDetailClassName, [] { return DetailStandIn::create(); });
    }
    std::shared_ptr<NUV_NewsSourceViewController> open(const Value& entry, int64_t msgID = 0) {
        auto page = NUV_NewsSourceViewController::create();
        show(page);
        page->reciveData(entry, msgID);
        EXPECT_TRUE(advanceAndWaitForReplies());
        return page;
    }
    // The ranges the station was asked for, as "start-end" (or the query of a "select" request).
    std::vector<std::string> asked() {
        std::vector<std::string> ranges;
        for (const auto& request : at(0).capturedRequests()) {
            const std::string path = request.path;
            if (path.find("/api/news/") == std::string::npos || path.find("/content/") != std::string::npos ||
                path.find("/ipo/") != std::string::npos)
                continue;
            if (path.find("/select/") != std::string::npos) {
                auto query = request.queryItems();
                ranges.push_back(query["start"] + "-" + query["end"] + " " + query["code"]);
                continue;
            }
            const std::string file = path.substr(path.rfind('/') + 1);
            ranges.push_back(file);
        }
        return ranges;
    }
    static std::vector<std::string> titles(NUV_NewsSourceViewController& page) {
        std::vector<std::string> out;
        for (const auto& row : *page.listView()->tableArray) {
            if (auto news = std::dynamic_pointer_cast<NUV_ZHZiXunData>(row)) out.push_back(news->titleID);
            if (auto share = std::dynamic_pointer_cast<NUV_XinGuZiXunData>(row)) out.push_back(share->zqmc);
        }
        return out;
    }

    testsupport::ScopedClasses classes;
};

} // namespace

TEST_F(NewsSourcePageTest, PagesAskTheirRangesAndAFailedLoadMoreIsAskedAgain) {
    auto page = open(column("NUV_News_YaoWen", "N1"));
    ASSERT_EQ(page->listView()->tableArray->size(), 20u);
    page->startPullUpRefreshAction();
    ASSERT_TRUE(advanceAndWaitForReplies());
    EXPECT_EQ(page->listView()->tableArray->size(), 40u);

    station::Fault fault;
    fault.kind = station::Fault::Kind::DropConnection;
    at(0).setFault("/api/news/*", fault);
    page->startPullUpRefreshAction();
    ASSERT_TRUE(advanceAndWaitForReplies());
    EXPECT_EQ(page->startIndex(), 1);
    at(0).clearFaults();
    const size_t before = asked().size();
    page->startPullUpRefreshAction();
    ASSERT_TRUE(advanceAndWaitForReplies());
    EXPECT_EQ(page->listView()->tableArray->size(), 45u);
    EXPECT_EQ(asked().at(before), "N1-2-21.json");

    page->handMovementRefresh();
    ASSERT_TRUE(advanceAndWaitForReplies());
    EXPECT_EQ(page->listView()->tableArray->size(), 20u);
    const auto ranges = asked();
    EXPECT_EQ(std::vector(ranges.begin(), ranges.begin() + 3),
              (std::vector<std::string>{"N1-0-19.json", "N1-1-20.json", "N1-2-21.json"}));
    EXPECT_EQ(ranges.back(), "N1-0-19.json");
}

TEST_F(NewsSourcePageTest, StoredRowsShowFirstThenTheAnswerIsStoredUnderItsType) {
    // Rows stored under the column's function key show while the answer is on its way (here it never comes).
    auto row = NUV_ZHZiXunData::create();
    row->titleID = "kept-1";
    row->title = "留存的资讯";
    row->time = "2026-03-01 09:00";
    ASSERT_TRUE(NUV_FMDBNewsDataBase::insertZiXunDataWithCategoryCode("NUV_News_GongGao", {row}, true));
    station::Fault dropped;
    dropped.kind = station::Fault::Kind::DropConnection;
    at(0).setFault("/api/news/*", dropped);
    auto offline = open(column("NUV_News_GongGao", "GG"));
    EXPECT_EQ(titles(*offline), std::vector<std::string>{"kept-1"});
    window->setHidden(true);

    // The answer replaces them and is stored under the answer's type.
    at(0).clearFaults();
    auto online = open(column("NUV_News_GongGao", "GG"));
    ASSERT_EQ(online->listView()->tableArray->size(), 20u);
    EXPECT_EQ(titles(*online).front(), "GG-0");
    EXPECT_EQ(NUV_FMDBNewsDataBase::selectZHZiXunDataWithCategoryCode("GG").size(), 20u);
}

TEST_F(NewsSourcePageTest, AnEmptyFirstPageEmptiesTheListAndRemovesOneOutdatedRow) {
    NUV_FMDBNewsDataBase::insertZiXunDataWithCategoryCodeWithTitleIDWithTitleWithTime("YB", "old-1", "旧的一",
                                                                                      "2020-01-01 09:00");
    NUV_FMDBNewsDataBase::insertZiXunDataWithCategoryCodeWithTitleIDWithTitleWithTime("YB", "old-2", "旧的二",
                                                                                      "2020-01-02 09:00");
    station::Fault empty;
    empty.kind = station::Fault::Kind::Status;
    empty.status = 200;
    empty.body = R"({"type":"YB","news":[]})";
    at(0).setFault("/api/news/*", empty);
    auto page = open(column("NUV_News_YanBao", "YB"));
    EXPECT_TRUE(page->listView()->tableArray->empty());
    EXPECT_EQ(NUV_FMDBNewsDataBase::selectZHZiXunDataWithCategoryCode("YB").size(), 1u);
}

TEST_F(NewsSourcePageTest, TheWatchListAndCodeColumnsSendTheirCodes) {
    NUV_ZiXuanDataStroe::addZiXuan("600000", 2);
    NUV_ZiXuanDataStroe::addZiXuan("000001", 1);
    auto watch = open(column("NUV_News_ZiXuan", "select"));
    EXPECT_EQ(watch->listView()->placeBackgroundText(), "暂无自选股资讯");
    EXPECT_TRUE(watch->listView()->placeBackgroundImage());
    EXPECT_TRUE(watch->listView()->bShowPlaceImageAndText);
    EXPECT_EQ(titles(*watch).size(), 20u);

    Value coded = column("NUV_News_GangGu", "select");
    coded.set("Code", Value("600000"));
    open(coded, 3002);
    open(coded, 0);
    EXPECT_EQ(asked(), (std::vector<std::string>{"0-19 " + NUV_ZiXuanDataStroe::getZiXuanCode_MarketIdString(),
                                                 "0-19 600000", "0-19 "}));
}

TEST_F(NewsSourcePageTest, TheNewShareColumnShowsNamesAndDates) {
    auto page = open(column("NUV_News_XinGu", ""));
    ASSERT_FALSE(page->listView()->tableArray->empty());
    auto share = std::dynamic_pointer_cast<NUV_XinGuZiXunData>(page->listView()->tableArray->front());
    ASSERT_TRUE(share);
    auto title = std::dynamic_pointer_cast<ui::Label>(page->listView()
                                                          ->tableView()
                                                          ->cellForRowAtIndexPath(platform::IndexPath::forRow(0, 0))
                                                          ->contentView()
                                                          ->viewWithTag(NUV_NewsListTableView::kTitleTag));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), share->zqmc);
    EXPECT_TRUE(asked().empty());
    EXPECT_EQ(at(0).capturedRequests("/api/news/ipo/ipo.json").size(), 1u);
    // A new-share row carries no id: a tap opens nothing.
    page->newsListTableViewClick(share);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(NewsSourcePageTest, CollectedNewsPageByTwentyAndATapOpensTheDetail) {
    for (int i = 0; i < 25; ++i) {
        auto item = NUV_ZiXunContentRes::create();
        item->titleID = "c-" + std::to_string(i);
        item->title = "收藏 " + std::to_string(i);
        item->time = "2026-03-02 09:00";
        ASSERT_TRUE(NUV_FMDBNewsDataBase::insertCollectZiXunID(*item));
    }
    auto page = NUV_NewsSourceViewController::create();
    page->isFromMyNews = true;
    show(page);
    std::vector<size_t> counts{page->listView()->tableArray->size()};
    page->startPullUpRefreshAction();
    counts.push_back(page->listView()->tableArray->size());
    page->startPullUpRefreshAction();
    counts.push_back(page->listView()->tableArray->size());
    page->startPullDownRefreshAction();
    counts.push_back(page->listView()->tableArray->size());
    EXPECT_EQ(counts, (std::vector<size_t>{20, 5, 5, 20}));
    EXPECT_TRUE(asked().empty());

    page->newsListTableViewClick(page->listView()->tableArray->front());
    auto detail = std::dynamic_pointer_cast<DetailStandIn>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_TRUE(detail->hidesBottomBarWhenPushed());
    EXPECT_EQ(detail->received,
              Value(std::dynamic_pointer_cast<NUV_ZHZiXunData>(page->listView()->tableArray->front())->titleID));
    EXPECT_EQ(detail->receivedID, 0);
}

TEST_F(NewsSourcePageTest, TheColumnDayAndNight) {
    platform::ScopedTextMeasurer pango{platform::TextMeasurer::makePango()};
    for (const auto& [style, type] : {std::pair{"DAY", 0}, std::pair{"NIGHT", 1}}) {
        SCOPED_TRACE(style);
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(type);
        auto page = open(column("NUV_News_YaoWen", "N1"));
        platform::RunLoop::main().runOnce();
        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, std::string(style) + "-news-source"));
        auto skinColour = [](const char* key) {
            return *UQ_SkinCollector::skinCollectorWithCollectorKey(key, UQ_SkinResolverTypeColor)->uq_color();
        };
        EXPECT_GT(testsupport::count(*shot, platform::Rect(15, 64, 280, 69), skinColour("News_FontColor_ListCellTitle"),
                                     0.05),
                  30);
        window->setHidden(true);
    }
}
