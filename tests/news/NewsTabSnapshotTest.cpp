/*
 * Renders the news tab, its channel editor and the segmented layout to PNG files in the DAY and
 * NIGHT skins, and checks chosen spots of the pictures against expected colours. The fixture sets
 * the skin first and then runs the test body, which builds its screen, drives it on the fixture's
 * clock and takes a picture of the window. View frames are converted to window coordinates before
 * a picture is probed. The skin has to be set before a screen is built, as no skin notification is
 * posted here.
 */
#include "NewsColumnFixture.h"

#include "news/data/NUV_TagMenuDataSource.h"
#include "news/tab/NUV_BaseNewsViewController.h"
#include "news/tab/NUV_NewsEditViewController.h"
#include "news/tab/NUV_NewsMainViewController.h"
#include "news/tab/NUV_NewsViewController.h"
#include "news/tab/NewsPageController.h"
#include "news/tab/UQ_NewsEditorCell.h"
#include "news/tab/UQ_NewsEditorTableView.h"
#include "news/tab/UQ_NewsMainScrollView.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PageMenuItem.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/Switch.h"
#include "platform/ui/testing/Input.h"
#include "shell/NUV_BaseNavigationController.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"
#include "widgets/NUV_SegmentButton.h"
#include "widgets/NUV_SegmentedControlView.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::ui;
using testsupport::count;

namespace {

// Reads the skin in force at the moment of the call, so the same key gives different colours in
// the two passes. The key must exist, since the result is dereferenced directly.
Color skinColor(const char* key) { return *UQ_SkinCollector::currentColor(key); }

class NewsTabSnapshotTest : public testsupport::NewsColumnFixture {
protected:
    // The base set-up comes first. The switch must be on before a root is created, or the root
    // builds the segmented layout and has no tab to photograph.
    void SetUp() override {
        NewsColumnFixture::SetUp();
        NUV_SupportFunManager::shareInstance()->bSwitchNewNews = true;
        NUV_TagMenuDataSource::dictionaryOfTagMenuData();
    }
    // Runs the body once per skin, with the style name for use in file names. The body has to
    // create its own screens, because nothing here recolours one built in the previous pass.
    void inBothSkins(const std::function<void(const char* style)>& shoot) {
        for (const char* style : {"DAY", "NIGHT"}) {
            SCOPED_TRACE(style);
            UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(std::string(style));
            // The skin type is held apart from the style string, so both are set together: 1 for
            // NIGHT, 0 for DAY.
            NUV_Skin::setSkinType(std::string(style) == "NIGHT" ? 1 : 0);
            shoot(style);
            // The window is still null if the body gave up before showing anything.
            if (window) window->setHidden(true);
        }
    }
    // Runs the main loop once so that queued work reaches the screen before the picture. A failed
    // snapshot adds nothing to the written list, so callers assert the image before they read its
    // last entry.
    std::shared_ptr<Image> shot(const std::string& name) {
        RunLoop::main().runOnce();
        auto image = snapshotImage(*window, 2);
        if (image) written.push_back(testsupport::writeSnapshotPNG(*image, name));
        return image;
    }
    Rect inWindow(View& view) { return view.convertRectToView(view.bounds(), window.get()); }

    // As a member it exists before SetUp runs, so text in the screens under test is measured with
    // Pango from their first layout on.
    ScopedTextMeasurer pango{TextMeasurer::makePango()};
    std::vector<std::string> written;
};

} // namespace

TEST_F(NewsTabSnapshotTest, TheTabOnTheHeadlinesAndWithItsHeaderUp) {
    inBothSkins([&](const char* style) {
        auto root = NUV_NewsViewController::create();
        show(root);
        advanceAndWaitForReplies(1);
        auto tab = root->newsMainViewController();
        ASSERT_TRUE(tab);
        auto image = shot(std::string("tab-") + style);
        ASSERT_TRUE(image);
        SCOPED_TRACE(written.back());
        const Rect carousel = inWindow(*tab->filmCarousel());
        // Two points in from the corner lies on the carousel's background, clear of its centred
        // picture.
        EXPECT_TRUE(testsupport::near(testsupport::at(*image, carousel.minX() + 2, carousel.minY() + 2),
                                      skinColor("NavigationBar_Color_Background")));

        // The shipped channels: the live column second, the watch-list news fourth.
        for (const auto& [index, name] : {std::pair<int64_t, const char*>{1, "tab-live-"}, {3, "tab-watchlist-"}}) {
            tab->filmCarousel()->setCurrentItemIndex(index);
            advanceAndWaitForReplies(1);
            ASSERT_TRUE(shot(name + std::string(style)));
        }
        // Back to the third column, which makes the menu item tagged 6252 the selected one in the
        // checks below.
        tab->filmCarousel()->setCurrentItemIndex(2);
        advanceAndWaitForReplies(1);
        // 65 points is the whole way the header travels: the carousel's opacity, 1 - y/65, reaches
        // 0 there.
        tab->mainScrollView()->setContentOffset({0, 65});
        advanceAndWaitForReplies(0.5);
        auto collapsed = shot(std::string("tab-collapsed-") + style);
        ASSERT_TRUE(collapsed);
        // Up, the menu shows just below the status bar (the carousel covers most of it while it is down): its
        // background beside a title and the selected title in its colour.
        auto menu = tab->pageViewController()->menuView();
        const Rect menuFrame = inWindow(*menu);
        EXPECT_GE(menuFrame.minY(), StatusBar::shared().height());
        EXPECT_LT(menuFrame.minY(), StatusBar::shared().height() + 30);
        EXPECT_TRUE(testsupport::near(testsupport::at(*collapsed, menuFrame.minX() + 2, menuFrame.minY() + 3),
                                      skinColor("NavigationBar_Color_HQBackground")));
        // Menu items are tagged 6250 plus their column index, so 6252 belongs to column 2 and 6250
        // to the first.
        auto selected = std::dynamic_pointer_cast<PageMenuItem>(menu->viewWithTag(6250 + 2));
        ASSERT_TRUE(selected);
        // Counting matching pixels, with a minimum of more than ten, proves the title is drawn in
        // its colour without fixing the shapes of the glyphs.
        EXPECT_GT(count(*collapsed, inWindow(*selected), skinColor("News_SegmentFontColor_Sel"), 0.08), 10);
        // The other titles read on the menu too, apart from the selected one.
        auto other = std::dynamic_pointer_cast<PageMenuItem>(menu->viewWithTag(6250));
        ASSERT_TRUE(other);
        EXPECT_GT(count(*collapsed, inWindow(*other), skinColor("News_SegmentFontColor_Nor"), 0.08), 10);
        // Compares the two skin colours themselves, independent of the picture, so a skin with an
        // unreadable pair fails even if the title was drawn as told.
        EXPECT_GE(testsupport::contrastRatio(skinColor("News_SegmentFontColor_Nor"),
                                             skinColor("NavigationBar_Color_HQBackground")),
                  2.5);
    });
}

