/*
 * Drives a quote table made of a fixed left half and a right half that scrolls sideways, and
 * checks that the two behave as one. Most tests take a loaded table from the fixture, act on it
 * through simulated drags and taps or direct calls, and then read frames, offsets and the messages
 * gathered by the recording delegate. Work that is queued needs settle() before it can be read,
 * and animations and decelerations need the test clock moved on. The expected numbers follow from
 * the sizes given to the fixture and the 80-point columns.
 */
#include "quotes/table/NUV_HQListTableView.h"
#include "quotes/table/NUV_ListText.h"
#include "quotes/table/NUV_leftListTableCell.h"
#include "quotes/table/NUV_listTableTitleView.h"
#include "quotes/table/NUV_rightListTableCell.h"
#include "quotes/table/NUV_sortBotton.h"

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/testing/Input.h"
#include "platform/ui/testing/ScreenInput.h"
#include "support/WidgetFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace ui = platform::ui;
namespace drive = platform::ui::drive;
using platform::IndexPath;
using platform::Point;
using platform::Rect;
using Row = NUV_HQListTableView::Row;

namespace {

// Keeps the messages in order of arrival and in full, so a test can check the number of calls as
// well as their contents; a message sent twice shows up as a second entry.
struct TableEvents : NUV_HQListTableViewDelegate {
    std::vector<IndexPath> taps;
    std::vector<std::pair<int64_t, int>> sorts;
    std::vector<std::pair<int64_t, int64_t>> pages;
    int refreshes = 0;
    void hqListTableViewClick(const IndexPath& indexPath) override { taps.push_back(indexPath); }
    void hqListTableTiltleClick(int64_t index, int type) override { sorts.emplace_back(index, type); }
    void loadMoreDataFromScrollPointRow(int64_t row, int64_t count) override { pages.emplace_back(row, count); }
    void tableViewRefreshAction() override { ++refreshes; }
};

std::shared_ptr<NUV_ListText> text(const std::string& value, double width) {
    return NUV_ListText::listTextWithFont(platform::Font::systemFont(15), nullptr, value, platform::TextAlignment::Left,
                                          width);
}

// One fixed title of `leftWidth` and `rightColumns` scrolling titles of 80 points.
Row titles(double leftWidth, int rightColumns) {
    // The result has one entry more than `rightColumns`, so the rows loaded with it need that many
    // columns too; makeTable adds the one for this reason.
    Row row{text("名称", leftWidth)};
    for (int i = 0; i < rightColumns; ++i) row.push_back(text("列" + std::to_string(i), 80));
    return row;
}

// A cell's text is its row and column, so \"3-1\" proves where it came from after the split. Cells
// are 80 wide even in the fixed column, so a left half of 100 points can come from the title
// alone.
std::vector<Row> rows(int count, int columns) {
    std::vector<Row> out;
    for (int r = 0; r < count; ++r) {
        Row row;
        for (int c = 0; c < columns; ++c) row.push_back(text(std::to_string(r) + "-" + std::to_string(c), 80));
        out.push_back(row);
    }
    return out;
}

class HQListTableView : public testsupport::WidgetFixture {
protected:
    // A 375 × 600 table with a 40-point title row, 55-point rows and a 60-point column pitch.
    std::shared_ptr<NUV_HQListTableView> makeTable(int rowCount = 40, int rightColumns = 6, double leftWidth = 100) {
        // The settings go in before the load so that the first layout already has them. The last
        // argument of the load is the number of fixed columns, here one.
        auto table = NUV_HQListTableView::create(Rect{0, 0, 375, 600});
        table->hqListTableViewDelegate = events;
        table->fHeaderHeight = 40;
        table->fRowHeight = 55;
        table->titleWidth = 60;
        table->beginSortType = 1;
        table->arrowRightImg = platform::Image::named("arrowRight.png");
        window->addSubview(table);
        table->reLoadListTableViewData(rows(rowCount, rightColumns + 1), titles(leftWidth, rightColumns), 1);
        settle();
        return table;
    }
    // Runs what the load has queued on the main loop, then lays out, in that order, so that the
    // layout sees the result of the queued work.
    void settle() {
        platform::RunLoop::main().runOnce(0);
        window->layoutIfNeeded();
    }

