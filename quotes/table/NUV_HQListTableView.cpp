/*
 * Splits every row of column models at the fixed-column count and feeds the two halves to two
 * tables that behave as one. reLoadListTableViewData drives the work: it splits the data, sums the
 * title widths, sets the frames from those sums, applies the style and reloads, and the
 * data-source calls then read the split arrays by row number. Both tables and the sideways scroll
 * view report to this one object, which tells them apart by address. A table that moves hands its
 * offset to the other, and bDownUpScroll_ keeps the last direction until scrolling rests. The
 * owner is reached through a weak pointer, so messages are dropped once it is gone.
 */
#include "quotes/table/NUV_HQListTableView.h"

#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "quotes/table/NUV_ListText.h"
#include "quotes/table/NUV_leftListTableCell.h"
#include "quotes/table/NUV_listTableTitleView.h"
#include "quotes/table/NUV_rightListTableCell.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"
#include "widgets/NUV_PullRefresh.h"

#include <algorithm>
#include <cmath>

using platform::ui::ScrollView;
using platform::ui::TableView;

namespace {

// The fixed height the tables move down by when the title rows sit above them.
constexpr double kTitleRowsAboveHeight = 30;

// A null title adds nothing and an empty row gives 0. Widths come from the titles alone, so the
// models in the data rows have no say in how wide a half becomes.
double summedWidth(const NUV_HQListTableView::Row& titles) {
    double width = 0;
    for (const auto& title : titles)
        if (title) width += title->flistWidth;
    return width;
}

} // namespace

// Builds the views with zero widths, because column widths are unknown until
// reLoadListTableViewData has titles to sum. The tables and the scroll view must exist before the
// other methods run, since those use them without a null check.
void NUV_HQListTableView::initWithFrame(const platform::Rect& frame) {
    View::initWithFrame(frame);
    auto self = sharedAs<NUV_HQListTableView>();
    auto dataSource = std::static_pointer_cast<platform::ui::TableViewDataSource>(self);
    auto delegate = std::static_pointer_cast<platform::ui::TableViewDelegate>(self);
    const double height = frame.size.height;

    // Both tables come from the same recipe so that their rows line up. The separator style set
    // here is a starting value that setTableStyle replaces on each fill.
    auto makeTable = [&](double tableHeight) {
        auto table = TableView::create(platform::Rect{0, 0, 0, tableHeight}, platform::ui::TableViewStyle::Plain);
        table->setShowsVerticalScrollIndicator(false);
        table->setShowsHorizontalScrollIndicator(false);
        table->setBackgroundColor(platform::Color::clearColor());
        table->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
        table->setDataSource(dataSource);
        table->setDelegate(delegate);
        return table;
    };

    leftTableView_ = makeTable(height);
    addSubview(leftTableView_);

    rightScrollView_ = ScrollView::create(platform::Rect{0, 0, 0, height});
    rightScrollView_->setDecelerationRate(platform::ui::kScrollViewDecelerationRateFast);
    rightScrollView_->setShowsVerticalScrollIndicator(false);
    rightScrollView_->setShowsHorizontalScrollIndicator(false);
    rightScrollView_->setBackgroundColor(platform::Color::clearColor());
    // The same object also becomes the scroll view's delegate, so vertical and sideways events
    // arrive in the same callbacks and have to be sorted by sender there.
    rightScrollView_->setDelegate(std::static_pointer_cast<platform::ui::ScrollViewDelegate>(delegate));
    addSubview(rightScrollView_);

    rightTableView_ = makeTable(rightScrollView_->frame().size.height);
    rightScrollView_->addSubview(rightTableView_);
    // The pull-to-refresh header hangs on the right table alone. updateRefreshHeader later widens
    // it and shifts it left so that it also covers the fixed half.
    platform::ui::RefreshHeader::attach(*rightTableView_, NUV_PullRefresh::headerWithRefreshingTarget(
                                                              self, &NUV_HQListTableView::tableViewRefreshAction));

    // Above the right table, so that its title row does not cover the hint.
    titleArrowRightImg_ = platform::ui::ImageView::create(platform::Rect{});
    rightScrollView_->addSubview(titleArrowRightImg_);
    // This runs during initialisation, so an owner that wants another gap has to set it
    // afterwards.
    fArrowRightWidth = 8;
}

