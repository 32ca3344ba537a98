#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "news/cells/NUV_NewsCellRoll.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "news/data/NUV_NewsDataStore.h"
#include "news/data/NUV_NewsListDataTool.h"
#include "news/data/NUV_NewsNightThemeManager.h"
#include "news/lists/NUV_NewsListRollViewController.h"
#include "news/lists/NUV_RollSectionHeaderView.h"
#include "news/lists/UQ_NewsTablevView.h"
#include "platform/core/Bundle.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/network/DeviceTrust.h"
#include "platform/ui/Label.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/testing/ScreenInput.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "support/ScreenFixture.h"
#include "support/SnapshotOutput.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::ui;

namespace {

class NewsRollColumnTest : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        clock();
        startStations({testsupport::serving({203})});
        DeviceTrust::installCertificates({identity().certificateDER});
        NUV_SupportFunManager::shareInstance()->netWorkstatus = 2;
    }
    std::shared_ptr<NUV_NewsListRollViewController> roll() {
        auto screen = NUV_NewsListRollViewController::create();
        screen->reqFunType = "N3";
        show(screen);
        return screen;
    }
    static std::shared_ptr<NUV_BaseNewsListModel> live(int n) {
        auto item = NUV_BaseNewsListModel::create();
        item->newsId = "live-" + std::to_string(n);
        item->title = "盘中快讯" + std::to_string(n);
        item->sTime = "2026-03-02 09:3" + std::to_string(n);
        return item;
    }
};

TEST_F(NewsRollColumnTest, TheFirstAndLastRowsCloseTheTimeline) {
    auto screen = roll();
    ASSERT_TRUE(waitOnClock([&] { return screen->newsListModelArray.size() == 20; }));
    auto& table = *screen->listTableView();
    struct Case {
        int items;
        std::vector<std::string> classes;
    };
    const Case cases[] = {
        {1, {"UQ_NewsCellRollFirstCell"}},
        {2, {"UQ_NewsCellRollFirstCell", "UQ_NewsCellRollLastCell"}},
        {5,
         {"UQ_NewsCellRollFirstCell", "NUV_NewsCellRoll", "NUV_NewsCellRoll", "NUV_NewsCellRoll",
          "UQ_NewsCellRollLastCell"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.items);
        screen->newsListModelArray.clear();
        for (int n = 0; n < c.items; ++n) screen->newsListModelArray.push_back(live(n));
        screen->reloadTableView();
        table.layoutIfNeeded();
        for (int row = 0; row < c.items; ++row) {
            auto cell = table.cellForRowAtIndexPath(IndexPath::forRow(row, 0));
            ASSERT_TRUE(cell);
            EXPECT_EQ(cell->className(), c.classes[size_t(row)]);
            auto timeline = std::dynamic_pointer_cast<NewsTimelineCell>(cell);
            // Only the middle rows re-measure the list as they fold.
            EXPECT_EQ(bool(timeline->cellRollDelegate.lock()), c.classes[size_t(row)] == "NUV_NewsCellRoll");
        }
    }
}

TEST_F(NewsRollColumnTest, ATapFoldsOrUnfoldsAndMarksReadOnlyWhereReadMarksAreOn) {
    for (bool readMarks : {false, true}) {
        SCOPED_TRACE(readMarks);
        NUV_SupportFunManager::shareInstance()->bSupportNewsReaded = readMarks;
        auto screen = roll();
        // The station's page, after the stored one.
        ASSERT_TRUE(waitOnClock([&] { return screen->newsListModelArray.size() == 20 && !screen->isLoading; }));
        // A middle item taller than the fold, stored as the station's are.
        auto item = live(readMarks ? 7 : 8);
        for (int line = 0; line < 8; ++line) *item->title += "沪深两市成交额连续三日突破万亿元，北向资金净买入。";
        NUV_NewsListDataTool::saveData({item}, "N3");
        screen->newsListModelArray[2] = item;
        screen->reloadTableView();
        auto& table = *screen->listTableView();
        table.layoutIfNeeded();
        const double folded = table.rectForRowAtIndexPath(IndexPath::forRow(2, 0)).size.height;
        ASSERT_TRUE(drive::tapRow(table, IndexPath::forRow(2, 0)));
        RunLoop::main().runOnce();
        EXPECT_TRUE(item->isUnfold);
        EXPECT_EQ(item->isReaded, readMarks);
        EXPECT_EQ(NUV_NewsDataStore::shardedDataStore()->getNewsItemReadStateWithNewsId(*item->newsId, "N3"),
                  readMarks);
        table.layoutIfNeeded();
        EXPECT_GT(table.rectForRowAtIndexPath(IndexPath::forRow(2, 0)).size.height, folded);
        ASSERT_TRUE(drive::tapRow(table, IndexPath::forRow(2, 0)));
        RunLoop::main().runOnce();
        table.layoutIfNeeded();
        EXPECT_FALSE(item->isUnfold);
        EXPECT_EQ(table.rectForRowAtIndexPath(IndexPath::forRow(2, 0)).size.height, folded);
    }
}

TEST_F(NewsRollColumnTest, StoredItemsFirstThenTheStationsAndTheSectionHeaderInBothModes) {
    NUV_NewsListDataTool::saveData({live(1)}, "N3");
    // The station's page held back a moment, so that a quick answer cannot replace the stored one before it is seen.
    at(0).setFault("/api/news20/list", station::Fault::delay(1).only(1));
    auto screen = roll();
    ASSERT_EQ(screen->newsListModelArray.size(), 1u);
    EXPECT_EQ(screen->newsListModelArray[0]->newsId, "live-1");
    ASSERT_TRUE(waitOnClock([&] { return screen->newsListModelArray.size() == 20; }));
    for (bool night : {false, true}) {
        NUV_NewsNightThemeManager::saveNightModeState(night);
        auto header = NUV_RollSectionHeaderView::create(Rect(0, 0, 375, 30));
        header->setTitle("今天");
        EXPECT_EQ(header->contentLabel()->text(), "今天");
        EXPECT_EQ(header->contentLabel()->frame(), Rect(0, 0, 375, 30));
        EXPECT_EQ(header->contentLabel()->textColor(),
                  NUV_HexToUIColor::nuv_colorWithHexString(night ? "5a6773" : "888888"));
    }
}

TEST_F(NewsRollColumnTest, TheLiveColumnInBothSkins) {
    ScopedTextMeasurer pango(TextMeasurer::makePango());
    for (const char* style : {"DAY", "NIGHT"}) {
        SCOPED_TRACE(style);
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(std::string(style));
        NUV_Skin::setSkinType(std::string(style) == "NIGHT" ? 1 : 0);
        auto screen = roll();
        ASSERT_TRUE(waitOnClock([&] { return screen->newsListModelArray.size() == 20; }));
        auto& table = *screen->listTableView();
        table.layoutIfNeeded();
        ASSERT_TRUE(drive::tapRow(table, IndexPath::forRow(2, 0)));
        clock().advance(1);
        RunLoop::main().runOnce();
        auto shot = snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        EXPECT_FALSE(testsupport::writeSnapshotPNG(*shot, style).empty());
    }
}

} // namespace
