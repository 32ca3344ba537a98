/*
 * Exercises the table view from end to end: cell reuse, row and header geometry, selection,
 * inserts and deletes, scrolling to a row, editing, pull to refresh and the layout inside cells.
 * Source feeds the table and writes the delegate calls it gets into a log, which tests compare as
 * text in order. Tests set the fields of Source first and then call attach, or show when touches
 * must travel through a window. Geometry may be read straight away, but cells and header views
 * follow at the next layout, hence the many layoutIfNeeded calls.
 */
#include "platform/ui/TableView.h"
#include "platform/core/Clock.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TableViewHeaderFooterView.h"
#include "platform/ui/UpdateCycle.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"
#include "platform/ui/testing/ScreenInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using namespace platform::ui;

namespace {

using Log = std::vector<std::string>;

// Section first, then row: row 2 of section 0 becomes "0.2", the form the expected logs use.
std::string str(const IndexPath& p) { return std::to_string(p.section) + "." + std::to_string(p.row); }

// A cell that reports its touches (calling the base first, as the app's cells do) and its selection.
class LoggingCell : public TableViewCell {
    APP_OBJECT(LoggingCell, TableViewCell)

public:
    // Not owned. It stays null unless a test points it at a log, and that log must outlive the
    // cell.
    Log* log = nullptr;
    int reuses = 0;
    void touchesBegan(const TouchSet& t, const Event* e) override {
        if (log) log->push_back("cell.touchesBegan");
        TableViewCell::touchesBegan(t, e);
    }
    void touchesEnded(const TouchSet& t, const Event* e) override {
        if (log) log->push_back("cell.touchesEnded");
        TableViewCell::touchesEnded(t, e);
    }
    // Logs every call, including one that would not change the state, and does so before the base
    // class acts.
    void setSelected(bool selected, bool animated) override {
        if (log) log->push_back(std::string("cell.setSelected:") + (selected ? "1" : "0"));
        TableViewCell::setSelected(selected, animated);
    }
    void prepareForReuse() override {
        TableViewCell::prepareForReuse();
        ++reuses;
    }

protected:
    LoggingCell() = default;
};

// A data source and delegate with rows per section, optional heights and a log of what the table asked.
class Source : public TableViewDataSource, public TableViewDelegate {
public:
    // One entry per section, so its length is the section count. The default is a single section
    // of 100 rows.
    std::vector<int64_t> rows{100};
    std::vector<double> heights; // per row of section 0; empty: the table's row height
    std::optional<double> headerHeight;
    std::vector<std::string> headerTitles;
    // Whether a view is returned for headers; the question is counted in headerViewsAsked either
    // way.
    bool withHeaderViews = false;
    bool moves = false;
    bool commits = false;
    int created = 0;
    int headerViewsAsked = 0;
    Log log;

