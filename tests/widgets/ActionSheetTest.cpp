/*
 * Shows an action sheet in a real window under a test clock and checks where it rests, how its
 * rows look, what a tap reports and what is drawn. The fixture's show() builds a sheet, moves the
 * clock past the slide-in and runs the main loop once, so each test starts from a settled sheet.
 * Taps go through the input driver and come back through the shared Chooser, while colours are
 * read from a snapshot. The expected frames assume a 375 x 667 point window.
 */
#include "widgets/NUV_ActionSheet.h"
#include "widgets/NUV_ActionSheetCell.h"

#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinSupport.h"
#include "support/SnapshotOutput.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

using platform::Rect;
namespace ui = platform::ui;
namespace drive = platform::ui::drive;

namespace {

// Keeps each reported index in order, so one comparison proves both which row was reported and
// that it was reported once.
struct Chooser : NUV_ActionSheetDelegate {
    std::vector<int64_t> chosen;
    void NUV_ActionSheetDidSelected(int64_t index) override { chosen.push_back(index); }
};

class ActionSheetTest : public testing::Test {
protected:
    void SetUp() override {
        clock.setLocal(2026, 3, 2, 10, 30, 0);
        window = ui::Window::create();
        window->makeKeyAndVisible();
    }
    void TearDown() override { window->setHidden(true); }
    // The titles, row height and selection are set before showInView, because the content view
    // takes its height when it is shown and does not follow later titles. A row height of 0
    // selects the sheet's own 40 points. The 0.2 s step equals the slide's duration, so callers
    // see the resting frame.
    std::shared_ptr<NUV_ActionSheet> show(double rowHeight, std::vector<std::string> titles, int64_t selected = 0) {
        auto sheet = NUV_ActionSheet::create();
        sheet->setTitles(titles);
        sheet->fRowHeight = rowHeight;
        sheet->nSelectedIndex = selected;
        sheet->delegate = chooser;
        sheet->showInView(*window);
        clock.advance(0.2);
        platform::RunLoop::main().runOnce();
        return sheet;
    }
    // Gives null when the row has no cell or the cell is of another class. The tests dereference
    // the result directly, so they ask only for rows that are on screen.
    std::shared_ptr<NUV_ActionSheetCell> cell(NUV_ActionSheet& sheet, int64_t row) {
        return std::dynamic_pointer_cast<NUV_ActionSheetCell>(
            sheet.tableView()->cellForRowAtIndexPath(platform::IndexPath::forRow(row, 0)));
    }

    platform::TestClock clock;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<Chooser> chooser = std::make_shared<Chooser>();
};

} // namespace

TEST_F(ActionSheetTest, HeightRestsOnTheBottomEdge) {
    // Three rows at the default 40 points make 120 and put the top at 667 - 120 = 547; at 50
    // points they make 150 and the top is 517.
    for (auto [rowHeight, expected] : {std::pair{0.0, 120.0}, std::pair{50.0, 150.0}}) {
        auto sheet = show(rowHeight, {"A", "B", "C"});
        EXPECT_EQ(sheet->contentView()->frame(), Rect(0, 667 - expected, 375, expected));
        EXPECT_EQ(sheet->backgroundView()->alpha(), 1);
        sheet->removeFromSuperview();
    }
}

TEST_F(ActionSheetTest, RowsFontSelectionAndCorners) {
    auto sheet = show(0, {"A", "B", "C"}, 1);
    EXPECT_EQ(cell(*sheet, 0)->label->font(), platform::Font::systemFont(14));
    // The label stops half a point short of the 40-point row.
    EXPECT_EQ(cell(*sheet, 0)->label->frame(), Rect(0, 0, 375, 39.5));
    EXPECT_TRUE(cell(*sheet, 1)->label->highlighted());
    EXPECT_EQ(cell(*sheet, 1)->label->highlightedTextColor(), platform::Color::redColor());
    EXPECT_FALSE(cell(*sheet, 0)->label->highlighted());
    // Only the first row's label carries a mask, since the sheet's rounded corners are at its top.
    EXPECT_TRUE(cell(*sheet, 0)->label->layer()->mask());
    EXPECT_FALSE(cell(*sheet, 1)->label->layer()->mask());
    EXPECT_FALSE(cell(*sheet, 2)->label->layer()->mask());
    sheet->removeFromSuperview();

    // An index past the last row, 5 with two titles, selects nothing, and with no titles even
    // index 0 selects nothing.
    auto none = show(0, {"A", "B"}, 5);
    EXPECT_FALSE(none->tableView()->indexPathForSelectedRow());
    none->removeFromSuperview();
    auto empty = show(0, {}, 0);
    EXPECT_FALSE(empty->tableView()->indexPathForSelectedRow());
}