// ---- filling ----

void NUV_HQListTableView::reLoadListTableViewData(const std::optional<std::vector<Row>>& rows,
                                                  const std::optional<Row>& titles, int64_t leftColCount) {
    // Absent rows or titles become empty lists, so a fill without data clears the table instead of
    // leaving the previous rows in place.
    tableArray = rows.value_or(std::vector<Row>{});
    titleArray = titles.value_or(Row{});
    nLeftColCount = leftColCount;
    // The order matters from here on: the split yields the title halves, their sums yield the
    // widths, and the frames below are built from those widths.
    setLeftRightTableDataArray();
    fLeftTableWidth = getTableWidthForLeft(true);
    fRightTableWidth = getTableWidthForLeft(false);

    const platform::Size size = bounds().size;
    leftTableView_->setFrame({0, 0, fLeftTableWidth, size.height});
    // The right half gets what the fixed columns leave over, and never a negative width. In a view
    // 375 wide with 95 of fixed and 480 of scrolling columns, the scroll view is 280 wide over 480
    // of content, which leaves 200 to scroll.
    rightScrollView_->setFrame({fLeftTableWidth, 0, std::max(0.0, size.width - fLeftTableWidth), size.height});
    const double scrollHeight = rightScrollView_->frame().size.height;
    rightTableView_->setFrame({0, 0, fRightTableWidth, scrollHeight});
    rightScrollView_->setContentSize({fRightTableWidth, scrollHeight});

    setTableStyle();
    leftTableView_->reloadData();
    rightTableView_->reloadData();
    setTitleArrowRightImg();
    // This has to follow the frame settings above, because it replaces them with frames that start
    // below the title rows.
    if (bNoHaveTableHeader) tableViewHeadTitleView();
}

// Cuts titles and rows at the same column, so a title and its cells land in the same half. A
// negative count is treated as 0, which puts everything on the right. The halves copy shared
// pointers, so they refer to the same models as titleArray and tableArray.
void NUV_HQListTableView::setLeftRightTableDataArray() {
    const size_t fixed = size_t(std::max<int64_t>(0, nLeftColCount));
    auto split = [fixed](const Row& row, Row& left, Row& right) {
        // A row shorter than the fixed count goes wholly to the left and leaves its right part
        // empty. With 2 fixed columns, a row of 5 splits into 2 and 3, and a row of 1 into 1 and
        // 0.
        const size_t cut = std::min(fixed, row.size());
        left.assign(row.begin(), row.begin() + std::ptrdiff_t(cut));
        right.assign(row.begin() + std::ptrdiff_t(cut), row.end());
    };
    split(titleArray, leftTitleArray, rightTitleArray);
    // Both arrays get one entry per source row, even an empty one, so a row number means the same
    // row in either table.
    leftTableArray.assign(tableArray.size(), Row{});
    rightTableArray.assign(tableArray.size(), Row{});
    for (size_t i = 0; i < tableArray.size(); ++i) split(tableArray[i], leftTableArray[i], rightTableArray[i]);
}

// Reads the title halves, so the result is current only after setLeftRightTableDataArray has run
// on the new titles.
double NUV_HQListTableView::getTableWidthForLeft(bool left) const {
    return summedWidth(left ? leftTitleArray : rightTitleArray);
}

void NUV_HQListTableView::setTableStyle() {
    // Without a colour binding the tables are given an empty optional rather than a colour chosen
    // here.
    const std::optional<platform::Color> lineColor =
        separatorColor ? separatorColor->uq_color() : std::optional<platform::Color>();
    for (const auto& table : {leftTableView_, rightTableView_}) {
        table->setRowHeight(fRowHeight);
        table->setSeparatorStyle(separatorstyle);
        table->setSeparatorColor(lineColor);
    }
    setSeparatorLineLeftZero();
}