    int64_t numberOfSectionsInTableView(TableView&) override { return static_cast<int64_t>(rows.size()); }
    int64_t tableViewNumberOfRowsInSection(TableView&, int64_t s) override { return rows[static_cast<size_t>(s)]; }
    // Takes a free cell if there is one and makes a new one only otherwise, so created is the
    // number of cells the table could not get by reuse. The tag is set on both paths, because a
    // reused cell still carries the tag of its former row.
    std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& p) override {
        auto cell = std::dynamic_pointer_cast<LoggingCell>(table.dequeueReusableCellWithIdentifier("cell"));
        if (!cell) {
            cell = LoggingCell::create(TableViewCellStyle::Default, "cell");
            ++created;
        }
        cell->setTag(p.row);
        return cell;
    }
    std::optional<std::string> tableViewTitleForHeaderInSection(TableView&, int64_t s) override {
        if (static_cast<size_t>(s) < headerTitles.size()) return headerTitles[static_cast<size_t>(s)];
        return std::nullopt;
    }
    // Rows without an entry in heights, and all rows outside section 0, return nothing and so get
    // the table's own row height.
    std::optional<double> tableViewHeightForRowAtIndexPath(TableView&, const IndexPath& p) override {
        if (p.section == 0 && static_cast<size_t>(p.row) < heights.size()) return heights[static_cast<size_t>(p.row)];
        return std::nullopt;
    }
    std::optional<double> tableViewHeightForHeaderInSection(TableView&, int64_t) override { return headerHeight; }
    std::shared_ptr<View> tableViewViewForHeaderInSection(TableView&, int64_t s) override {
        ++headerViewsAsked;
        if (!withHeaderViews) return nullptr;
        auto v = View::create();
        // The offset lets a test tell whose header it holds: section 1 gives 1001.
        v->setTag(1000 + s);
        return v;
    }
    void tableViewWillDisplayCell(TableView&, TableViewCell&, const IndexPath& p) override {
        log.push_back("willDisplay:" + str(p));
    }
    std::optional<IndexPath> tableViewWillSelectRowAtIndexPath(TableView&, const IndexPath& p) override {
        log.push_back("willSelect:" + str(p));
        // Returning the same path lets the selection go ahead on the row that was touched.
        return p;
    }
    void tableViewDidSelectRowAtIndexPath(TableView&, const IndexPath& p) override {
        log.push_back("didSelect:" + str(p));
    }
    void tableViewDidDeselectRowAtIndexPath(TableView&, const IndexPath& p) override {
        log.push_back("didDeselect:" + str(p));
    }
    bool respondsToMoveRow() const override { return moves; }
    void tableViewMoveRowAtIndexPath(TableView&, const IndexPath& from, const IndexPath& to) override {
        log.push_back("move:" + str(from) + "->" + str(to));
    }
    bool respondsToCommitEditingStyle() const override { return commits; }
    // The row count is lowered before the table is told to delete. The table compares its own
    // result with the data source, and counts that disagree make it load everything again instead
    // of removing one row.
    void tableViewCommitEditingStyle(TableView& table, TableViewCellEditingStyle style, const IndexPath& p) override {
        log.push_back("commit:" + std::to_string(int(style)) + ":" + str(p));
        --rows[static_cast<size_t>(p.section)];
        table.deleteRowsAtIndexPaths({p}, TableViewRowAnimation::Automatic);
    }
};

std::vector<int64_t> visibleRows(TableView& table) {
    std::vector<int64_t> rows;
    for (auto& p : table.indexPathsForVisibleRows()) rows.push_back(p.row);
    return rows;
}

// Both ends are included, so range(0, 15) has 16 entries.
std::vector<int64_t> range(int64_t from, int64_t to) {
    std::vector<int64_t> out;
    for (int64_t i = from; i <= to; ++i) out.push_back(i);
    return out;
}

class TableViewTest : public ::testing::Test {
protected:
    // The table gets no data source here, so a test can still change the source, or replace source
    // or table, before attach connects them.
    void SetUp() override {
        source = std::make_shared<Source>();
        table = TableView::create(Rect(0, 0, 375, 667));
    }

    // Works without a window, which is enough for tests that read geometry and cells but send no
    // touches.
    void attach() {
        table->setDataSource(source);
        table->setDelegate(source);
        table->layoutIfNeeded();
    }
    void show() {
        window = Window::create();
        window->addSubview(table);
        window->makeKeyAndVisible();
        attach();
    }
    // Setting the offset alone does not bring in the cells of the new rows; the layout does.
    void scrollTo(double y) {
        table->setContentOffset({0, y});
        table->layoutIfNeeded();
    }

    // Declared first and so destroyed last: a cell's log pointer may point into this object while
    // the window and the table are torn down.
    std::shared_ptr<Source> source;
    std::shared_ptr<TableView> table;
    std::shared_ptr<Window> window;
};

} // namespace

