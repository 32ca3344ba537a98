/*
 * Draws news list screens under each of two skins and judges the picture by counting the pixels of
 * a skin color inside a view's rectangle. inBothSkins sets the skin and calls the test's lambda,
 * which shows a screen, waits for its items, lays out the table and calls shot for the image. The
 * order counts: colors and cells belong to the current skin and layout, so the skin is set before
 * the screen is made and cells are looked up after layoutIfNeeded.
 */
#include "NewsColumnFixture.h"

#include "news/cells/NUV_BaseNewsListCell.h"
#include "news/cells/TavLiveNewsViewCell.h"
#include "news/lists/TavLiveNewsListViewController.h"
#include "news/lists/TavMajorNewsCardViewController.h"
#include "news/lists/TavMarketLiveNewsListViewController.h"
#include "news/lists/UQ_NewsBKTTListViewController.h"
#include "news/lists/UQ_NewsTablevView.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/testing/Input.h"
#include "platform/ui/testing/ScreenInput.h"
#include "skin/NUV_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::ui;
using station::Fault;
using testsupport::count;

namespace {

// Reads the color at the time of the call, so it has to be called inside the inBothSkins lambda.
// The result is dereferenced, so the key must exist in the current skin.
Color skinColor(const char* key) { return *UQ_SkinCollector::currentColor(key); }

std::string liveTitle(int sentences) {
    std::string text;
    for (int i = 0; i < sentences; ++i) text += "沪深两市成交额较前一交易日明显放大，北向资金净流入超五十亿元，";
    return text;
}

class NewsListsSnapshotTest : public testsupport::NewsColumnFixture {
protected:
    // Each skin in turn: the screen is made after the switch, as a person opening it then would see it.
    void inBothSkins(const std::function<void(const char* style)>& shoot) {
        // An ASSERT inside shoot returns from the lambda alone, so the second skin still runs
        // after a failure in the first.
        for (const char* style : {"DAY", "NIGHT"}) {
            SCOPED_TRACE(style);
            // Both skin engines switch, as the app's skin switch does.
            UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(std::string(style));
            NUV_Skin::setSkinType(std::string(style) == "NIGHT" ? 1 : 0);
            shoot(style);
            if (window) window->setHidden(true);
        }
    }
    // Runs the main loop once before drawing, so that work queued by the last tap or load gets its
    // turn. written grows only when there is an image, so callers assert the image before they
    // read written.back().
    std::shared_ptr<Image> shot(const std::string& name) {
        RunLoop::main().runOnce();
        auto image = snapshotImage(*window, 2);
        if (image) written.push_back(testsupport::writeSnapshotPNG(*image, name));
        return image;
    }
    // The image covers the whole window, while a cell's frame is relative to its table, so
    // rectangles are converted before pixels are counted.
    Rect inWindow(View& view) { return view.convertRectToView(view.bounds(), window.get()); }
    void showInCard(const std::shared_ptr<ViewController>& card) {
        auto host = testsupport::CardHost::create(card);
        show(host);
        UQ_Skin::setUq_backgroundColorCollector(
            *host->view(),
            UQ_SkinCollector::skinCollectorWithCollectorKey("HangQing_background_color", UQ_SkinResolverTypeColor));
    }