void NUV_HQListTableView::setSeparatorLineLeftZero() {
    rightTableView_->setSeparatorInset({});
    rightTableView_->setLayoutMargins({});
    // With single-line separators the fixed half keeps the platform's inset.
    if (separatorstyle != platform::ui::TableViewCellSeparatorStyle::SingleLine) {
        leftTableView_->setSeparatorInset({});
        leftTableView_->setLayoutMargins({});
    }
}

void NUV_HQListTableView::setTitleArrowRightImg() {
    const double visibleWidth = rightScrollView_->bounds().size.width;
    // When all columns fit, an exact fit included, there is nothing to hint at, and the image and
    // frame are left as they were.
    if (bounds().size.width >= fLeftTableWidth + fRightTableWidth) {
        titleArrowRightImg_->setHidden(true);
        return;
    }
    titleArrowRightImg_->setHidden(rightScrollView_->contentOffset().x != 0 || style == 1);
    const platform::Size image = arrowRightImg ? arrowRightImg->size() : platform::Size{};
    // The hint lies in the scroll view's content, so this position matches the visible right edge
    // just at offset 0, where the hint may show. With 280 visible, a 10 by 12 image, a gap of 8
    // and a header height of 30, it lands at x 262, y 9. A missing image counts as size zero.
    titleArrowRightImg_->setFrame(
        {visibleWidth - image.width - fArrowRightWidth, (fHeaderHeight - image.height) / 2, image.width, image.height});
    titleArrowRightImg_->setImage(arrowRightImg);
}

// Keeps the header aligned with the whole view while the content slides beneath it. With a left
// half of 95 and 280 visible, the width is 375 and x is -95 at offset 0. After scrolling 60
// sideways x becomes -35, which is the same place on screen.
void NUV_HQListTableView::updateRefreshHeader() {
    auto header = platform::ui::RefreshHeader::of(*rightTableView_);
    if (!header) return;
    // The header belongs to the right table but spans both halves.
    platform::Rect frame = header->frame();
    frame.size.width = rightScrollView_->bounds().size.width + leftTableView_->frame().size.width;
    frame.origin.x = rightScrollView_->contentOffset().x - leftTableView_->frame().size.width;
    header->setFrame(frame);
}

// ---- title rows ----

std::shared_ptr<NUV_listTableTitleView> NUV_HQListTableView::makeTitleView() {
    auto row = NUV_listTableTitleView::create();
    row->listTableTitleDelegate =
        std::static_pointer_cast<NUV_listTableTitleViewelegate>(sharedAs<NUV_HQListTableView>());
    return row;
}

// The left title row is made once and reused. Its fields are assigned before reloadListTitleData
// so that the reload works from the current titles and colour.
void NUV_HQListTableView::fillLeftTitleView(double width) {
    if (!leftTableTitleView_) leftTableTitleView_ = makeTitleView();
    leftTableTitleView_->setFrame({0, 0, width, fHeaderHeight});
    leftTableTitleView_->titleArray = leftTitleArray;
    leftTableTitleView_->titleBackColor = headerBackColor;
    leftTableTitleView_->reloadListTitleData();
}

// Besides titles and background, the right row receives the sort settings: the mark colour, the
// columns that ignore clicks and the starting sort type. They are passed on again with each call,
// so later changes by the owner take effect at the next fill.
void NUV_HQListTableView::fillRightTitleView(double width) {
    if (!rightTableTitleView_ || bSetTableHeader) rightTableTitleView_ = makeTitleView();
    rightTableTitleView_->setFrame({0, 0, width, fHeaderHeight});
    rightTableTitleView_->noClickIndexArr = noClickIndexArr;
    rightTableTitleView_->titleArray = rightTitleArray;
    rightTableTitleView_->markColor = headerMarkColor;
    rightTableTitleView_->titleBackColor = headerBackColor;
    rightTableTitleView_->beginSortType = beginSortType;
    rightTableTitleView_->reloadListTitleData();
}