    // Time passes in steps chosen by the test, so animations can be checked before and after they
    // run without waiting.
    platform::TestClock clock;
    // The fixture shares ownership of the delegate, so the recorder lives through the test however
    // the table holds it.
    std::shared_ptr<TableEvents> events = std::make_shared<TableEvents>();
};

} // namespace

TEST_F(HQListTableView, SplitsTheColumnsAndLaysOutBothHalves) {
    auto table = makeTable();
    EXPECT_EQ(table->leftTitleArray.size(), 1u);
    EXPECT_EQ(table->rightTitleArray.size(), 6u);
    ASSERT_EQ(table->rightTableArray.size(), 40u);
    // Column 0 went to the left half, so the first entry on the right is column 1 of the row.
    EXPECT_EQ(table->rightTableArray[3].front()->listText, "3-1");
    EXPECT_EQ(table->leftTableView()->frame(), (Rect{0, 0, 100, 600}));
    // The right half gets what the fixed column leaves, 375 - 100 = 275. The table inside it is as
    // wide as its six columns, 6 × 80 = 480, and that excess is what scrolls sideways.
    EXPECT_EQ(table->rightScrollView()->frame(), (Rect{100, 0, 275, 600}));
    EXPECT_EQ(table->rightTableView()->frame(), (Rect{0, 0, 480, 600}));
    EXPECT_EQ(table->rightScrollView()->contentSize(), (platform::Size{480, 600}));

    // The cells and the title rows come from the models.
    auto leftCell = std::dynamic_pointer_cast<NUV_leftListTableCell>(
        table->leftTableView()->cellForRowAtIndexPath(IndexPath::forRow(2, 0)));
    auto rightCell = std::dynamic_pointer_cast<NUV_rightListTableCell>(
        table->rightTableView()->cellForRowAtIndexPath(IndexPath::forRow(2, 0)));
    ASSERT_TRUE(leftCell && rightCell);
    EXPECT_EQ(leftCell->cellArray.front()->listText, "2-0");
    EXPECT_EQ(leftCell->cellWidth, 100);
    EXPECT_EQ(rightCell->cellArray.size(), 6u);
    ASSERT_TRUE(table->rightTableTitleView());
    EXPECT_EQ(table->rightTableTitleView()->titleArray.size(), 6u);
    EXPECT_EQ(table->leftTableTitleView()->titleArray.size(), 1u);

    // No fixed column: the left half is empty and every column scrolls.
    table->reLoadListTableViewData(rows(3, 4), titles(80, 3), 0);
    EXPECT_EQ(table->leftTableView()->frame().size.width, 0);
    EXPECT_EQ(table->rightTitleArray.size(), 4u);
    ASSERT_EQ(table->leftTableArray.size(), 3u);
    EXPECT_TRUE(table->leftTableArray[0].empty());

    // No lists empty the table.
    table->reLoadListTableViewData(std::nullopt, std::nullopt, 1);
    settle();
    EXPECT_EQ(table->leftTableView()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(table->rightTableView()->numberOfRowsInSection(0), 0);
}

TEST_F(HQListTableView, BothHalvesScrollTogetherWhicheverLeads) {
    auto table = makeTable();
    // The last argument tells a drag that stops where it is released from a flick that runs on.
    // Without a flick the offset is exact and can be compared at once.
    ASSERT_TRUE(drive::dragScrollView(*table->leftTableView(), {0, 200}, false));
    EXPECT_EQ(table->leftTableView()->contentOffset().y, 200);
    EXPECT_EQ(table->rightTableView()->contentOffset().y, 200);
    EXPECT_TRUE(table->bDownUpScroll());

    ASSERT_TRUE(drive::dragScrollView(*table->rightTableView(), {0, -120}, true));
    clock.advance(3);
    // Where a flick ends depends on the deceleration, so the test asks just that it moved back
    // from 200 and that both halves ended at the same place.
    EXPECT_LT(table->rightTableView()->contentOffset().y, 200);
    EXPECT_EQ(table->leftTableView()->contentOffset(), table->rightTableView()->contentOffset());

    // Set from code, the other half follows at once.
    table->leftTableView()->setContentOffset({0, 330});
    EXPECT_EQ(table->rightTableView()->contentOffset().y, 330);

    // The return to the top is given a second of clock time to finish before the offsets are read.
    table->tableScrollToTop();
    clock.advance(1);
    EXPECT_EQ(table->leftTableView()->contentOffset().y, 0);
    EXPECT_EQ(table->rightTableView()->contentOffset().y, 0);
}

// With a 60-point pitch, a stop at 100 moves on to 120 (40 + 13 past half a column) and a stop at 70 goes back to
// 60 (10 + 13 short of it).
TEST_F(HQListTableView, SidewaysScrollingSnapsToColumns) {
    // The other two cases lie near the threshold of 30, half the pitch. A stop at 30 counts as 30
    // + 13 = 43 and goes on to 60; a stop at 16 counts as 29, just short, and goes back to 0.
    const std::pair<double, double> cases[] = {{100, 120}, {70, 60}, {30, 60}, {16, 0}};
    for (const auto& [stop, snapped] : cases) {
        SCOPED_TRACE(stop);
        auto table = makeTable();
        auto& scroll = *table->rightScrollView();
        ASSERT_TRUE(drive::dragScrollView(scroll, {stop, 0}, false));
        // The drag must first rest exactly at the stop, otherwise the check after the clock has
        // moved would not show that snapping did the rest.
        ASSERT_EQ(scroll.contentOffset().x, stop);
        clock.advance(0.3);
        EXPECT_NEAR(scroll.contentOffset().x, snapped, 1e-6);
        EXPECT_FALSE(table->bDownUpScroll());
        // Each case builds its own table in the same window, so the old one is taken out before
        // the next drag.
        table->removeFromSuperview();
    }
    // Sideways scrolling never asks for rows.
    EXPECT_TRUE(events->pages.empty());
}

TEST_F(HQListTableView, SidewaysScrollingStaysWithinTheColumns) {
    auto table = makeTable();
    auto& scroll = *table->rightScrollView();
    scroll.setContentOffset({-20, 0});
    EXPECT_EQ(scroll.contentOffset().x, 0);
    scroll.setContentOffset({400, 0});
    // The furthest offset is the one that brings the last column to the right edge: 480 - 275 =
    // 205.
    EXPECT_EQ(scroll.contentOffset().x, 480 - 275);

    // Columns that fit: the offset stays at 0.
    table->reLoadListTableViewData(rows(5, 3), titles(100, 2), 1);
    scroll.setContentOffset({30, 0});
    EXPECT_EQ(scroll.contentOffset().x, 0);
}

// Resting at 550 with 55-point rows in a 600-point table: first row 10, 10 rows a screen.
TEST_F(HQListTableView, AVerticalRestAsksForTheRowsOnScreen) {
    auto table = makeTable();
    ASSERT_TRUE(drive::dragScrollView(*table->leftTableView(), {0, 550}, false));
    // The row is 550 / 55 = 10. The count is 600 / 55 = 10.9 cut down to 10, so a partly visible
    // row isn't counted.
    ASSERT_EQ(events->pages.size(), 1u);
    EXPECT_EQ(events->pages.back(), std::make_pair(int64_t(10), int64_t(10)));

    // Leading with the right half after a flick: one message when the deceleration ends.
    ASSERT_TRUE(drive::dragScrollView(*table->rightTableView(), {0, 300}, true));
    // Still one message here: the finger has lifted but the table is moving, and asking now would
    // name rows that are about to leave the screen.
    EXPECT_EQ(events->pages.size(), 1u);
    clock.advance(3);
    ASSERT_EQ(events->pages.size(), 2u);
    EXPECT_EQ(events->pages.back().first, int64_t(table->rightTableView()->contentOffset().y / 55));
    EXPECT_EQ(events->pages.back().second, 10);

    // Straight from code.
    table->loadMorDataWithScrollEndPoint({0, 1100});
    EXPECT_EQ(events->pages.back(), std::make_pair(int64_t(20), int64_t(10)));
}

// With no pitch or no row height there is nothing to snap to and no window to compute.
TEST_F(HQListTableView, NoSnapAndNoPagingWithoutAPitchOrARowHeight) {
    auto table = makeTable();
    // A pitch of 0 would leave nothing to divide the offset by, so the drag stays at 100 even
    // after a second.
    table->titleWidth = 0;
    ASSERT_TRUE(drive::dragScrollView(*table->rightScrollView(), {100, 0}, false));
    clock.advance(1);
    EXPECT_EQ(table->rightScrollView()->contentOffset().x, 100);

    // The row height is the divisor for both the first row and the count. With 0, neither a drag
    // nor the direct call may send a message.
    table->fRowHeight = 0;
    ASSERT_TRUE(drive::dragScrollView(*table->leftTableView(), {0, 300}, false));
    table->loadMorDataWithScrollEndPoint({0, 300});
    EXPECT_TRUE(events->pages.empty());
}

TEST_F(HQListTableView, TheRightArrowHintShowsOnlyWhenTheColumnsOverflow) {
    auto table = makeTable();
    auto hint = table->titleArrowRightImg();
    ASSERT_TRUE(table->arrowRightImg);
    const platform::Size image = table->arrowRightImg->size();
    EXPECT_FALSE(hint->hidden());
    EXPECT_EQ(hint->image(), table->arrowRightImg);
    // The hint sits inside the 275 visible points of the right half, 8 points from its right edge,
    // and is centred in the 40-point title row.
    EXPECT_EQ(hint->frame(), (Rect{275 - image.width - 8, (40 - image.height) / 2, image.width, image.height}));

    // Hidden once scrolled sideways, back at the start again.
    table->rightScrollView()->setContentOffset({60, 0});
    EXPECT_TRUE(hint->hidden());
    table->rightScrollView()->setContentOffset({0, 0});
    EXPECT_FALSE(hint->hidden());

    table->style = 1;
    // Six columns still overflow here, 480 against 275, so it is the style that hides the hint.
    table->reLoadListTableViewData(rows(5, 7), titles(100, 6), 1);
    EXPECT_TRUE(hint->hidden());

    // The style goes back to 0 so that it can't be the cause: three columns take 240 points, which
    // fit in 275, and that alone hides the hint.
    table->style = 0;
    table->reLoadListTableViewData(rows(5, 4), titles(100, 3), 1);
    EXPECT_TRUE(hint->hidden());
}

TEST_F(HQListTableView, ASortClickReportsTheColumnAmongAllTitles) {
    auto table = makeTable();
    auto title = table->rightTableTitleView();
    ASSERT_TRUE(title);
    // The second right-hand column, after the one fixed column.
    ASSERT_TRUE(drive::tap(*title->sortButton(1)));
    ASSERT_EQ(events->sorts.size(), 1u);
    // The reported index counts the fixed column as well: button 1 on the right plus one fixed
    // column gives 2.
    EXPECT_EQ(events->sorts.back(), std::make_pair(int64_t(2), 1));

    // Sorting from code reports to the delegate as a tap does, with 3 + 1 = 4 for the column. The
    // button tapped before goes back to 0, so two columns don't show a sort at once.
    table->setSortRightTableIndex(3, NUV_sortBotton::kSortAscending);
    EXPECT_EQ(events->sorts.back(), std::make_pair(int64_t(4), 2));
    EXPECT_EQ(title->sortButton(1)->shortBottonType(), 0);
}

TEST_F(HQListTableView, AFreshRightTitleRowPerHeaderWhenAsked) {
    auto table = makeTable();
    ASSERT_TRUE(drive::tap(*table->rightTableTitleView()->sortButton(0)));
    table->bSetTableHeader = true;
    // The same rows and titles are loaded again, so the flag is the one thing that can make the
    // outcome differ: a new title row has lost the tapped state, a kept one still shows it.
    table->reLoadListTableViewData(table->tableArray, table->titleArray, 1);
    settle();
    // The title view is fetched again after the load because it may be another object by now.
    EXPECT_EQ(table->rightTableTitleView()->sortButton(0)->shortBottonType(), 0);

    table->bSetTableHeader = false;
    ASSERT_TRUE(drive::tap(*table->rightTableTitleView()->sortButton(0)));
    table->reLoadListTableViewData(table->tableArray, table->titleArray, 1);
    settle();
    EXPECT_EQ(table->rightTableTitleView()->sortButton(0)->shortBottonType(), 1);
}

TEST_F(HQListTableView, ATapSelectsTheRowInBothHalvesAndIsReportedOnce) {
    // Five rows and the title row take 5 × 55 + 40 = 315 of the 600 points, so every row is on
    // screen and has a cell for the loop at the end to look at.
    auto table = makeTable(5);
    ASSERT_TRUE(drive::tapRow(*table->rightTableView(), IndexPath::forRow(3, 0)));
    clock.advance(0.5);
    // Comparing the whole list shows that selecting the row in the other half didn't send a second
    // message.
    ASSERT_EQ(events->taps, (std::vector<IndexPath>{IndexPath::forRow(3, 0)}));
    EXPECT_EQ(table->leftTableView()->indexPathForSelectedRow(), IndexPath::forRow(3, 0));
    EXPECT_EQ(table->rightTableView()->indexPathForSelectedRow(), IndexPath::forRow(3, 0));

    ASSERT_TRUE(drive::tapRow(*table->leftTableView(), IndexPath::forRow(1, 0)));
    clock.advance(0.5);
    EXPECT_EQ(events->taps.back(), IndexPath::forRow(1, 0));
    EXPECT_EQ(table->rightTableView()->indexPathForSelectedRow(), IndexPath::forRow(1, 0));

    // Only the last row's cells hide their bottom line.
    for (int64_t row = 0; row < 5; ++row) {
        auto cell = table->rightTableView()->cellForRowAtIndexPath(IndexPath::forRow(row, 0));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->viewWithTag(NUV_rightListTableCell::kBottomLineTag)->hidden(), row == 4) << row;
    }
}

