// The collected news on real store files: the pages and the footer, clearing with its confirmation, the two kinds
// of row with their dates and excerpts, taps that open the right detail page, a late excerpt for a reused row, an
// item uncollected on its page, the plain collected list that loads only when asked, and what a person sees.
#include "news/lists/NUV_NewsCollectViewController.h"
#include "news/lists/TavCollectionNewsCell.h"
#include "news/lists/TavCollectionNewsListViewController.h"

#include "NewsColumnFixture.h"
#include "net/request_library/UQRequestManager.h"
#include "news/GAONewsDetailScreen.h"
#include "news/cells/NUV_BaseNewsListCell.h"
#include "news/data/NUV_NewsCollectionDataTool.h"
#include "news/data/NUV_NewsDataStore.h"
#include "news/data/NUV_NewsDetailModel.h"
#include "news/data/TavGAONewsDetailRequestParam.h"
#include "news/data/TavGAONewsListItemModel.h"
#include "news/lists/UQ_NewsTablevView.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Snapshot.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinSupport.h"
#include "support/Pixels.h"
#include "support/RealTimeWait.h"
#include "support/SnapshotOutput.h"
#include "widgets/HOLV_AlertView+Shortcut.h"
#include "widgets/HOLV_AlertView.h"
#include "widgets/NUV_AlertView.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace ui = platform::ui;
using Store = NUV_NewsDataStore;

namespace {

class GAOPageStandIn : public ui::ViewController, public GAONewsDetailScreen {
    APP_OBJECT(GAOPageStandIn, ui::ViewController)
public:
    void setReqParam(const std::shared_ptr<TavGAONewsDetailRequestParam>& param) override { reqParam = param; }
    std::shared_ptr<TavGAONewsDetailRequestParam> reqParam;

protected:
    GAOPageStandIn() = default;
};

std::string newsId(int i) {
    char id[16];
    std::snprintf(id, sizeof id, "%012d", 100000 + i);
    return id;
}

class CollectedNewsTest : public testsupport::NewsColumnFixture {
protected:
    void SetUp() override {
        NewsColumnFixture::SetUp();
        classes.add(GAONewsDetailScreen::kClassName, [] { return GAOPageStandIn::create(); });
    }
    void TearDown() override {
        EXPECT_TRUE(settle());
        NewsColumnFixture::TearDown();
    }
    // A news item stored in its column and collected from there; with a body, its detail is stored too.
    static void collectNews(const std::string& id, const std::string& title,
                            const std::optional<std::string>& body = std::nullopt, const std::string& funType = "N1") {
        auto item = NUV_BaseNewsListModel::create();
        item->newsId = id;
        item->funType = funType;
        item->title = title;
        item->sTime = "2026-03-02 09:45";
        Store::shardedDataStore()->saveNewsListItemArray({item}, funType, false);
        if (body) {
            auto detail = NUV_NewsDetailModel::create();
            detail->newsId = id;
            detail->title = title;
            detail->news = NUV_NewsDetailModelNews::create();
            detail->news->body = body;
            ASSERT_TRUE(Store::shardedDataStore()->saveNewsDetailItem(detail, funType, Store::kNewsTable));
        }
        auto param = NUV_NewsDetailRequestParam::create();
        param->newsID = id;
        param->type = funType;
        ASSERT_TRUE(NUV_NewsCollectionDataTool::collectNews(nullptr, *param, Store::kNewsTable));
    }
    static void collectGAO(const std::string& id, const std::string& occurTime) {
        auto item = TavGAONewsListItemModel::create();
        item->newsID = id;
        item->title = "盘中快讯：两市震荡走高";
        item->occurTime = occurTime;
        item->setAbstract("沪指午后翻红，券商板块领涨。");
        Store::shardedDataStore()->saveGAONewsListItemArray({item}, TavGAONewsListItemModel::kFunType, false);
        auto param = TavGAONewsDetailRequestParam::create();
        param->newsID = id;
        ASSERT_TRUE(NUV_NewsCollectionDataTool::collectGAONews(nullptr, *param, Store::kNewsTable));
    }
    static void collectMany(int count) {
        for (int i = 0; i < count; ++i) collectNews(newsId(i), "收藏的第" + std::to_string(i) + "条", "<p>正文</p>");
    }
    std::shared_ptr<TavCollectionNewsListViewController> showList() {
        auto list = TavCollectionNewsListViewController::create();
        show(list);
        list->listTableView()->layoutIfNeeded();
        return list;
    }
    static std::shared_ptr<TavCollectionNewsCell> row(TavCollectionNewsListViewController& list, int64_t r) {
        list.listTableView()->layoutIfNeeded();
        return std::dynamic_pointer_cast<TavCollectionNewsCell>(
            list.listTableView()->cellForRowAtIndexPath(platform::IndexPath::forRow(r, 0)));
    }
    static ui::RefreshState footerState(TavCollectionNewsListViewController& list) {
        return ui::RefreshFooter::of(*list.listTableView())->state();
    }
    std::shared_ptr<HOLV_AlertView> alertOnScreen() const {
        for (const auto& v : window->subviews())
            if (auto alert = std::dynamic_pointer_cast<HOLV_AlertView>(v)) return alert;
        return nullptr;
    }
    // Presses an alert's button and lets the alert fade out.
    void press(const std::shared_ptr<ui::View>& alert, int64_t tag) {
        auto button = std::dynamic_pointer_cast<ui::Button>(alert->viewWithTag(tag));
        ASSERT_TRUE(button);
        button->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
        clock().advance(1);
    }
    static void tapCleanup(TavCollectionNewsListViewController& list) {
        auto item = list.navigationItem()->rightBarButtonItem();
        ASSERT_TRUE(item);
        auto button = std::dynamic_pointer_cast<ui::Button>(item->customView());
        ASSERT_TRUE(button);
        button->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    }
    void backAgain() {
        navigation->pushViewController(ui::ViewController::create(), false);
        navigation->popViewControllerAnimated(false);
        platform::RunLoop::main().runOnce();
    }
    static bool settle() {
        return platform::RunLoop::main().runUntil(
            [] { return UQRequestManager::sharedManager()->runningRequestCount() == 0; }, testsupport::kRealTimeWait);
    }
};

} // namespace