void NUV_HQListTableView::tableViewHeadTitleView() {
    const platform::Size size = bounds().size;
    fillLeftTitleView(fLeftTableWidth);
    // When the columns do not fill the view, the right title row is stretched to the view's edge.
    // With 95 and 200 in a view 375 wide it becomes 280 rather than 200.
    const double rightWidth =
        fLeftTableWidth + fRightTableWidth < size.width ? size.width - fLeftTableWidth : fRightTableWidth;
    fillRightTitleView(rightWidth);
    addSubview(leftTableTitleView_);
    addSubview(rightTableTitleView_);
    // fillRightTitleView places the row at x 0, as a section header needs. Here its parent is this
    // view, so it has to be moved past the fixed columns.
    rightTableTitleView_->setFrame({fLeftTableWidth, 0, rightWidth, fHeaderHeight});

    const double height = std::max(0.0, size.height - kTitleRowsAboveHeight);
    leftTableView_->setFrame({0, kTitleRowsAboveHeight, fLeftTableWidth, height});
    rightScrollView_->setFrame(
        {fLeftTableWidth, kTitleRowsAboveHeight, std::max(0.0, size.width - fLeftTableWidth), height});
    rightTableView_->setFrame({0, 0, fRightTableWidth, height});
    rightScrollView_->setContentSize({fRightTableWidth, height});
}

// The index counts from the first scrolling column. Until a right title row has been made the call
// does nothing, and the request is not kept for later.
void NUV_HQListTableView::setSortRightTableIndex(int64_t index, int sortType) {
    if (rightTableTitleView_) rightTableTitleView_->setSortTableIndex(index, sortType);
}

// Turns an index within the scrolling columns into one within titleArray by adding the fixed
// count: with 1 fixed column, index 2 is reported as 3.
void NUV_HQListTableView::listTableTitleClick(int64_t index, int sortBottonType) {
    if (auto delegate = hqListTableViewDelegate.lock())
        delegate->hqListTableTiltleClick(index + nLeftColCount, sortBottonType);
}

// ---- tables ----

bool NUV_HQListTableView::isTable(const ScrollView& scrollView) const {
    return &scrollView == leftTableView_.get() || &scrollView == rightTableView_.get();
}

int64_t NUV_HQListTableView::tableViewNumberOfRowsInSection(TableView&, int64_t) { return int64_t(tableArray.size()); }

// Serves both tables, choosing the cell class and the row half by which table asks. A cell is
// created and given its delegate just when the table has none of the right class to reuse, while
// the row's values are assigned each time, because a reused cell still holds those of an earlier
// row.
std::shared_ptr<platform::ui::TableViewCell>
NUV_HQListTableView::tableViewCellForRowAtIndexPath(TableView& tableView, const platform::IndexPath& path) {
    const bool left = &tableView == leftTableView_.get();
    const size_t row = size_t(path.row);
    const bool last = path.row + 1 == int64_t(tableArray.size());
    auto reused = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
    auto self = sharedAs<NUV_HQListTableView>();
    // The cell lays itself out from its own frame: give it the row's size before it is filled.
    const platform::Rect cellFrame{0, 0, tableView.bounds().size.width, fRowHeight};

    if (left) {
        auto cell = std::dynamic_pointer_cast<NUV_leftListTableCell>(reused);
        if (!cell) {
            cell = NUV_leftListTableCell::create(platform::ui::TableViewCellStyle::Default,
                                                 std::optional<std::string>(kCellIdentifier));
            cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
            cell->leftListTableCellDelegate = std::static_pointer_cast<NUV_leftListTableCellDelegate>(self);
        }
        // A reused cell may carry the mark of the row it showed before, so the mark goes before
        // the new data is filled in.
        cell->removeMarkImage();
        cell->setFrame(cellFrame);
        cell->cellBackColor = cellBackColor;
        cell->fCellHeight = fRowHeight;
        cell->indexPath = path;
        // A row number beyond the split data yields an empty cell instead of a read past the end
        // of the array.
        cell->cellArray = row < leftTableArray.size() ? leftTableArray[row] : Row{};
        cell->noShowBottonLine = last;
        cell->cellWidth = leftTableView_->frame().size.width;
        // Comes last because it builds the content from the fields assigned above.
        cell->reloadCellData();
        return cell;
    }

    auto cell = std::dynamic_pointer_cast<NUV_rightListTableCell>(reused);
    if (!cell) {
        cell = NUV_rightListTableCell::create(platform::ui::TableViewCellStyle::Default,
                                              std::optional<std::string>(kCellIdentifier));
        cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
        cell->rightListTableCellDelegate = std::static_pointer_cast<NUV_rightListTableCellDelegate>(self);
    }
    cell->setFrame(cellFrame);
    cell->cellBackColor = cellBackColor;
    cell->fCellHeight = fRowHeight;
    cell->indexPath = path;
    cell->cellArray = row < rightTableArray.size() ? rightTableArray[row] : Row{};
    cell->noShowBottonLine = last;
    cell->reloadCellData();
    return cell;
}