TEST_F(TableViewTest, OnlyTheVisibleRowsGetCellsAndScrolledOutCellsAreReused) {
    attach();
    // 100 rows of 44 points.
    EXPECT_EQ(table->contentSize(), Size(375, 4400));
    // 667 / 44 is a little over 15, so row 15, from 660 to 704, is partly visible and needs a cell
    // too.
    EXPECT_EQ(visibleRows(*table), range(0, 15)) << "667 points show rows 0 to 15";
    EXPECT_EQ(source->created, 16);
    EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath::forRow(3, 0))->frame(), Rect(0, 132, 375, 44));
    // The table's separator inset reaches its cells unless a cell has its own.
    table->setSeparatorInset({0, 0, 0, 0});
    auto own = table->cellForRowAtIndexPath(IndexPath::forRow(4, 0));
    // The second value is the left inset, the one checked below.
    own->setSeparatorInset({0, 40, 0, 0});
    table->layoutIfNeeded();
    EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath::forRow(3, 0))->separatorInset().left, 0);
    EXPECT_EQ(own->separatorInset().left, 40);
    EXPECT_FALSE(table->cellForRowAtIndexPath(IndexPath::forRow(16, 0)));

    // The view now spans 440 to 1107. Row 10 starts exactly at 440 and row 25, from 1100 to 1144,
    // is cut off at the bottom, which makes 16 rows again.
    scrollTo(440);
    EXPECT_EQ(visibleRows(*table), range(10, 25));
    EXPECT_EQ(source->created, 16) << "rows 16 to 25 took the cells of rows 0 to 9";
    // Ten cells were freed and ten were needed, so none is left over.
    EXPECT_EQ(table->reusableCellCount(), 0u);
    // A step of 97 is no multiple of 44, so the view stops at many different offsets within a row.
    // At some of them 17 rows are touched: at 791 these are rows 17 to 33. That is why one extra
    // cell is allowed below.
    for (double y = 500; y <= 4400 - 667; y += 97) scrollTo(y);
    scrollTo(4400 - 667);
    EXPECT_EQ(visibleRows(*table), range(84, 99));
    EXPECT_LE(source->created, 17);
    int reused = 0;
    for (auto& cell : table->visibleCells()) reused += std::static_pointer_cast<LoggingCell>(cell)->reuses;
    EXPECT_GT(reused, 0);
    // The tag shows that a reused cell was set up again for its new row.
    EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath::forRow(99, 0))->tag(), 99);
}

TEST_F(TableViewTest, DequeueGivesNothingWithoutAFreeCellUnlessTheIdentifierIsRegistered) {
    EXPECT_FALSE(table->dequeueReusableCellWithIdentifier("cell"));
    // The form with an index path must always give a cell, even for an identifier nobody
    // registered; the form without one may give null.
    auto forced = table->dequeueReusableCellWithIdentifier("plain", IndexPath::forRow(0, 0));
    ASSERT_TRUE(forced);
    EXPECT_EQ(forced->reuseIdentifier(), std::optional<std::string>("plain"));
    table->registerClass<LoggingCell>("logging");
    auto made = table->dequeueReusableCellWithIdentifier("logging");
    ASSERT_TRUE(std::dynamic_pointer_cast<LoggingCell>(made));
    EXPECT_EQ(made->reuseIdentifier(), std::optional<std::string>("logging"));
    EXPECT_EQ(made->className(), "LoggingCell");
}

TEST_F(TableViewTest, HeightsAndHeadersComeFromTheDelegateAndHeaderViewsAreAskedOnEveryReload) {
    // Section 0 runs header 0 to 40, then rows to 70, 130 and 140. Section 1 has its header from
    // 140 to 180 and two rows of the default 44, so its second row starts at 224.
    source->rows = {3, 2};
    source->heights = {30, 60, 10};
    source->headerHeight = 40;
    source->withHeaderViews = true;
    attach();
    EXPECT_EQ(table->rectForHeaderInSection(0), Rect(0, 0, 375, 40));
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath::forRow(1, 0)), Rect(0, 70, 375, 60));
    EXPECT_EQ(table->rectForHeaderInSection(1), Rect(0, 140, 375, 40));
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath::forRow(1, 1)), Rect(0, 224, 375, 44));
    // 135 lies in row 2, which covers 130 to 140.
    EXPECT_EQ(table->indexPathForRowAtPoint({10, 135}), IndexPath::forRow(2, 0));
    EXPECT_FALSE(table->indexPathForRowAtPoint({10, 150})) << "a header is no row";
    ASSERT_TRUE(table->headerViewForSection(1));
    EXPECT_EQ(table->headerViewForSection(1)->tag(), 1001);

    int asked = source->headerViewsAsked;
    table->reloadData();
    table->layoutIfNeeded();
    // One question for each of the two sections.
    EXPECT_EQ(source->headerViewsAsked, asked + 2);
    table->setRowHeight(50); // geometry again, but no reload
    table->layoutIfNeeded();
    EXPECT_EQ(source->headerViewsAsked, asked + 2);
}