TEST_F(CollectedNewsTest, PagesOfTwentyEndInNoMoreDataOnceAPageIsShort) {
    struct Case {
        int stored;
        size_t firstPage;
        ui::RefreshState afterFirst;
        size_t afterMore;
    };
    for (const Case& c : {Case{20, 20, ui::RefreshState::Idle, 20}, Case{25, 20, ui::RefreshState::Idle, 25},
                          Case{3, 3, ui::RefreshState::NoMoreData, 3}}) {
        SCOPED_TRACE(c.stored);
        NUV_NewsCollectionDataTool::truncateCollectedNews();
        collectMany(c.stored);
        auto list = showList();
        EXPECT_EQ(list->title(), "我的收藏");
        EXPECT_FALSE(ui::RefreshHeader::of(*list->listTableView()));
        EXPECT_EQ(list->listTableView()->numberOfRowsInSection(0), int64_t(c.firstPage));
        EXPECT_EQ(footerState(*list), c.afterFirst);
        // Newest id first.
        EXPECT_EQ(row(*list, 0)->titleLabel()->text(), "收藏的第" + std::to_string(c.stored - 1) + "条");

        list->pullToLoadMore();
        EXPECT_EQ(list->collectedEntries.size(), c.afterMore);
        EXPECT_EQ(list->listTableView()->numberOfRowsInSection(0), int64_t(c.afterMore));
        EXPECT_EQ(footerState(*list), ui::RefreshState::NoMoreData);
        window->setHidden(true);
    }
}

TEST_F(CollectedNewsTest, ClearingAsksFirstEmptiesAtOnceAndStaysEmpty) {
    collectMany(3);
    auto list = showList();
    ASSERT_EQ(list->listTableView()->numberOfRowsInSection(0), 3);

    // While another alert is up, the button opens nothing.
    HOLV_AlertViewShortcut::showAlertView(std::string("提示"), std::string("别的提示"), std::nullopt, std::nullopt, 7,
                                          nullptr);
    tapCleanup(*list);
    ASSERT_TRUE(alertOnScreen());
    EXPECT_EQ(alertOnScreen()->tag(), 7);
    press(alertOnScreen(), NUV_AlertView::kSingleButtonTag);

    struct Step {
        int64_t button;
        int64_t rowsAfter;
    };
    for (const Step& step : {Step{NUV_AlertView::kLeftButtonTag, 3}, Step{NUV_AlertView::kRightButtonTag, 0}}) {
        tapCleanup(*list);
        auto alert = alertOnScreen();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->tag(), TavCollectionNewsListViewController::kCleanupAlertTag);
        press(alert, step.button);
        EXPECT_EQ(list->listTableView()->numberOfRowsInSection(0), step.rowsAfter);
        EXPECT_EQ(NUV_NewsCollectionDataTool::getCollectedNewsCount(), step.rowsAfter);
    }
    backAgain();
    EXPECT_EQ(list->listTableView()->numberOfRowsInSection(0), 0);
    EXPECT_TRUE(list->collectedEntries.empty());
}