TEST_F(NewsTabSnapshotTest, TheEditorWithAChannelOffAndARowLifted) {
    inBothSkins([&](const char* style) {
        auto editor = NUV_NewsEditViewController::create();
        show<NUV_BaseNavigationController>(editor);
        auto table = editor->tableview();
        table->layoutIfNeeded();
        // Looks the cell up again on each call instead of keeping a pointer, as the table may show
        // a row with another cell after a change.
        auto cell = [&](int64_t row) {
            return std::dynamic_pointer_cast<UQ_NewsEditorCell>(table->cellForRowAtIndexPath({0, row}));
        };
        ASSERT_TRUE(cell(5));
        ASSERT_TRUE(drive::tap(*cell(5)->selectedSW));
        // Holding for 0.6 seconds lifts row 1, and the move carries it to row 2 in four steps. The
        // finger stays down until after the checks, so the picture shows the row in flight.
        auto finger = press(*table, table->rectForRowAtIndexPath({0, 1}).center());
        finger->hold(clock(), 0.6);
        finger->moveTo(table->rectForRowAtIndexPath({0, 2}).center(), 4);
        clock().advance(0.3);
        auto image = shot(std::string("editor-") + style);
        ASSERT_TRUE(image);
        SCOPED_TRACE(written.back());
        EXPECT_TRUE(cell(5)->dragBtn->hidden());
        // The table's reference to the lifted row's picture is weak, so it locks only while that
        // picture is alive.
        EXPECT_TRUE(table->snapshot.lock());
        EXPECT_GT(count(*image, inWindow(*cell(0)->titleLa), skinColor("News_FontColor_ListCellTitle"), 0.08), 10);
        // The bar in the colour its title and Done are written for.
        const Rect bar = inWindow(*editor->navigationController()->navigationBar());
        EXPECT_TRUE(testsupport::near(testsupport::at(*image, bar.minX() + 4, bar.minY() + 4),
                                      skinColor("NavigationBar_Color_HQBackground")));
        // Ends the drag and lets it settle, so the pass for the other skin does not begin with a
        // touch still down.
        finger->lift();
        clock().advance(0.5);
    });
}

TEST_F(NewsTabSnapshotTest, TheSegmentedLayoutWithItsMorePanel) {
    NUV_SupportFunManager::shareInstance()->bSupportNewsSource = true;
    // The page configuration as the start-up reads it: seven news functions.
    NUV_ConfigManager::getInstance()->readConfigFileWithType(NUV_ConfigManager::kOnlineType);
    inBothSkins([&](const char* style) {
        auto base = NUV_BaseNewsViewController::create();
        show(base);
        // Called directly, so the segmented layout is built although SetUp has switched the new
        // tab on.
        base->oldVersionNewsUI();
        advanceAndWaitForReplies(1);
        ASSERT_TRUE(base->segmentedControl());
        // Index 4 is the "更多" segment. It opens the panel and leaves the first segment selected,
        // which is why the colour checks below use segments 0 and 1.
        base->segmentedControl(*base->segmentedControl(), 4);
        advanceAndWaitForReplies(0.5);
        auto image = shot(std::string("older-more-") + style);
        ASSERT_TRUE(image);
        SCOPED_TRACE(written.back());
        ASSERT_TRUE(base->moreView());
        // Panel buttons carry the index of their function. Indexes 0 to 3 have segments of their
        // own, so the panel starts at 4.
        auto first = base->moreView()->viewWithTag(4);
        ASSERT_TRUE(first);
        // The panel's first button on white, inside the page.
        const Rect button = inWindow(*first);
        EXPECT_TRUE(
            testsupport::near(testsupport::at(*image, button.minX() + 4, button.minY() + 4), Color::whiteColor()));
        // The selected segment stands out from the others by its title colour (above its mark) and its mark.
        const auto& segments = base->segmentedControl()->buttons();
        Rect selectedTitle = inWindow(*segments[0]);
        // Takes the mark's strip off the bottom, so that only pixels of the title itself can
        // satisfy the count.
        selectedTitle.size.height -= 6;
        EXPECT_GT(count(*image, selectedTitle, skinColor("HangQing_FontColor_SegmentSel"), 0.08), 10);
        EXPECT_GT(count(*image, inWindow(*segments[1]), skinColor("HangQing_FontColor_SegmentNor"), 0.08), 10);
    });
}