TEST_F(TableViewTest, PlainHeadersStayPinnedWhileTheirRowsPass) {
    source->rows = {20, 20};
    source->headerTitles = {"A", "B"};
    attach();
    EXPECT_EQ(table->rectForHeaderInSection(0).size.height, TableView::kPlainHeaderHeight);
    scrollTo(300);
    auto header = table->headerViewForSection(0);
    ASSERT_TRUE(header);
    // The header has left its natural place at 0 and sits at the top of the visible area, which is
    // the content offset.
    EXPECT_EQ(header->frame().origin.y, 300);
    EXPECT_EQ(std::dynamic_pointer_cast<TableViewHeaderFooterView>(header)->title(), "A");
    // Near the section's end the next header pushes it up.
    double sectionEnd = table->rectForSection(0).maxY();
    // Pinned at the top, the header would have just 10 points of its section left. Its bottom edge
    // is held at the section's end instead, so it slides out above the visible area.
    scrollTo(sectionEnd - 10);
    EXPECT_EQ(table->headerViewForSection(0)->frame().maxY(), sectionEnd);
    EXPECT_EQ(table->headerViewForSection(1)->frame().origin.y, sectionEnd);
}

TEST_F(TableViewTest, GroupedTablesTakeZeroAsTheDefaultHeaderHeight) {
    // Replaces the table from SetUp before attach connects the source, as the style is given at
    // creation.
    table = TableView::create(Rect(0, 0, 375, 667), TableViewStyle::Grouped);
    source->rows = {2};
    // An explicit 0 does not hide the header in this style; it gives the default height.
    source->headerHeight = 0;
    attach();
    EXPECT_EQ(table->rectForHeaderInSection(0).size.height, TableView::kGroupedHeaderHeight);
    EXPECT_EQ(table->style(), TableViewStyle::Grouped);
}

TEST_F(TableViewTest, ATapRunsTheCellsTouchesThenTheSelection) {
    // The taps need a window to travel through, so attach alone would not do.
    show();
    auto cell = std::static_pointer_cast<LoggingCell>(table->cellForRowAtIndexPath(IndexPath::forRow(2, 0)));
    cell->log = &source->log;
    // Drops the willDisplay entries of the first layout, so the log holds just what the tap
    // causes.
    source->log.clear();
    ASSERT_TRUE(drive::tap(*cell));
    EXPECT_EQ(source->log,
              (Log{"cell.touchesBegan", "cell.touchesEnded", "willSelect:0.2", "cell.setSelected:1", "didSelect:0.2"}));
    EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath::forRow(2, 0));

    // Another row: the first one is deselected with the delegate told.
    source->log.clear();
    ASSERT_TRUE(drive::tapRow(*table, IndexPath::forRow(4, 0)));
    // The setSelected:0 entry comes from the cell of row 2, the one connected to the log. The cell
    // of row 4 has no log, so its own selection leaves no entry. The old row is deselected between
    // willSelect and didSelect of the new one.
    EXPECT_EQ(source->log, (Log{"willSelect:0.4", "cell.setSelected:0", "didDeselect:0.2", "didSelect:0.4"}));

    // A row off screen is scrolled into view first.
    source->log.clear();
    ASSERT_TRUE(drive::tapRow(*table, IndexPath::forRow(40, 0)));
    // Scrolling adds willDisplay entries for the rows that come in, so just the last entry is
    // compared.
    EXPECT_EQ(source->log.back(), "didSelect:0.40");
    // Rows end at 99, so there is nothing to tap.
    EXPECT_FALSE(drive::tapRow(*table, IndexPath::forRow(100, 0)));
}