TEST_F(CollectedNewsTest, BothKindsOfRowShowTheirDateTitleAndExcerptAndOpenTheirPage) {
    collectNews("000000000001", "科技股领涨", "<p>Rise in <B>tech</B>\tstocks</p>\n");
    collectGAO("000000000002", "2018-05-03 09:30:15");
    auto list = showList();
    ASSERT_EQ(list->listTableView()->numberOfRowsInSection(0), 2);

    auto gao = row(*list, 0);
    EXPECT_EQ(gao->markLable()->text(), "收藏");
    EXPECT_EQ(gao->dateTimeLabel()->text(), "18/05/03 09:30");
    EXPECT_EQ(gao->titleLabel()->text(), "盘中快讯：两市震荡走高");
    EXPECT_EQ(gao->contentLabel()->text(), "沪指午后翻红，券商板块领涨。\r\r");
    auto news = row(*list, 1);
    EXPECT_EQ(news->dateTimeLabel()->text(), "26/03/02 09:45");
    EXPECT_EQ(news->contentLabel()->text(), "Rise in tech stocks");

    list->tableViewDidSelectRowAtIndexPath(*list->listTableView(), platform::IndexPath::forRow(0, 0));
    auto gaoPage = std::dynamic_pointer_cast<GAOPageStandIn>(navigation->topViewController());
    ASSERT_TRUE(gaoPage);
    EXPECT_EQ(gaoPage->reqParam->newsID, "000000000002");
    EXPECT_TRUE(gaoPage->hidesBottomBarWhenPushed());
    navigation->popViewControllerAnimated(false);

    list->tableViewDidSelectRowAtIndexPath(*list->listTableView(), platform::IndexPath::forRow(1, 0));
    auto page = std::dynamic_pointer_cast<testsupport::RecordedNewsPage>(navigation->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->cellType, 2);
    EXPECT_EQ(page->param->newsID, "000000000001");
    EXPECT_EQ(page->param->type, "N1");
    EXPECT_TRUE(page->hidesBottomBarWhenPushed());
}

TEST_F(CollectedNewsTest, ExcerptsAndOutsideTimesAreMadePlain) {
    const std::pair<std::optional<std::string>, std::string> bodies[] = {
        {"<p>Rise in <b>tech</b> stocks</p>\n", "Rise in tech stocks"},
        {"<P CLASS=\"x\">A</P>\r\n<p>  B\t\tC </p>", "A B C"},
        {"a < b, c > d", "a d"},
        {"1 < 2", "1 < 2"},
        {"<p>\n</p>", ""},
        {std::nullopt, ""},
    };
    for (const auto& [body, excerpt] : bodies)
        EXPECT_EQ(TavCollectionNewsListViewController::filterHTMLFlagFromNewsDetailDataStr(body), excerpt)
            << body.value_or("(none)");

    const std::pair<std::string, std::string> times[] = {
        {"2018-05-03 09:30:15", "2018-05-03 09:30"}, {"2018-05-03 09:30", "2018-05-03 09:30"}, {"09", "09"}, {"", ""}};
    for (const auto& [occurTime, shown] : times) {
        auto item = TavGAONewsListItemModel::create();
        item->occurTime = occurTime;
        auto row = TavCollectionNewsListViewController::convertGAOListModeToNUVListModelFrom(*item);
        EXPECT_EQ(row->sTime, shown) << occurTime;
        EXPECT_EQ(row->source, "资讯");
    }
}

TEST_F(CollectedNewsTest, ALateExcerptForARowNowShowingAnotherItemChangesNothing) {
    // The station's first article, with no stored detail: its excerpt comes over the network, late.
    const std::string late = "900000000000";
    collectNews(late, "网上的文章");
    at(0).setFault("/api/news20/detail/", station::Fault::delay(1));
    auto list = showList();
    ASSERT_GT(UQRequestManager::sharedManager()->runningRequestCount(), 0u);

    // Meanwhile the row shows another item.
    auto param = NUV_NewsDetailRequestParam::create();
    param->newsID = late;
    param->type = "N1";
    NUV_NewsCollectionDataTool::cancleCollectedWithParam(*param, Store::kNewsTable);
    collectNews("000000000009", "本地的文章", "<p>本地正文</p>");
    list->loadNewsListDataWithPageNumber(0);
    auto shown = row(*list, 0);
    EXPECT_EQ(shown->titleLabel()->text(), "本地的文章");
    EXPECT_EQ(shown->contentLabel()->text(), "本地正文");

    ASSERT_TRUE(settle());
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(row(*list, 0)->contentLabel()->text(), "本地正文");
    EXPECT_EQ(row(*list, 0), shown);
}