std::optional<double> NUV_HQListTableView::tableViewHeightForHeaderInSection(TableView&, int64_t) {
    return bNoHaveTableHeader ? 0 : fHeaderHeight;
}

std::optional<double> NUV_HQListTableView::tableViewHeightForFooterInSection(TableView&, int64_t) { return 0.0; }

// Each table receives the title half that belongs to its columns, sized to that table's current
// width. In the right table the row is part of the scrolled content, so the titles move sideways
// with their columns.
std::shared_ptr<platform::ui::View> NUV_HQListTableView::tableViewViewForHeaderInSection(TableView& tableView,
                                                                                         int64_t) {
    // Title rows placed above the tables must not be taken into a table as well.
    if (bNoHaveTableHeader) return nullptr;
    if (&tableView == leftTableView_.get()) {
        fillLeftTitleView(leftTableView_->frame().size.width);
        return leftTableTitleView_;
    }
    fillRightTitleView(rightTableView_->frame().size.width);
    return rightTableTitleView_;
}

// Applies to the cells of both tables whatever the separator style, unlike
// setSeparatorLineLeftZero, which leaves the left table's own inset alone for single lines.
void NUV_HQListTableView::tableViewWillDisplayCell(TableView&, platform::ui::TableViewCell& cell,
                                                   const platform::IndexPath&) {
    cell.setSeparatorInset({});
    cell.setLayoutMargins({});
}

// Either table can report the tap. The path needs no translation, since both halves use the same
// row numbers.
void NUV_HQListTableView::tableViewDidSelectRowAtIndexPath(TableView&, const platform::IndexPath& path) {
    if (auto delegate = hqListTableViewDelegate.lock()) delegate->hqListTableViewClick(path);
}

void NUV_HQListTableView::selectRowInBothTables(const platform::IndexPath& indexPath) {
    // Both halves of the row are selected together (the cells draw nothing for it).
    leftTableView_->selectRowAtIndexPath(indexPath, false, platform::ui::TableViewScrollPosition::None);
    rightTableView_->selectRowAtIndexPath(indexPath, false, platform::ui::TableViewScrollPosition::None);
}

void NUV_HQListTableView::leftListTableCellTouch(const platform::IndexPath& indexPath) {
    selectRowInBothTables(indexPath);
}

void NUV_HQListTableView::rightListTableCellTouch(const platform::IndexPath& indexPath) {
    selectRowInBothTables(indexPath);
}

// ---- scrolling ----

void NUV_HQListTableView::scrollViewDidScroll(ScrollView& scrollView) {
    if (isTable(scrollView)) {
        // Either half can lead and the other follows. The follower calls back here once and finds the leader
        // where it is already; the leader is never set, which would stop its own deceleration.
        const platform::Point offset = scrollView.contentOffset();
        TableView& follower = &scrollView == leftTableView_.get() ? *rightTableView_ : *leftTableView_;
        // The comparison ends the exchange: once both offsets agree, the follower's own callback
        // has nothing left to set.
        if (follower.contentOffset() != offset) follower.setContentOffset(offset);
        bDownUpScroll_ = true;
    } else if (&scrollView == rightScrollView_.get()) {
        const platform::Point offset = scrollView.contentOffset();
        // Within the columns: never left of the first, never past the last (and at 0 when all of them fit).
        const double maxX = std::max(0.0, fRightTableWidth - scrollView.bounds().size.width);
        // With 480 of columns and 280 visible the limit is 200, so 230 is pulled back to 200 and
        // -15 to 0. The lower bound on maxX also keeps the clamp's range valid when the columns
        // are narrower than the area.
        const double x = std::clamp(offset.x, 0.0, maxX);
        if (x != offset.x) scrollView.setContentOffset({x, offset.y});
        const bool overflow = bounds().size.width < fLeftTableWidth + fRightTableWidth;
        // The offset is read again because the line above may just have changed it. A bounce
        // pulled back to 0 therefore still counts as the start position.
        titleArrowRightImg_->setHidden(!overflow || scrollView.contentOffset().x != 0 || style == 1);
        bDownUpScroll_ = false;
    }
    // Needed after sideways movement in particular, because the header's x is computed from the
    // scroll view's offset.
    updateRefreshHeader();
}