TEST_F(TableViewTest, SelectionInCodeTellsTheDelegateNothingAndFollowsInsertsAndDeletes) {
    attach();
    source->log.clear();
    table->selectRowAtIndexPath(IndexPath::forRow(5, 0), false, TableViewScrollPosition::None);
    EXPECT_TRUE(table->cellForRowAtIndexPath(IndexPath::forRow(5, 0))->selected());
    // One selection at a time: choosing row 6 releases row 5.
    table->selectRowAtIndexPath(IndexPath::forRow(6, 0), false, TableViewScrollPosition::None);
    EXPECT_FALSE(table->cellForRowAtIndexPath(IndexPath::forRow(5, 0))->selected());
    EXPECT_TRUE(source->log.empty());

    // Two rows go in above: the selected row and the cells move down with their rows.
    auto sixth = table->cellForRowAtIndexPath(IndexPath::forRow(6, 0));
    // The source is brought to its new count, 100 + 2, before the insert, because the table checks
    // its result against it.
    source->rows = {102};
    table->insertRowsAtIndexPaths({IndexPath::forRow(0, 0), IndexPath::forRow(1, 0)}, TableViewRowAnimation::None);
    EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath::forRow(8, 0));
    // The very same cell object has moved from row 6 to row 8; it was not swapped for another one.
    EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath::forRow(8, 0)), sixth);
    EXPECT_EQ(sixth->frame().origin.y, 8 * 44);
    EXPECT_EQ(table->contentSize().height, 102 * 44);

    source->rows = {101};
    table->deleteRowsAtIndexPaths({IndexPath::forRow(8, 0)}, TableViewRowAnimation::None);
    // Deleting the selected row clears the selection rather than passing it to a neighbour.
    EXPECT_FALSE(table->indexPathForSelectedRow());
    // Row 3 is not selected, so this must change nothing and, like the calls above, tell the
    // delegate nothing.
    table->deselectRowAtIndexPath(IndexPath::forRow(3, 0), false);

    // Counts the data source does not agree with make the table load everything again instead of failing.
    table->deleteRowsAtIndexPaths({IndexPath::forRow(0, 0)}, TableViewRowAnimation::None);
    table->layoutIfNeeded();
    EXPECT_EQ(table->numberOfRowsInSection(0), 101);
    // Leaving out the first letter matches select and Select alike, and so deselect calls as well.
    // Entries for displayed cells are allowed.
    for (auto& entry : source->log) EXPECT_EQ(entry.find("elect"), std::string::npos) << entry;
}

TEST_F(TableViewTest, ScrollToRowPutsTheRowWhereAsked) {
    attach();
    struct Case {
        TableViewScrollPosition position;
        int64_t row;
        double offset;
    };
    // Row 20 covers 880 to 924, with its middle at 902. Top uses its upper edge; Bottom takes 924
    // less the view height of 667, which is 257; Middle takes 902 less half the view, which is
    // 568.5. Row 99 would want 4356 but stops at the largest offset, 3733. None leaves the offset
    // alone because row 3 is already visible.
    for (auto c : {Case{TableViewScrollPosition::Top, 20, 880}, Case{TableViewScrollPosition::Bottom, 20, 924 - 667},
                   Case{TableViewScrollPosition::Middle, 20, 902 - 333.5},
                   Case{TableViewScrollPosition::Top, 99, 4400 - 667}, Case{TableViewScrollPosition::None, 3, 0}}) {
        // Every case starts from the top, since the None case depends on where the table stands.
        table->setContentOffset({0, 0});
        table->scrollToRowAtIndexPath(IndexPath::forRow(c.row, 0), c.position, false);
        EXPECT_EQ(table->contentOffset().y, c.offset) << int(c.position) << " row " << c.row;
    }
    // The jumps changed only the offset; the cells for the last position come with this layout.
    table->layoutIfNeeded();
    EXPECT_TRUE(table->cellForRowAtIndexPath(IndexPath::forRow(3, 0)));
}