TEST_F(CollectedNewsTest, AnItemUncollectedOnItsPageIsGoneOnReturn) {
    collectMany(2);
    auto list = showList();
    list->tableViewDidSelectRowAtIndexPath(*list->listTableView(), platform::IndexPath::forRow(0, 0));
    auto page = std::dynamic_pointer_cast<testsupport::RecordedNewsPage>(navigation->topViewController());
    ASSERT_TRUE(page);
    NUV_NewsCollectionDataTool::cancleCollectedWithParam(*page->param, Store::kCollectTable);
    navigation->popViewControllerAnimated(false);
    platform::RunLoop::main().runOnce();
    ASSERT_EQ(list->listTableView()->numberOfRowsInSection(0), 1);
    EXPECT_EQ(row(*list, 0)->titleLabel()->text(), "收藏的第0条");
}

TEST_F(CollectedNewsTest, ThePlainCollectedListLoadsOnlyWhenAskedAndAsksAfterAnUncollect) {
    auto watched = NUV_BaseNewsListModel::create();
    EXPECT_EQ(NUV_NewsCollectViewController::reuseIdForModel(*watched), kNewsCellTypeCommon);
    watched->name = "浦发银行";
    EXPECT_EQ(NUV_NewsCollectViewController::reuseIdForModel(*watched), kNewsCellTypeSelf);

    collectMany(2);
    collectNews(newsId(5), "自选股的文章", "<p>正文</p>");
    auto plain = NUV_NewsCollectViewController::create();
    show(plain);
    EXPECT_EQ(plain->title(), "收藏");
    EXPECT_EQ(plain->listTableView()->numberOfRowsInSection(0), 0);

    plain->needAutoRefresh = true;
    backAgain();
    EXPECT_FALSE(plain->needAutoRefresh);
    ASSERT_EQ(plain->listTableView()->numberOfRowsInSection(0), 3);
    plain->listTableView()->layoutIfNeeded();
    auto first = plain->listTableView()->cellForRowAtIndexPath(platform::IndexPath::forRow(0, 0));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->reuseIdentifier(), kNewsCellTypeCommon);

    plain->tableViewDidSelectRowAtIndexPath(*plain->listTableView(), platform::IndexPath::forRow(0, 0));
    auto page = std::dynamic_pointer_cast<testsupport::RecordedNewsPage>(navigation->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->cellType, 2);
    EXPECT_EQ(page->param->newsID, newsId(5));
    ASSERT_TRUE(page->collectCallBack);
    NUV_NewsCollectionDataTool::cancleCollectedWithParam(*page->param, Store::kCollectTable);
    page->collectCallBack();
    navigation->popViewControllerAnimated(false);
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(plain->listTableView()->numberOfRowsInSection(0), 2);
}

TEST_F(CollectedNewsTest, BothKindsOfRowAndTheClearAlertAsAPersonSeesThem) {
    platform::ScopedTextMeasurer pango{platform::TextMeasurer::makePango()};
    collectNews("000000000001", "央行开展逆回购操作，市场流动性保持合理充裕",
                "<p>央行今日开展七天期逆回购操作，</p><p>中标利率持平。市场人士认为，流动性将保持合理充裕。</p>");
    collectGAO("000000000002", "2018-05-03 09:30:15");
    for (const char* style : {"DAY", "NIGHT"}) {
        SCOPED_TRACE(style);
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(std::string(style));
        NUV_Skin::setSkinType(std::string(style) == "NIGHT" ? 1 : 0);
        auto list = showList();
        platform::RunLoop::main().runOnce(0);
        auto rows = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(rows);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*rows, std::string(style) + "-rows"));
        // The separator under the first row and the title's colour in it.
        auto firstRow = row(*list, 0);
        const auto line = firstRow->separateLine()->convertPointToView(platform::Point(20, 0.25), window.get());
        EXPECT_TRUE(
            testsupport::near(testsupport::at(*rows, line.x, line.y), *NUV_Skin::color("General_Seperator"), 0.05));
        const auto title = firstRow->titleLabel()->frame();
        EXPECT_GT(testsupport::count(*rows, firstRow->contentView()->convertRectToView(title, window.get()),
                                     *NUV_Skin::color("Gen_Label_Text_level1"), 0.1),
                  20);

        tapCleanup(*list);
        ASSERT_TRUE(alertOnScreen());
        clock().advance(1);
        platform::RunLoop::main().runOnce(0);
        auto alert = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(alert);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*alert, std::string(style) + "-alert"));
        press(alertOnScreen(), NUV_AlertView::kLeftButtonTag);
        window->setHidden(true);
    }
}