TEST_F(HQListTableView, PullToRefreshEndsAtOnceAndTellsTheDelegate) {
    auto table = makeTable();
    ASSERT_TRUE(drive::pullToRefresh(*table->rightTableView()));
    clock.advance(1);
    EXPECT_EQ(events->refreshes, 1);
    auto header = ui::RefreshHeader::of(*table->rightTableView());
    ASSERT_TRUE(header);
    EXPECT_FALSE(header->isRefreshing());
    // The header spans both halves.
    EXPECT_EQ(header->frame().minX(), -100);
    EXPECT_EQ(header->frame().size.width, 375);
}

// With single-line separators the fixed half keeps the platform's inset; otherwise both halves start their
// separators at the left edge.
TEST_F(HQListTableView, SeparatorInsets) {
    const std::pair<ui::TableViewCellSeparatorStyle, double> cases[] = {
        {ui::TableViewCellSeparatorStyle::SingleLine, 15}, {ui::TableViewCellSeparatorStyle::None, 0}};
    for (const auto& [style, leftInset] : cases) {
        // The table is neither put in the window nor settled: the separator style, insets and row
        // height must be in place as soon as the load returns.
        auto table = NUV_HQListTableView::create(Rect{0, 0, 375, 600});
        table->separatorstyle = style;
        table->fRowHeight = 55;
        table->reLoadListTableViewData(rows(3, 4), titles(100, 3), 1);
        EXPECT_EQ(table->leftTableView()->separatorStyle(), style);
        EXPECT_EQ(table->rightTableView()->rowHeight(), 55);
        EXPECT_EQ(table->leftTableView()->separatorInset().left, leftInset);
        EXPECT_EQ(table->rightTableView()->separatorInset().left, 0);
    }
}