TEST_F(TableViewTest, EditingShowsDeleteAndReorderControlsThatReachTheDataSource) {
    source->rows = {5};
    source->moves = true;
    source->commits = true;
    show();
    table->setEditing(true, true);
    table->layoutIfNeeded();
    auto cell = table->cellForRowAtIndexPath(IndexPath::forRow(1, 0));
    cell->layoutIfNeeded();
    ASSERT_TRUE(cell->editControl());
    ASSERT_TRUE(cell->reorderControl());
    bool found = false;
    // The class name is part of what is checked: the test that restyles the control finds it by
    // the same string.
    for (auto& sub : cell->subviews()) found = found || sub->className() == "UITableViewCellReorderControl";
    EXPECT_TRUE(found);
    EXPECT_EQ(cell->contentView()->frame().origin.x, TableViewCell::kEditControlWidth);

    // Dragging row 1 by its grip down to row 3.
    Rect grip = cell->reorderControl()->frame();
    // The grip's frame is in the cell's coordinates, so the drag is given relative to the cell.
    // Two row heights of 44 carry row 1 to row 3.
    ASSERT_TRUE(drive::pan(*cell, grip.center(), {grip.midX(), grip.midY() + 2 * 44}, 0.3, 6, 0.1));
    EXPECT_EQ(source->log.back(), "move:0.1->0.3");
    // The dragged cell itself now stands for row 3. The source just logs the move, and its count
    // of 5 stays right.
    EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath::forRow(3, 0)), cell);

    // Delete: the control asks for confirmation, the button commits.
    auto first = table->cellForRowAtIndexPath(IndexPath::forRow(0, 0));
    first->layoutIfNeeded();
    ASSERT_TRUE(drive::tap(*first->editControl()));
    // The confirmation button gets its place in this layout, so it must come before the tap on it.
    first->layoutIfNeeded();
    ASSERT_TRUE(first->showingDeleteConfirmation());
    ASSERT_TRUE(drive::tap(*first->deleteConfirmationButton()));
    // The commit lowers the source's count from 5 to 4 and then deletes the row in the table. The
    // 1 is the number of the editing style.
    EXPECT_EQ(source->log.back(), "commit:1:0.0");
    EXPECT_EQ(table->numberOfRowsInSection(0), 4);

    // Without a move answer there is no grip.
    source->moves = false;
    table->reloadData();
    table->layoutIfNeeded();
    // Fetched again after the reload, as the row may have been given another cell.
    auto plain = table->cellForRowAtIndexPath(IndexPath::forRow(0, 0));
    plain->layoutIfNeeded();
    EXPECT_FALSE(plain->reorderControl());
    table->setEditing(false, false);
    plain->layoutIfNeeded();
    EXPECT_FALSE(plain->editControl());
}

namespace {
// What a pull-to-refresh header watches: how far the content was pulled down when the finger let go.
struct PullWatcher : Source {
    double pulledTo = 0;
    // Reads the offset at the moment the finger lifts; by the end of the test the content has
    // sprung back to 0.
    void scrollViewDidEndDragging(ScrollView& scrollView, bool) override { pulledTo = scrollView.contentOffset().y; }
};
} // namespace

TEST_F(TableViewTest, PullToRefreshDragsTheContentDownPastItsTopAndLetsGo) {
    TestClock clock;
    auto watcher = std::make_shared<PullWatcher>();
    // Must happen before show, which connects whatever source holds. The separate watcher pointer
    // keeps the derived type, so pulledTo can be read.
    source = watcher;
    show();
    ASSERT_TRUE(drive::pullToRefresh(*table));
    // Content pulled below its top has a negative offset, so a longer pull is a smaller number.
    EXPECT_LT(watcher->pulledTo, -60);
    clock.advance(2);
    EXPECT_EQ(table->contentOffset().y, 0) << "the content springs back";
}