// If the view will still coast, the end of the deceleration reports the rest instead, so one
// gesture is not handled twice.
void NUV_HQListTableView::scrollViewDidEndDragging(ScrollView& scrollView, bool decelerate) {
    if (!decelerate) scrollDidComeToRest(scrollView);
}

void NUV_HQListTableView::scrollViewDidEndDecelerating(ScrollView& scrollView) { scrollDidComeToRest(scrollView); }

void NUV_HQListTableView::scrollDidComeToRest(ScrollView& scrollView) {
    // Only a vertical rest asks for rows; a sideways one never does.
    if (bDownUpScroll_ && isTable(scrollView)) loadMorDataWithScrollEndPoint(scrollView.contentOffset());

    const double pitch = titleWidth;
    // Written as a negated comparison so that a NaN pitch is turned away along with zero and
    // negative ones, before the division below.
    if (!(pitch > 0)) return;
    const platform::Point offset = scrollView.contentOffset();
    const double x = offset.x;
    const double rest = x - pitch * std::trunc(x / pitch);
    // The area moves on to the next column once the first one is more than half out, less a small bias.
    const double bias = design_scale::scaled(13);
    platform::Point target = offset;
    // With a pitch of 80 and a bias of 13 the turning point is 27 past a boundary. At x 180 the
    // remainder is 20, and 33 is below 40, so it goes back to 160. At x 190 the remainder is 30,
    // and 43 is above 40, so it goes on to 240. Exactly at 27 neither branch applies and the area
    // stays put.
    if (rest + bias < pitch / 2)
        target.x = x - rest;
    else if (rest + bias > pitch / 2)
        target.x = x + pitch - rest;
    // A table (always at x 0) would only have its bounce or deceleration stopped by an unchanged target.
    if (target != offset) scrollView.setContentOffset(target, true);
}

// Both numbers are cut to whole rows. With rows 44 high, an offset of 450 gives first row 10, and
// a view 500 high gives 11 rows. An offset of -60 would give -1 and is raised to 0. The guard
// keeps a zero row height out of the divisions.
void NUV_HQListTableView::loadMorDataWithScrollEndPoint(platform::Point offset) {
    if (!(fRowHeight > 0)) return;
    // A pull past the top rests at a negative offset: the first row is still row 0.
    const auto firstRow = std::max<int64_t>(0, int64_t(std::trunc(offset.y / fRowHeight)));
    const auto screenRows = int64_t(std::trunc(bounds().size.height / fRowHeight));
    if (auto delegate = hqListTableViewDelegate.lock()) delegate->loadMoreDataFromScrollPointRow(firstRow, screenRows);
}

// Just the left table is sent up. The right one is carried along by scrollViewDidScroll as the
// left one's offset changes, so the two stay level during the animation.
void NUV_HQListTableView::tableScrollToTop() {
    leftTableView_->setContentOffset({leftTableView_->contentOffset().x, 0}, true);
    rightScrollView_->setContentOffset({rightScrollView_->contentOffset().x, 0}, true);
}

// The header is ended before the owner is told and without depending on it, so the spinner closes
// even when no delegate is left.
void NUV_HQListTableView::tableViewRefreshAction() {
    if (auto header = platform::ui::RefreshHeader::of(*rightTableView_)) header->endRefreshing();
    if (auto delegate = hqListTableViewDelegate.lock()) delegate->tableViewRefreshAction();
}