// Title rows above the tables: both at the top, the tables 30 points lower.
TEST_F(HQListTableView, TitleRowsAboveTheTables) {
    auto table = NUV_HQListTableView::create(Rect{0, 0, 375, 600});
    // Built by hand because the switch has to be set before the first load, and makeTable loads
    // before it returns.
    table->bNoHaveTableHeader = true;
    table->fHeaderHeight = 40;
    table->fRowHeight = 55;
    window->addSubview(table);
    table->reLoadListTableViewData(rows(3, 3), titles(100, 2), 1);
    settle();
    ASSERT_TRUE(table->leftTableTitleView() && table->rightTableTitleView());
    EXPECT_EQ(table->leftTableTitleView()->superview(), table);
    EXPECT_EQ(table->leftTableTitleView()->frame(), (Rect{0, 0, 100, 40}));
    // The columns are narrower than the screen: the right row takes the rest of it.
    EXPECT_EQ(table->rightTableTitleView()->frame(), (Rect{100, 0, 275, 40}));
    // Moving down by 30 also shortens the tables, 600 - 30 = 570, so their bottom edge stays at
    // the bottom of the view.
    EXPECT_EQ(table->leftTableView()->frame(), (Rect{0, 30, 100, 570}));
    EXPECT_EQ(table->rightScrollView()->frame(), (Rect{100, 30, 275, 570}));
    // Unlike the title row, which is widened to 275, the table keeps the width of its two columns,
    // 2 × 80 = 160.
    EXPECT_EQ(table->rightTableView()->frame(), (Rect{0, 0, 160, 570}));
    // The titles now stand outside the table, so the section header must take no height or they
    // would leave a gap above the first row.
    EXPECT_EQ(table->leftTableView()->rectForHeaderInSection(0).size.height, 0);
}