    // A member, so it is in place from the fixture's construction to its end; row heights, and
    // with them the folds, depend on the measurer.
    ScopedTextMeasurer pango{TextMeasurer::makePango()};
    std::vector<std::string> written;
};

TEST_F(NewsListsSnapshotTest, TheLiveListWithAFoldedAndAnUnfoldedItem) {
    // Set once, outside the skin loop, so both rounds load the same four items. Rows 1 and 2 get
    // the same long text, which leaves the fold as the one difference between their heights.
    at(0).setFault("/api/news20/list", Fault::statusCode(200, reply({"券商板块午后拉升，多股涨停", liveTitle(3),
                                                                     liveTitle(3), "创业板指收涨1.2%"})));
    inBothSkins([&](const char* style) {
        auto screen = TavLiveNewsListViewController::create();
        screen->reqFunType = "N3";
        screen->setTitle("股市直播");
        show(screen);
        ASSERT_TRUE(waitOnClock([&] { return screen->newsListModelArray.size() == 4; }));
        auto& table = *screen->listTableView();
        table.layoutIfNeeded();
        auto unfold =
            std::dynamic_pointer_cast<TavLiveNewsViewCell>(table.cellForRowAtIndexPath(IndexPath::forRow(2, 0)));
        ASSERT_TRUE(unfold);
        ASSERT_TRUE(drive::tap(*unfold->foldButton()));
        table.layoutIfNeeded();
        // Looked up again after the tap: unfolding reloads the row, and the cell held before may
        // no longer be the one on screen.
        auto folded =
            std::dynamic_pointer_cast<TavLiveNewsViewCell>(table.cellForRowAtIndexPath(IndexPath::forRow(1, 0)));
        auto unfolded =
            std::dynamic_pointer_cast<TavLiveNewsViewCell>(table.cellForRowAtIndexPath(IndexPath::forRow(2, 0)));
        ASSERT_TRUE(folded && unfolded);
        EXPECT_LT(folded->frame().size.height, unfolded->frame().size.height);
        auto image = shot(style);
        ASSERT_TRUE(image);
        SCOPED_TRACE(written.back());
        // Unread titles, the fold buttons' texts and the timeline between the rows' dots.
        EXPECT_GT(count(*image, inWindow(*folded->titleLabel()), skinColor("News_Content_Text_Color_No_Read"), 0.05),
                  50);
        EXPECT_GT(count(*image, inWindow(*folded->foldButton()), skinColor("News_SegmentFontColor_Sel"), 0.08), 10);
        EXPECT_GT(count(*image, inWindow(*unfolded->foldButton()), skinColor("News_SegmentFontColor_Sel"), 0.08), 10);
        // The strip starts 20 below the line's top and is 20 high: a line from y 200 is sampled
        // from 220 to 240. The color is a literal, so the same one is expected under both skins.
        Rect line = inWindow(*unfolded->downLineView);
        EXPECT_GT(
            count(*image, Rect(line.minX(), line.minY() + 20, line.size.width, 20), testsupport::hex(0x4D9AF3), 0.1),
            0);
    });
}

TEST_F(NewsListsSnapshotTest, BothCardBodiesInTheHomeCardsPlace) {
    inBothSkins([&](const char* style) {
        auto live = TavMarketLiveNewsListViewController::create();
        showInCard(live);
        ASSERT_TRUE(waitOnClock([&] { return live->newsListModelArray.size() == 3; }));
        live->tableview->layoutIfNeeded();
        auto image = shot(std::string("live-") + style);
        ASSERT_TRUE(image);
        SCOPED_TRACE(written.back());
        auto first = std::dynamic_pointer_cast<TavLiveNewsViewCell>(
            live->tableview->cellForRowAtIndexPath(IndexPath::forRow(0, 0)));
        ASSERT_TRUE(first);
        EXPECT_GT(count(*image, inWindow(*first->titleLabel()), skinColor("News_Content_Text_Color_No_Read"), 0.05),
                  50);
        // The card body must begin at least 64 below the root view's top: with that view at y 0, a
        // first row at y 60 would fail.
        EXPECT_GE(inWindow(*first).minY(), 64 + window->rootViewController()->view()->frame().minY());

        auto headlines = TavMajorNewsCardViewController::create();
        showInCard(headlines);
        ASSERT_TRUE(waitOnClock([&] { return headlines->newsListModelArray.size() == 3; }));
        headlines->listTableView()->layoutIfNeeded();
        image = shot(std::string("headlines-") + style);
        ASSERT_TRUE(image);
        SCOPED_TRACE(written.back());
        auto row = std::dynamic_pointer_cast<NUV_BaseNewsListCell>(
            headlines->listTableView()->cellForRowAtIndexPath(IndexPath::forRow(0, 0)));
        ASSERT_TRUE(row);
        // With the 93-high row at y 64, maxY is 157 and the separator strip runs from y 156 to 157
        // and from x 100 to 300.
        Rect rowInWindow = inWindow(*row);
        EXPECT_DOUBLE_EQ(rowInWindow.size.height, 93);
        EXPECT_GT(count(*image, inWindow(*row->titleLabel()), skinColor("News_Content_Text_Color_No_Read"), 0.05), 50);
        // The separator under the first row.
        EXPECT_GT(
            count(*image, Rect(100, rowInWindow.maxY() - 1, 200, 1), skinColor("News_List_SeparatorLine_Color"), 0.05),
            50);
    });
}

TEST_F(NewsListsSnapshotTest, TheSectorList) {
    NUV_SettingManager::shareInstance()->isNewsSourceGet = true;
    inBothSkins([&](const char* style) {
        auto screen = UQ_NewsBKTTListViewController::create();
        screen->reqFunType = "N5";
        screen->setTitle("板块头条");
        show(screen);
        ASSERT_TRUE(waitOnClock([&] { return screen->newsListModelArray.size() == 20; }));
        auto& table = *screen->listTableView();
        table.layoutIfNeeded();
        // The first row read, the others not.
        ASSERT_TRUE(drive::tapRow(table, IndexPath::forRow(1, 0)));
        // The tap opened another screen over the list. Going back without animation puts the list
        // on screen again before the shot.
        navigation->popToViewController(screen.get(), false);
        table.layoutIfNeeded();
        auto image = shot(style);
        ASSERT_TRUE(image);
        SCOPED_TRACE(written.back());
        auto read =
            std::dynamic_pointer_cast<NUV_BaseNewsListCell>(table.cellForRowAtIndexPath(IndexPath::forRow(1, 0)));
        auto unread =
            std::dynamic_pointer_cast<NUV_BaseNewsListCell>(table.cellForRowAtIndexPath(IndexPath::forRow(2, 0)));
        ASSERT_TRUE(read && unread);
        EXPECT_GT(count(*image, inWindow(*read->titleLabel()), skinColor("News_Content_Text_Color_Read"), 0.05), 50);
        // Zero unread-colored pixels shows that the title was recolored as a whole, which a count
        // of the read color alone could not prove.
        EXPECT_EQ(count(*image, inWindow(*read->titleLabel()), skinColor("News_Content_Text_Color_No_Read"), 0.05), 0);
        EXPECT_GT(count(*image, inWindow(*unread->titleLabel()), skinColor("News_Content_Text_Color_No_Read"), 0.05),
                  50);
    });
}

} // namespace