TEST_F(TableViewTest, CellStylesPlaceTheirLabelsAndImageInTheContentView) {
    // These cells belong to no table, so their size is set by hand before they are laid out.
    auto make = [](TableViewCellStyle style) {
        auto cell = TableViewCell::create(style, "x");
        cell->setFrame({0, 0, 375, 44});
        return cell;
    };
    auto plain = make(TableViewCellStyle::Default);
    EXPECT_FALSE(plain->detailTextLabel()) << "the default style has no detail";
    plain->imageView()->setImage(Image::withColor(Color::redColor(), {20, 20}));
    plain->textLabel()->setText("Name");
    plain->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    plain->layoutIfNeeded();
    // The disclosure indicator takes 33 points off the content's width.
    EXPECT_EQ(plain->contentView()->frame().size.width, 375 - 33);
    // The left margin is 15, and (44 - 20) / 2 = 12 centres the image vertically.
    EXPECT_EQ(plain->imageView()->frame(), Rect(15, 12, 20, 20));
    // 15 for the margin, 20 for the image and another 15 as the gap.
    EXPECT_EQ(plain->textLabel()->frame().origin.x, 50);

    auto value1 = make(TableViewCellStyle::Value1);
    value1->textLabel()->setText("Price");
    value1->detailTextLabel()->setText("12.50");
    value1->layoutIfNeeded();
    Rect detail = value1->detailTextLabel()->frame();
    EXPECT_EQ(detail.maxX(), value1->contentView()->bounds().size.width - 15) << "the detail ends at the right margin";
    EXPECT_EQ(value1->textLabel()->frame().origin.x, 15);

    auto subtitle = make(TableViewCellStyle::Subtitle);
    subtitle->textLabel()->setText("Title");
    subtitle->detailTextLabel()->setText("Sub");
    subtitle->layoutIfNeeded();
    Rect title = subtitle->textLabel()->frame(), sub = subtitle->detailTextLabel()->frame();
    EXPECT_EQ(sub.minY(), title.maxY());
    // The space above the title equals the space below the subtitle, give or take a point.
    EXPECT_NEAR(title.minY() - 0, subtitle->contentView()->bounds().size.height - sub.maxY(), 1)
        << "centred as a block";
    EXPECT_LT(subtitle->detailTextLabel()->font().pointSize(), subtitle->textLabel()->font().pointSize());

    // Selection shows the selected background and highlights the labels; none shows nothing.
    value1->setSelected(true, false);
    EXPECT_TRUE(value1->textLabel()->highlighted());
    EXPECT_EQ(value1->selectedBackgroundView()->superview(), value1);
    // The cell is still selected here; the style change alone takes the background out of it.
    value1->setSelectionStyle(TableViewCellSelectionStyle::None);
    EXPECT_FALSE(value1->selectedBackgroundView()->superview());
}

TEST_F(TableViewTest, TheReorderControlHoldsAnImageViewTheAppMayRestyle) {
    source->rows = {2};
    source->moves = true;
    attach();
    // Not animated, so the control can be looked up after a single layout of the cell.
    table->setEditing(true, false);
    auto cell = table->cellForRowAtIndexPath(IndexPath::forRow(0, 0));
    cell->layoutIfNeeded();
    std::shared_ptr<View> control;
    for (auto& sub : cell->subviews())
        if (sub->className() == "UITableViewCellReorderControl") control = sub;
    ASSERT_TRUE(control);
    std::shared_ptr<ImageView> grip;
    for (auto& sub : control->subviews())
        if (auto image = std::dynamic_pointer_cast<ImageView>(sub)) grip = image;
    ASSERT_TRUE(grip);
    grip->setImage(Image::withColor(Color::blueColor(), {20, 6}));
    grip->sizeToFit();
    // Asks for a fresh layout of the control after the new image. That layout must keep the size
    // given by sizeToFit and centre the grip in the control.
    control->setNeedsLayout();
    control->layoutIfNeeded();
    EXPECT_EQ(grip->frame().size, Size(20, 6));
    EXPECT_EQ(grip->center(), control->bounds().center());
}