TEST_F(ActionSheetTest, TitlesSetAfterShowingLeaveTheTable) {
    auto sheet = show(0, {"A", "B"});
    sheet->setTitles({"A", "B", "C", "D"});
    // The row count follows the new titles at once, but the height stays at the 2 x 40 points
    // measured when the sheet was shown.
    EXPECT_EQ(sheet->nRowNumber(), 4);
    EXPECT_EQ(sheet->contentView()->frame().size.height, 80);
}

TEST_F(ActionSheetTest, BackdropTapDoesNothingRowTapReportsAndSlidesOut) {
    auto sheet = show(0, {"A", "B", "C"});
    // The point is well above the sheet's top at 547. The full second that follows is longer than
    // the slide-out, so a dismissal started by this tap would have finished and been noticed.
    drive::tapAt(window, {180, 100});
    clock.advance(1);
    EXPECT_TRUE(sheet->superview());
    EXPECT_TRUE(chooser->chosen.empty());

    ASSERT_TRUE(drive::tap(*cell(*sheet, 2)));
    EXPECT_EQ(chooser->chosen, std::vector<int64_t>{2});
    // The frame holds its final value as soon as the row is tapped, and the animation record alone
    // carries the movement.
    EXPECT_EQ(sheet->contentView()->frame().origin.y, 667);
    EXPECT_EQ(sheet->contentView()->layer()->animationForKey("position")->duration, 0.2);
    // 0.19 s is just inside the 0.2 s slide and the sheet is still attached; 0.21 s in total is
    // just past it and the sheet is gone.
    clock.advance(0.19);
    EXPECT_TRUE(sheet->superview());
    clock.advance(0.02);
    EXPECT_FALSE(sheet->superview());
}

TEST_F(ActionSheetTest, SnapshotShowsWhiteRowsWithTheSelectedTitleInRedInBothStyles) {
    platform::ScopedTextMeasurer pango(platform::TextMeasurer::makePango());
    platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
    UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
    window->setBackgroundColor(platform::Color::whiteColor());
    // The sheet draws in fixed colours: the night style looks the same.
    for (const char* style : {"DAY", "NIGHT"}) {
        SCOPED_TRACE(style);
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        // The style name and the numeric skin type are two separate settings and have to be
        // switched together.
        NUV_Skin::setSkinType(std::string(style) == "NIGHT" ? 1 : 0);
        auto sheet = show(50, {"拍照", "从相册选择", "取消"}, 1);
        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, std::string("sheet-") + style));
        // The backdrop over white, the white rows, red ink in the selected row only.
        const auto backdrop = shot->pixel(2 * 10, 2 * 100);
        // The sample at (10, 100) is above the sheet. Pixel coordinates are twice the points
        // because the snapshot is taken at scale 2.
        EXPECT_NEAR(backdrop.red, 0.88, 0.02);
        int red = 0, redElsewhere = 0;
        // Scans the whole sheet, from 667 - 3 x 50 = 517 down. Row 1, the selected one, covers 567
        // to 617, and red ink outside that band is counted apart.
        for (int y = 2 * 517; y < 2 * 667; ++y)
            for (int x = 0; x < 2 * 375; ++x) {
                // The limits leave out the paler pixels at glyph edges, where red blends into the
                // white row.
                const auto p = shot->pixel(x, y);
                const bool isRed = p.red > 0.8 && p.green < 0.4 && p.blue < 0.4;
                if (isRed && y >= 2 * 567 && y < 2 * 617)
                    ++red;
                else if (isRed)
                    ++redElsewhere;
            }
        EXPECT_GT(red, 20);
        EXPECT_EQ(redElsewhere, 0);
        EXPECT_EQ(shot->pixel(2 * 10, 2 * 540), platform::Color::whiteColor());
        // Removed so that the next style's snapshot holds only its own sheet.
        sheet->removeFromSuperview();
    }
}
