/*
 * Shows sections of rows in a scroll view while keeping cells only for the rows on screen. Setters
 * and reloads just mark state as stale; the next layout pass, or a query about positions, goes
 * through ensureGeometry, which asks the data source and delegate for counts, titles and heights
 * and stores the position of each row. layoutCells then sends cells that left the screen to a pool
 * and obtains cells for rows that came in. Visible cells, the selection and cached heights are
 * keyed by index path, so methods that insert, delete or move rows must renumber those keys before
 * the next layout.
 */
#include "platform/ui/TableView.h"

#include "platform/ui/EmptyDataSet.h"
#include "platform/ui/EmptyDataSetView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TableViewHeaderFooterView.h"
#include "platform/ui/Touch.h"

#include <algorithm>

namespace platform::ui {

TableView::TableView() = default;
TableView::~TableView() = default;

void TableView::initWithFrameStyle(const Rect& frame, TableViewStyle style) {
    style_ = style;
    ScrollView::initWithFrame(frame);
    bool grouped = style == TableViewStyle::Grouped;
    sectionHeaderHeight_ = grouped ? kGroupedHeaderHeight : kPlainHeaderHeight;
    sectionFooterHeight_ = grouped ? kGroupedHeaderHeight : kPlainHeaderHeight;
    setAlwaysBounceVertical(true);
    if (grouped) setBackgroundColor(Color::rgba(239.0 / 255, 239.0 / 255, 244.0 / 255));
}

void TableView::initWithFrame(const Rect& frame) { initWithFrameStyle(frame, TableViewStyle::Plain); }

void TableView::setDataSource(const std::weak_ptr<TableViewDataSource>& dataSource) {
    dataSource_ = dataSource;
    reloadData();
}

void TableView::setDelegate(const std::weak_ptr<TableViewDelegate>& delegate) {
    tableDelegate_ = delegate;
    // The table's delegate also serves as the scroll view's delegate. If it has already expired,
    // lock gives null and the scroll view gets an empty reference.
    ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(delegate.lock()));
    geometryChanged();
}

// ---- settings ----

void TableView::geometryChanged() {
    // Positions are only marked stale, so several changes in a row cost one computation. Unlike
    // reloadData, this keeps the cells on screen and the selection.
    geometryValid_ = false;
    setNeedsLayout();
}

void TableView::setRowHeight(double height) {
    rowHeight_ = height;
    geometryChanged();
}

void TableView::setSectionHeaderHeight(double height) {
    sectionHeaderHeight_ = height;
    geometryChanged();
}

void TableView::setSectionFooterHeight(double height) {
    sectionFooterHeight_ = height;
    geometryChanged();
}

void TableView::setSeparatorStyle(TableViewCellSeparatorStyle style) {
    separatorStyle_ = style;
    setNeedsLayout();
}

void TableView::setSeparatorColor(const std::optional<Color>& color) {
    separatorColor_ = color;
    setNeedsLayout();
}

void TableView::setSeparatorInset(const EdgeInsets& insets) {
    separatorInset_ = insets;
    setNeedsLayout();
}

void TableView::setTableHeaderView(const std::shared_ptr<View>& view) {
    if (tableHeaderView_ == view) return;
    if (tableHeaderView_) tableHeaderView_->removeFromSuperview();
    tableHeaderView_ = view;
    if (view) addSubview(view);
    // The view's height is part of the content height and, for the header, moves every row, so a
    // new layout alone would not do.
    geometryChanged();
}

void TableView::setTableFooterView(const std::shared_ptr<View>& view) {
    if (tableFooterView_ == view) return;
    if (tableFooterView_) tableFooterView_->removeFromSuperview();
    tableFooterView_ = view;
    if (view) addSubview(view);
    geometryChanged();
}

void TableView::setBackgroundView(const std::shared_ptr<View>& view) {
    if (backgroundView_ == view) return;
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = view;
    // Index 0 puts the background beneath the rows; layoutCells inserts rows from index 1 while it
    // is there.
    if (view) insertSubview(view, 0);
    setNeedsLayout();
}

// ---- geometry ----

double TableView::headerHeightFor(int64_t section, const std::optional<std::string>& title) {
    bool grouped = style_ == TableViewStyle::Grouped;
    if (auto d = tableDelegate()) {
        // A grouped table takes 0 for "the default", as the toolkit does.
        if (auto h = d->tableViewHeightForHeaderInSection(*this, section); h && !(grouped && *h == 0))
            return std::max(0.0, *h);
    }
    // The larger value wins, so lowering sectionHeaderHeight_ cannot take a titled header below
    // kGroupedTitledHeaderHeight.
    if (grouped) return title ? std::max(kGroupedTitledHeaderHeight, sectionHeaderHeight_) : sectionHeaderHeight_;
    // A plain table gives a section header room only if there is something to show. Finding that
    // out may already create the view, which then stays in headers_ for the layout.
    if (title || headerViewFor(section)) return sectionHeaderHeight_;
    return 0;
}

double TableView::footerHeightFor(int64_t section, const std::optional<std::string>& title) {
    bool grouped = style_ == TableViewStyle::Grouped;
    if (auto d = tableDelegate()) {
        if (auto h = d->tableViewHeightForFooterInSection(*this, section); h && !(grouped && *h == 0))
            return std::max(0.0, *h);
    }
    if (grouped) return title ? std::max(kGroupedTitledHeaderHeight, sectionFooterHeight_) : sectionFooterHeight_;
    if (title || footerViewFor(section)) return sectionFooterHeight_;
    return 0;
}

// Returns the section's header, asking the delegate first and falling back to a title view built
// here. The answer is cached, so the delegate is not asked again until a reload drops the entry.
std::shared_ptr<View> TableView::headerViewFor(int64_t section) {
    auto it = headers_.find(section);
    if (it != headers_.end()) return it->second.view;
    Supplementary entry;
    if (auto d = tableDelegate()) entry.view = d->tableViewViewForHeaderInSection(*this, section);
    // Relies on computeGeometry having stored the section's title before it asks for the header
    // height.
    if (!entry.view && section < static_cast<int64_t>(sections_.size()) && sections_[section].headerTitle) {
        auto view = TableViewHeaderFooterView::create(std::nullopt);
        view->setTitle(*sections_[section].headerTitle);
        view->setGrouped(style_ == TableViewStyle::Grouped);
        entry.view = view;
        entry.ownView = true;
    }
    // A null view is stored too: "no header" is an answer worth remembering, as this is called on
    // every layout pass that shows the header.
    headers_[section] = entry;
    return entry.view;
}

std::shared_ptr<View> TableView::footerViewFor(int64_t section) {
    auto it = footers_.find(section);
    if (it != footers_.end()) return it->second.view;
    Supplementary entry;
    if (auto d = tableDelegate()) entry.view = d->tableViewViewForFooterInSection(*this, section);
    if (!entry.view && section < static_cast<int64_t>(sections_.size()) && sections_[section].footerTitle) {
        auto view = TableViewHeaderFooterView::create(std::nullopt);
        view->setTitle(*sections_[section].footerTitle);
        view->setGrouped(style_ == TableViewStyle::Grouped);
        entry.view = view;
        entry.ownView = true;
    }
    footers_[section] = entry;
    return entry.view;
}

// Walks the sections from top to bottom with a running y. With no table header, a section header
// of 20, two rows of 44 and a footer of 10 give top 0, rowTops 20 and 64, footerTop 108 and bottom
// 118. The next section starts at 118, so sections leave no gaps.
void TableView::computeGeometry() {
    auto keep = shared_from_this();
    auto ds = dataSource();
    auto d = tableDelegate();
    int64_t count = ds ? std::max<int64_t>(0, ds->numberOfSectionsInTableView(*this)) : 0;
    sections_.assign(static_cast<size_t>(count), SectionGeometry{});
    double y = tableHeaderView_ ? tableHeaderView_->frame().size.height : 0;
    for (int64_t s = 0; s < count; ++s) {
        auto& g = sections_[static_cast<size_t>(s)];
        // Titles come before heights, because the height defaults depend on them and headerViewFor
        // reads them from sections_.
        g.headerTitle = ds->tableViewTitleForHeaderInSection(*this, s);
        g.footerTitle = ds->tableViewTitleForFooterInSection(*this, s);
        g.top = y;
        g.headerHeight = headerHeightFor(s, g.headerTitle);
        y += g.headerHeight;
        int64_t rows = std::max<int64_t>(0, ds->tableViewNumberOfRowsInSection(*this, s));
        g.rowTops.reserve(static_cast<size_t>(rows));
        g.rowHeights.reserve(static_cast<size_t>(rows));
        for (int64_t r = 0; r < rows; ++r) {
            double h = rowHeight_;
            if (d)
                if (auto given = d->tableViewHeightForRowAtIndexPath(*this, IndexPath::forRow(r, s))) h = *given;
            // A negative height would make rowTops run backwards, and the binary searches over it
            // need ascending values.
            h = std::max(0.0, h);
            g.rowTops.push_back(y);
            g.rowHeights.push_back(h);
            y += h;
        }
        g.footerTop = y;
        g.footerHeight = footerHeightFor(s, g.footerTitle);
        y += g.footerHeight;
        g.bottom = y;
    }
    if (tableFooterView_) y += tableFooterView_->frame().size.height;
    contentHeight_ = y;
    // Set before the content size changes, so that a position query made in response uses these
    // values instead of computing them again.
    geometryValid_ = true;
    setContentSize({bounds().size.width, contentHeight_});
}

void TableView::ensureGeometry() {
    if (needsReload_) {
        // A pending reload starts from nothing: the rows on screen go to the pool and the selection goes.
        needsReload_ = false;
        // enqueue informs the delegate, which may call back into the table, so the loop runs over
        // a copy of the map.
        auto cells = visibleCells_;
        for (auto& [path, cell] : cells) enqueue(cell, path);
        visibleCells_.clear();
        selected_.clear();
        // A view that has since been put into another parent is left where it is; only views still
        // in this table are taken out.
        for (auto* map : {&headers_, &footers_})
            for (auto& [section, entry] : *map)
                if (entry.view && entry.view->superview().get() == this) entry.view->removeFromSuperview();
        headers_.clear();
        footers_.clear();
        geometryValid_ = false;
        heightCache_.clear();
        computeGeometry();
        // Must follow computeGeometry and the clearing of needsReload_: the placeholder depends on
        // the new row counts, and with the flag still set the call would only request another
        // layout.
        reloadEmptyDataSet();
    }
    if (!geometryValid_) computeGeometry();
}

// Checks against sections_ as it stands and doesn't refresh it, so callers run ensureGeometry
// first.
bool TableView::validIndexPath(const IndexPath& p) const {
    return p.section >= 0 && p.section < static_cast<int64_t>(sections_.size()) && p.row >= 0 &&
           p.row < static_cast<int64_t>(sections_[static_cast<size_t>(p.section)].rowHeights.size());
}

int64_t TableView::numberOfSections() {
    ensureGeometry();
    return static_cast<int64_t>(sections_.size());
}

int64_t TableView::numberOfRowsInSection(int64_t section) {
    ensureGeometry();
    if (section < 0 || section >= static_cast<int64_t>(sections_.size())) return 0;
    return static_cast<int64_t>(sections_[static_cast<size_t>(section)].rowHeights.size());
}

// The rectangle covers header, rows and footer in content coordinates. A section out of range
// gives an empty rectangle, as the other rect methods do.
Rect TableView::rectForSection(int64_t section) {
    ensureGeometry();
    if (section < 0 || section >= static_cast<int64_t>(sections_.size())) return {};
    auto& g = sections_[static_cast<size_t>(section)];
    return Rect(0, g.top, bounds().size.width, g.bottom - g.top);
}

Rect TableView::rectForRowAtIndexPath(const IndexPath& p) {
    ensureGeometry();
    if (!validIndexPath(p)) return {};
    auto& g = sections_[static_cast<size_t>(p.section)];
    return Rect(0, g.rowTops[static_cast<size_t>(p.row)], bounds().size.width,
                g.rowHeights[static_cast<size_t>(p.row)]);
}

Rect TableView::rectForHeaderInSection(int64_t section) {
    ensureGeometry();
    if (section < 0 || section >= static_cast<int64_t>(sections_.size())) return {};
    auto& g = sections_[static_cast<size_t>(section)];
    return Rect(0, g.top, bounds().size.width, g.headerHeight);
}

Rect TableView::rectForFooterInSection(int64_t section) {
    ensureGeometry();
    if (section < 0 || section >= static_cast<int64_t>(sections_.size())) return {};
    auto& g = sections_[static_cast<size_t>(section)];
    return Rect(0, g.footerTop, bounds().size.width, g.footerHeight);
}

// Both edges are half-open: a point on the border between two rows belongs to the lower one.
// Points in a header or footer give no row.
std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point point) {
    ensureGeometry();
    if (point.x < 0 || point.x >= bounds().size.width) return std::nullopt;
    for (size_t s = 0; s < sections_.size(); ++s) {
        auto& g = sections_[s];
        if (point.y < g.top || point.y >= g.bottom) continue;
        // Finds the first row that starts below the point; the row before it is the candidate.
        // With tops 20, 64 and 108, y = 64 finds 108 and so row 1, while y = 63 finds 64 and so
        // row 0.
        auto it = std::upper_bound(g.rowTops.begin(), g.rowTops.end(), point.y);
        // The point lies in the section header, or the section has no rows.
        if (it == g.rowTops.begin()) return std::nullopt;
        size_t r = static_cast<size_t>(it - g.rowTops.begin()) - 1;
        // Past the last row's end the point is in the footer, and the candidate must not claim it.
        if (point.y < g.rowTops[r] + g.rowHeights[r]) return IndexPath::forRow(static_cast<int64_t>(r), int64_t(s));
        return std::nullopt;
    }
    return std::nullopt;
}

std::vector<IndexPath> TableView::indexPathsForRowsInRect(const Rect& rect) {
    ensureGeometry();
    std::vector<IndexPath> result;
    for (size_t s = 0; s < sections_.size(); ++s) {
        auto& g = sections_[s];
        if (g.bottom <= rect.minY() || g.top >= rect.maxY()) continue;
        // Rows follow each other without overlapping: the first one at or below the top edge is found by binary
        // search, and only the row before it can reach across that edge.
        size_t r =
            static_cast<size_t>(std::lower_bound(g.rowTops.begin(), g.rowTops.end(), rect.minY()) - g.rowTops.begin());
        // With tops 20 and 64 and a rectangle starting at 50, the search lands on row 1; row 0
        // ends at 64, beyond 50, so it is included as well.
        if (r > 0 && g.rowTops[r - 1] + g.rowHeights[r - 1] > rect.minY()) --r;
        for (; r < g.rowTops.size() && g.rowTops[r] < rect.maxY(); ++r) {
            double top = g.rowTops[r], h = g.rowHeights[r];
            // A row without height can't overlap anything, so it counts as inside when its top
            // lies in the rectangle, the lower edge excluded.
            bool inside =
                h > 0 ? (top < rect.maxY() && top + h > rect.minY()) : (top >= rect.minY() && top < rect.maxY());
            if (inside) result.push_back(IndexPath::forRow(static_cast<int64_t>(r), int64_t(s)));
        }
    }
    return result;
}

// ---- reloading and updates ----

void TableView::reloadData() {
    // Nothing is asked of the data source yet, so repeated calls merge into one reload. While the
    // flag is set, the row update methods return early, since the reload will pick up their
    // changes anyway.
    needsReload_ = true;
    setNeedsLayout();
}

void TableView::dropVisibleRow(const IndexPath& p) {
    auto it = visibleCells_.find(p);
    if (it == visibleCells_.end()) return;
    // The cell is held and taken out of the map before enqueue, so the delegate's callback already
    // sees the row as gone.
    auto cell = it->second;
    visibleCells_.erase(it);
    enqueue(cell, p);
}

// Dropping the cells is enough to renew them: the next layout finds no cell at these paths and
// asks the data source. The selection stays and configureCell applies it to the new cells.
void TableView::reloadRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation) {
    if (needsReload_) return;
    for (auto& p : paths) {
        heightCache_.erase(p);
        dropVisibleRow(p);
    }
    geometryChanged();
    // Between beginUpdates and endUpdates the layout waits, so a batch of changes is laid out
    // once.
    if (updateDepth_ == 0) layoutIfNeeded();
}

void TableView::reloadSections(const std::set<int64_t>& sections, TableViewRowAnimation) {
    if (needsReload_) return;
    // dropVisibleRow erases from visibleCells_, so the loop can't walk that map itself.
    auto cells = visibleCells_;
    for (auto& [p, cell] : cells)
        if (sections.count(p.section)) dropVisibleRow(p);
    std::erase_if(heightCache_, [&](const auto& entry) { return sections.count(entry.first.section) > 0; });
    for (int64_t s : sections) {
        // Forgetting the cached entries makes headerViewFor and footerViewFor ask the delegate
        // again and pick up changed titles.
        for (auto* map : {&headers_, &footers_}) {
            auto it = map->find(s);
            if (it == map->end()) continue;
            if (it->second.view && it->second.view->superview().get() == this) it->second.view->removeFromSuperview();
            map->erase(it);
        }
    }
    geometryChanged();
    if (updateDepth_ == 0) layoutIfNeeded();
}

// Renumbers the cells and selected rows of one section from fromRow on. With fromRow 2 and delta
// 1, rows 2 and 3 become 3 and 4, and row 1 stays. With delta -1, the entry just before fromRow
// must already have been removed, or two rows would end up under the same key.
void TableView::shiftRows(int64_t section, int64_t fromRow, int64_t delta) {
    // Kept heights belong to index paths, not to the rows that now move under them.
    heightCache_.clear();
    // Built as a new map, because renaming keys in place would run into neighbours that have not
    // moved yet.
    std::map<IndexPath, std::shared_ptr<TableViewCell>> cells;
    for (auto& [p, cell] : visibleCells_) {
        IndexPath q = p;
        if (p.section == section && p.row >= fromRow) q.row += delta;
        cells[q] = cell;
    }
    visibleCells_ = std::move(cells);
    std::set<IndexPath> selection;
    for (auto p : selected_) {
        if (p.section == section && p.row >= fromRow) p.row += delta;
        selection.insert(p);
    }
    selected_ = std::move(selection);
}

namespace {
// The row counts the table expects after updates, checked against the data source's.
bool countsAgree(TableView& table, TableViewDataSource& ds, const std::vector<int64_t>& expected) {
    // Row updates leave the number of sections alone, so a different number already means the two
    // sides disagree.
    if (ds.numberOfSectionsInTableView(table) != static_cast<int64_t>(expected.size())) return false;
    for (size_t s = 0; s < expected.size(); ++s)
        if (ds.tableViewNumberOfRowsInSection(table, int64_t(s)) != expected[s]) return false;
    return true;
}
} // namespace

// The paths name rows as they are after the insertion, and the data source must already hold the
// new rows. No cells are made here; layout finds the new paths without one and fetches them.
void TableView::insertRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation) {
    if (needsReload_) return;
    ensureGeometry();
    auto sorted = paths;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int64_t> expected;
    for (auto& g : sections_) expected.push_back(static_cast<int64_t>(g.rowHeights.size()));
    // Ascending order makes each path valid once the earlier ones are in. Inserting 1 and 2 moves
    // the old row 1 first to 2 and then to 3. A row equal to the count is allowed and appends.
    for (auto& p : sorted) {
        if (p.section < 0 || p.section >= static_cast<int64_t>(expected.size()) || p.row < 0 ||
            p.row > expected[static_cast<size_t>(p.section)]) {
            // Keys already shifted by earlier paths do no harm, as a full reload throws away both
            // the visible cells and the selection.
            reloadData();
            return;
        }
        shiftRows(p.section, p.row, 1);
        ++expected[static_cast<size_t>(p.section)];
    }
    auto ds = dataSource();
    // If the counts differ from the data source's, shifted keys can't be relied on and everything
    // is loaded anew, which also clears the selection.
    if (!ds || !countsAgree(*this, *ds, expected)) return reloadData();
    geometryChanged();
    if (updateDepth_ == 0) layoutIfNeeded();
}

// The paths name rows as they were before the deletion, while the data source must already be
// without them.
void TableView::deleteRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation) {
    if (needsReload_) return;
    ensureGeometry();
    auto sorted = paths;
    // Going from the last row to the first keeps the remaining paths valid. Deleting 3 and 1 of
    // five rows first turns 4 into 3, then 2 and 3 into 1 and 2.
    std::sort(sorted.rbegin(), sorted.rend());
    // A path given twice would otherwise delete the row that moved up into its place.
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    std::vector<int64_t> expected;
    for (auto& g : sections_) expected.push_back(static_cast<int64_t>(g.rowHeights.size()));
    for (auto& p : sorted) {
        if (p.section < 0 || p.section >= static_cast<int64_t>(expected.size()) || p.row < 0 ||
            p.row >= expected[static_cast<size_t>(p.section)]) {
            reloadData();
            return;
        }
        // The row's cell and selection go before the shift, so the next row moves into a free key.
        dropVisibleRow(p);
        selected_.erase(p);
        shiftRows(p.section, p.row + 1, -1);
        --expected[static_cast<size_t>(p.section)];
    }
    auto ds = dataSource();
    if (!ds || !countsAgree(*this, *ds, expected)) return reloadData();
    geometryChanged();
    if (updateDepth_ == 0) layoutIfNeeded();
}

// The target is the row's place after the move. The cell is carried over rather than pooled, so it
// keeps its contents, and the selection goes with it. The data source should have made the same
// move already, as rows without a cell are fetched from it during layout.
void TableView::moveRowAtIndexPath(const IndexPath& from, const IndexPath& to) {
    if (needsReload_ || from == to) return;
    ensureGeometry();
    if (!validIndexPath(from) || !validIndexPath(to)) return;
    std::shared_ptr<TableViewCell> cell;
    if (auto it = visibleCells_.find(from); it != visibleCells_.end()) {
        cell = it->second;
        visibleCells_.erase(it);
    }
    bool wasSelected = selected_.erase(from) > 0;
    // First the gap closes, then a place opens. Moving row 1 to 3 of five rows turns 2, 3 and 4
    // into 1, 2 and 3; opening row 3 then turns that last one into 4, and the moved row takes 3.
    shiftRows(from.section, from.row + 1, -1);
    shiftRows(to.section, to.row, 1);
    if (cell) visibleCells_[to] = cell;
    if (wasSelected) selected_.insert(to);
    geometryChanged();
    if (updateDepth_ == 0) layoutIfNeeded();
}

// Calls may nest; only the endUpdates that brings the depth back to 0 does the layout.
void TableView::beginUpdates() { ++updateDepth_; }

void TableView::endUpdates() {
    // An endUpdates without a matching begin doesn't push the depth below zero; it just lays the
    // table out.
    if (updateDepth_ > 0) --updateDepth_;
    if (updateDepth_ > 0) return;
    geometryChanged();
    layoutIfNeeded();
}

// ---- the empty-list placeholder ----

void TableView::setEmptyDataSetSource(const std::weak_ptr<EmptyDataSetSource>& source) {
    emptyDataSetSource_ = source;
    reloadEmptyDataSet();
}

void TableView::setEmptyDataSetDelegate(const std::weak_ptr<EmptyDataSetDelegate>& delegate) {
    emptyDataSetDelegate_ = delegate;
}

std::shared_ptr<EmptyDataSetView> TableView::emptyDataSetView() const {
    // The view object outlives hiding so it can be used again, so whether it is shown is told by
    // its parent and not by the pointer.
    return emptyDataSetView_ && emptyDataSetView_->superview().get() == this ? emptyDataSetView_ : nullptr;
}

void TableView::hideEmptyDataSet() {
    if (!emptyDataSetView()) return;
    emptyDataSetView_->removeFromSuperview();
    // Gives back the scroll setting that reloadEmptyDataSet saved when the placeholder came up.
    setScrollEnabled(scrollEnabledBeforeEmptyDataSet_);
}

void TableView::reloadEmptyDataSet() {
    // The row counts are out of date until the reload, and ensureGeometry calls this method again
    // once it has done that.
    if (needsReload_) return setNeedsLayout();
    ensureGeometry();
    auto keep = shared_from_this();
    auto source = emptyDataSetSource_.lock();
    // Only rows count: a section with just a header is still empty, and a table with no sections
    // is empty as well.
    bool empty = std::all_of(sections_.begin(), sections_.end(), [](auto& g) { return g.rowHeights.empty(); });
    if (!source || !empty) return hideEmptyDataSet();
    if (!emptyDataSetView_) {
        emptyDataSetView_ = EmptyDataSetView::create();
        // The table owns the placeholder and the placeholder owns this action; a strong reference
        // here would keep the table alive through itself.
        std::weak_ptr<TableView> weak = std::static_pointer_cast<TableView>(shared_from_this());
        emptyDataSetView_->tapAction = [weak] {
            auto self = weak.lock();
            if (!self) return;
            if (auto d = self->emptyDataSetDelegate_.lock()) d->emptyDataSetDidTapView(*self, *self->emptyDataSetView_);
        };
    }
    emptyDataSetView_->setContent(source->imageForEmptyDataSet(*this), source->titleForEmptyDataSet(*this));
    if (!emptyDataSetView()) {
        // Saved only when the placeholder goes in. On a later refresh scrollEnabled() would return
        // the value set below, and the app's own setting would be lost.
        scrollEnabledBeforeEmptyDataSet_ = scrollEnabled();
        emptyDataSetView_->setFrame(Rect(Point(), bounds().size));
        addSubview(emptyDataSetView_);
    }
    auto d = emptyDataSetDelegate_.lock();
    // Without a delegate the table does not scroll while the placeholder is shown.
    setScrollEnabled(d && d->emptyDataSetShouldAllowScroll(*this));
}

// ---- template-cell heights ----

double TableView::heightForCellWithIdentifier(const std::string& identifier, const IndexPath& indexPath,
                                              const CellConfiguration& configuration) {
    // Sizes a row by filling a template cell, one per identifier, that is measured but not placed
    // in the table. The result is cached by index path, so the configuration does not run again
    // for a known row.
    double width = bounds().size.width;
    // Text wraps differently at another width, so none of the old heights hold after a change.
    if (width != heightCacheWidth_) {
        heightCache_.clear();
        heightCacheWidth_ = width;
    }
    if (auto it = heightCache_.find(indexPath); it != heightCache_.end()) return it->second;
    auto& cell = templateCells_[identifier];
    if (!cell) {
        auto factory = cellFactories_.find(identifier);
        // The 0 is not cached, so registering a factory later takes effect on the next call.
        if (factory == cellFactories_.end()) return 0;
        cell = factory->second();
    }
    cell->setFrame(Rect(0, 0, width, cell->frame().size.height));
    if (configuration) configuration(*cell);
    double height = cell->sizeThatFits(Size(width, 0)).height;
    // The content stops above a shown separator.
    if (separatorStyle_ != TableViewCellSeparatorStyle::None) height += 1 / Screen::main().scale();
    // When a row's content changes, the entry must be dropped by reloading the row or its section,
    // or by a full reload; otherwise the old height is returned.
    heightCache_[indexPath] = height;
    return height;
}

// ---- cells ----

std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(const IndexPath& indexPath) {
    // A stale table is laid out first, so the answer fits the current data. Rows off screen have
    // no cell and give null.
    if (needsReload_ || !geometryValid_) layoutIfNeeded();
    auto it = visibleCells_.find(indexPath);
    return it == visibleCells_.end() ? nullptr : it->second;
}

// Compares addresses over the visible cells only, so a pooled cell has no path. Nothing is
// refreshed here, which suits event handlers asking about a cell on screen.
std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) const {
    for (auto& [p, c] : visibleCells_)
        if (c.get() == &cell) return p;
    return std::nullopt;
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() {
    if (needsReload_ || !geometryValid_) layoutIfNeeded();
    std::vector<std::shared_ptr<TableViewCell>> result;
    for (auto& [p, cell] : visibleCells_) result.push_back(cell);
    return result;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() {
    if (needsReload_ || !geometryValid_) layoutIfNeeded();
    std::vector<IndexPath> result;
    for (auto& [p, cell] : visibleCells_) result.push_back(p);
    return result;
}

std::shared_ptr<View> TableView::headerViewForSection(int64_t section) {
    // Only looks at views already in the table; it neither creates one nor asks the delegate.
    auto it = headers_.find(section);
    if (it == headers_.end() || !it->second.view || it->second.view->superview().get() != this) return nullptr;
    return it->second.view;
}

std::shared_ptr<View> TableView::footerViewForSection(int64_t section) {
    auto it = footers_.find(section);
    if (it == footers_.end() || !it->second.view || it->second.view->superview().get() != this) return nullptr;
    return it->second.view;
}

void TableView::registerCellFactory(CellFactory factory, const std::string& identifier) {
    cellFactories_[identifier] = std::move(factory);
}

void TableView::registerHeaderFooterFactory(ViewFactory factory, const std::string& identifier) {
    headerFooterFactories_[identifier] = std::move(factory);
}

// A pooled cell is preferred and is reset before it is handed out; otherwise the registered
// factory makes one. Null means the identifier has neither, and the caller must create the cell.
std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(const std::string& identifier) {
    auto& pool = reusePool_[identifier];
    if (!pool.empty()) {
        auto cell = pool.back();
        pool.pop_back();
        cell->prepareForReuse();
        return cell;
    }
    auto factory = cellFactories_.find(identifier);
    if (factory == cellFactories_.end()) return nullptr;
    return factory->second();
}

// Unlike the version without a path, this one falls back to a default cell carrying the
// identifier, so that cell too can be pooled later.
std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(const std::string& identifier,
                                                                            const IndexPath&) {
    if (auto cell = dequeueReusableCellWithIdentifier(identifier)) return cell;
    return TableViewCell::create(TableViewCellStyle::Default, identifier);
}

std::shared_ptr<View> TableView::dequeueReusableHeaderFooterViewWithIdentifier(const std::string& identifier) {
    auto& pool = headerFooterPool_[identifier];
    if (!pool.empty()) {
        auto view = pool.back();
        pool.pop_back();
        // A registered factory may produce any kind of view, and only this type has a reset.
        if (auto headerFooter = std::dynamic_pointer_cast<TableViewHeaderFooterView>(view))
            headerFooter->prepareForReuse();
        return view;
    }
    auto factory = headerFooterFactories_.find(identifier);
    if (factory == headerFooterFactories_.end()) return nullptr;
    return factory->second();
}

size_t TableView::reusableCellCount() const {
    size_t n = 0;
    for (auto& [id, pool] : reusePool_) n += pool.size();
    return n;
}

void TableView::enqueue(const std::shared_ptr<TableViewCell>& cell, const IndexPath& indexPath) {
    // The caller's pointer may be changed by the delegate call below, so the cell is held here
    // until the end.
    auto keep = cell;
    if (cell->highlighted()) cell->setHighlighted(false, false);
    if (cell->superview().get() == this) cell->removeFromSuperview();
    if (auto d = tableDelegate()) d->tableViewDidEndDisplayingCell(*this, *cell, indexPath);
    // Pooled after the delegate has been told, so a cell dequeued inside that callback can't be
    // this one. Cells without an identifier are not pooled and go away with their last owner.
    if (cell->reuseIdentifier()) reusePool_[*cell->reuseIdentifier()].push_back(cell);
}

std::shared_ptr<TableViewCell> TableView::makeCell(const IndexPath& indexPath) {
    std::shared_ptr<TableViewCell> cell;
    if (auto ds = dataSource()) cell = ds->tableViewCellForRowAtIndexPath(*this, indexPath);
    // A data source without a cell for the row gets an empty one rather than a hole in the table.
    if (!cell) cell = TableViewCell::create(TableViewCellStyle::Default, std::nullopt);
    return cell;
}

// Brings one cell in line with the table's settings, editing mode and selection. It runs for every
// visible row on each layout pass, which is why setters such as setSeparatorColor need only
// request a layout. The path must be valid in the current geometry.
void TableView::configureCell(TableViewCell& cell, const IndexPath& p) {
    auto& g = sections_[static_cast<size_t>(p.section)];
    bool last = p.row + 1 == static_cast<int64_t>(g.rowHeights.size());
    cell.configureForTable({}, this, separatorStyle_, separatorColor_, separatorInset_, last);
    if (editing_) {
        // Only editing asks the data source and delegate: taking each from its weak reference costs atomic counts
        // on every cell of every pass.
        auto ds = dataSource();
        auto d = tableDelegate();
        TableViewCellEditingStyle editingStyle = TableViewCellEditingStyle::None;
        // Without a data source every row counts as editable, and without a delegate an editable
        // row gets the delete style.
        if (!ds || ds->tableViewCanEditRowAtIndexPath(*this, p))
            editingStyle = d ? d->tableViewEditingStyleForRowAtIndexPath(*this, p) : TableViewCellEditingStyle::Delete;
        // The reorder control needs a data source that can carry out the move and that agrees for
        // this row.
        bool reorder = ds && ds->respondsToMoveRow() && ds->tableViewCanMoveRowAtIndexPath(*this, p);
        bool indent = d ? d->tableViewShouldIndentWhileEditingRowAtIndexPath(*this, p) : true;
        cell.setEditingControls({}, editingStyle, reorder, indent);
    } else {
        cell.setEditingControls({}, TableViewCellEditingStyle::None, false, true);
    }
    if (cell.editing() != editing_) cell.setEditing(editing_, false);
    bool isSelected = selected_.count(p) > 0;
    // The state is compared first, so the repeated layout passes don't set it on cells that
    // already match.
    if (cell.selected() != isSelected) cell.setSelected(isSelected, false);
}

// ---- layout ----

double TableView::contentTop() const { return contentOffset().y + contentInset().top; }

void TableView::layoutSubviews() {
    ScrollView::layoutSubviews();
    auto keep = shared_from_this();
    // layoutCells indexes sections_ directly, so positions must be current before it starts.
    ensureGeometry();
    layoutCells();
    if (auto placeholder = emptyDataSetView()) placeholder->setFrame(Rect(Point(), bounds().size));
}

void TableView::layoutCells() {
    Rect visible = bounds();
    double width = visible.size.width;
    if (contentSize().width != width) setContentSize({width, contentHeight_});

    auto needed = indexPathsForRowsInRect(visible); // in order
    // Collected first, because dropVisibleRow changes visibleCells_. The binary search works
    // because indexPathsForRowsInRect returns paths in ascending order.
    std::vector<IndexPath> leaving;
    for (auto& [p, cell] : visibleCells_)
        if (!std::binary_search(needed.begin(), needed.end(), p)) leaving.push_back(p);
    for (auto& p : leaving) dropVisibleRow(p);
    auto d = tableDelegate();
    size_t cellIndex = backgroundView_ && backgroundView_->superview().get() == this ? 1 : 0;
    for (auto& p : needed) {
        auto& g = sections_[static_cast<size_t>(p.section)];
        Rect frame(0, g.rowTops[static_cast<size_t>(p.row)], width, g.rowHeights[static_cast<size_t>(p.row)]);
        auto it = visibleCells_.find(p);
        if (it != visibleCells_.end()) {
            it->second->setFrame(frame);
            configureCell(*it->second, p);
            continue;
        }
        auto cell = makeCell(p);
        // Entered in the map before the callbacks that follow, so indexPathForCell already finds
        // the cell during them.
        visibleCells_[p] = cell;
        cell->setFrame(frame);
        // A cell coming into view shows new content: it is laid out once, whatever its size was.
        cell->setNeedsLayout();
        configureCell(*cell, p);
        if (d) d->tableViewWillDisplayCell(*this, *cell, p);
        // Rows go below the headers and whatever else the app put into the table.
        if (cell->superview().get() != this) insertSubview(cell, static_cast<int64_t>(cellIndex));
    }
    // Comes after the rows, so headers and footers end up above cells added in this pass.
    layoutSupplementaryViews(visible);
    if (tableHeaderView_) {
        tableHeaderView_->setFrame(Rect(0, 0, width, tableHeaderView_->frame().size.height));
    }
    if (tableFooterView_) {
        double h = tableFooterView_->frame().size.height;
        // contentHeight_ already includes this view's height, so subtracting it gives the end of
        // the last section.
        tableFooterView_->setFrame(Rect(0, contentHeight_ - h, width, h));
    }
    if (backgroundView_) backgroundView_->setFrame(visible);
}

void TableView::layoutSupplementaryViews(const Rect& visible) {
    bool plain = style_ == TableViewStyle::Plain;
    double width = visible.size.width;
    // The pin lines lie inside the content insets, so headers and footers stop at the inset edge
    // and not at the edge of the view.
    double pinTop = contentTop();
    double pinBottom = visible.maxY() - contentInset().bottom;
    auto d = tableDelegate();
    for (size_t s = 0; s < sections_.size(); ++s) {
        auto& g = sections_[s];
        auto section = static_cast<int64_t>(s);
        // Headers of a plain table stay at the top while their rows pass under them; footers stay at the bottom.
        double headerY = g.top;
        // With a section top of 0, a header of 20 and footerTop 108, a pin at 50 puts the header
        // at 50, while a pin at 100 holds it at 88, where the section's end pushes it out. The max
        // keeps the upper limit from falling below the lower one, which std::clamp requires.
        if (plain) headerY = std::clamp(pinTop, g.top, std::max(g.top, g.footerTop - g.headerHeight));
        double footerY = g.footerTop;
        // The mirror case: for the same section with a footer of 10, a pin line at 60 puts the
        // footer at 50, and one at 200 leaves it at 108, its natural place. It does not rise above
        // the bottom of the header.
        if (plain)
            footerY = std::clamp(pinBottom - g.footerHeight, g.top + g.headerHeight,
                                 std::max(g.top + g.headerHeight, g.footerTop));
        struct Item {
            double y, h;
            bool header;
        };
        for (Item item : {Item{headerY, g.headerHeight, true}, Item{footerY, g.footerHeight, false}}) {
            Rect frame(0, item.y, width, item.h);
            bool shown = item.h > 0 && frame.intersects(visible);
            auto& map = item.header ? headers_ : footers_;
            if (!shown) {
                // The view leaves the table but stays cached, so scrolling back shows the same
                // one.
                auto it = map.find(section);
                if (it != map.end() && it->second.view && it->second.view->superview().get() == this)
                    it->second.view->removeFromSuperview();
                continue;
            }
            auto view = item.header ? headerViewFor(section) : footerViewFor(section);
            if (!view) continue;
            view->setFrame(frame);
            // The delegate hears of a view only when it enters the table, not on every pass in
            // which it stays.
            if (view->superview().get() != this) {
                if (d) {
                    if (item.header)
                        d->tableViewWillDisplayHeaderView(*this, *view, section);
                    else
                        d->tableViewWillDisplayFooterView(*this, *view, section);
                }
                addSubview(view);
            } else {
                // Moved to the front again on each pass, so it stays above rows and other views
                // added since.
                bringSubviewToFront(view.get());
            }
        }
    }
}

// ---- selection ----

void TableView::applySelection(const IndexPath& p, bool select) {
    // The set is what counts; a row off screen has no cell to update and gets its look from
    // configureCell when it appears.
    if (select)
        selected_.insert(p);
    else
        selected_.erase(p);
    if (auto it = visibleCells_.find(p); it != visibleCells_.end() && it->second->selected() != select)
        it->second->setSelected(select, false);
}

// Selection made by the program: unlike userSelectRow, it tells the delegate nothing and does not
// look at the allows-selection settings. No path clears the whole selection.
void TableView::selectRowAtIndexPath(const std::optional<IndexPath>& indexPath, bool animated,
                                     TableViewScrollPosition scrollPosition) {
    ensureGeometry();
    if (!indexPath || !allowsMultipleSelection_) {
        auto previous = selected_;
        for (auto& p : previous)
            if (!indexPath || p != *indexPath) applySelection(p, false);
    }
    // In single selection an invalid path has by now cleared the earlier selection, and nothing
    // takes its place.
    if (!indexPath || !validIndexPath(*indexPath)) return;
    applySelection(*indexPath, true);
    if (scrollPosition != TableViewScrollPosition::None) scrollToRowAtIndexPath(*indexPath, scrollPosition, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath& indexPath, bool animated) {
    selected_.erase(indexPath);
    if (auto it = visibleCells_.find(indexPath); it != visibleCells_.end() && it->second->selected())
        it->second->setSelected(false, animated);
}

std::optional<IndexPath> TableView::indexPathForSelectedRow() const {
    if (selected_.empty()) return std::nullopt;
    // The set is ordered, so with several rows selected this is the topmost one.
    return *selected_.begin();
}

std::vector<IndexPath> TableView::indexPathsForSelectedRows() const {
    return std::vector<IndexPath>(selected_.begin(), selected_.end());
}

void TableView::userSelectRow(const IndexPath& indexPath) {
    // Which setting applies depends on the mode: editing has its own permission, and the normal
    // one is not consulted then.
    if (editing_ ? !allowsSelectionDuringEditing_ : !allowsSelection_) return;
    auto keep = shared_from_this();
    auto d = tableDelegate();
    // With multiple selection, tapping a selected row deselects it; in single selection such a tap
    // runs through the selecting path again.
    if (allowsMultipleSelection_ && selected_.count(indexPath)) {
        // The delegate may name another row to deselect or refuse by returning none. Without a
        // delegate the tapped row is taken.
        auto target = d ? d->tableViewWillDeselectRowAtIndexPath(*this, indexPath) : indexPath;
        if (!target) return;
        applySelection(*target, false);
        if (d) d->tableViewDidDeselectRowAtIndexPath(*this, *target);
        return;
    }
    auto target = d ? d->tableViewWillSelectRowAtIndexPath(*this, indexPath) : indexPath;
    if (!target || !validIndexPath(*target)) return;
    if (!allowsMultipleSelection_) {
        auto previous = selected_;
        for (auto& p : previous) {
            if (p == *target) continue;
            // If the delegate refuses, the earlier row stays selected next to the new one.
            auto leaving = d ? d->tableViewWillDeselectRowAtIndexPath(*this, p) : p;
            if (!leaving) continue;
            applySelection(*leaving, false);
            if (d) d->tableViewDidDeselectRowAtIndexPath(*this, *leaving);
        }
    }
    applySelection(*target, true);
    if (d) d->tableViewDidSelectRowAtIndexPath(*this, *target);
}

void TableView::scrollToRowAtIndexPath(const IndexPath& indexPath, TableViewScrollPosition position, bool animated) {
    ensureGeometry();
    if (!validIndexPath(indexPath)) return;
    Rect row = rectForRowAtIndexPath(indexPath);
    Rect b = bounds();
    EdgeInsets inset = contentInset();
    // A plain table's header sticks to the top and would cover a row scrolled right to the edge,
    // so its height is left free.
    double pinned =
        style_ == TableViewStyle::Plain ? sections_[static_cast<size_t>(indexPath.section)].headerHeight : 0;
    double visibleHeight = b.size.height - inset.top - inset.bottom;
    double y = b.origin.y;
    // Without a position the table moves only as far as needed. In a view 100 high at offset 0
    // with no insets or pinned header, a row from 200 to 244 lies below, so Bottom is chosen and y
    // becomes 144. A row already in full view leaves y unchanged.
    if (position == TableViewScrollPosition::None) {
        if (row.minY() < b.minY() + inset.top + pinned)
            position = TableViewScrollPosition::Top;
        else if (row.maxY() > b.maxY() - inset.bottom)
            position = TableViewScrollPosition::Bottom;
    }
    switch (position) {
    case TableViewScrollPosition::Top: y = row.minY() - pinned - inset.top; break;
    case TableViewScrollPosition::Middle: y = row.midY() - visibleHeight / 2 - inset.top; break;
    case TableViewScrollPosition::Bottom: y = row.maxY() - b.size.height + inset.bottom; break;
    case TableViewScrollPosition::None: break;
    }
    double minY = -inset.top;
    // Limits the target to what scrolling allows. Content of 118 in a view of 100 without insets
    // gives 0 to 18; for shorter content the max makes both limits equal, and the table stays at
    // the top.
    double maxY = std::max(minY, contentHeight_ + inset.bottom - b.size.height);
    y = std::clamp(y, minY, maxY);
    setContentOffset({b.origin.x, y}, animated);
}

// ---- touches ----

void TableView::touchesBegan(const TouchSet& touches, const Event*) {
    touchedRow_.reset();
    if (touches.empty()) return;
    auto p = indexPathForRowAtPoint(touches.front()->locationInView(this));
    if (!p || (editing_ ? !allowsSelectionDuringEditing_ : !allowsSelection_)) return;
    // Remembered until the touch ends or is cancelled; the other handlers work from this row and
    // do not search for the cell.
    touchedRow_ = p;
    auto keep = shared_from_this();
    auto d = tableDelegate();
    if (d && !d->tableViewShouldHighlightRowAtIndexPath(*this, *p)) return;
    if (auto it = visibleCells_.find(*p); it != visibleCells_.end()) it->second->setHighlighted(true, false);
    if (d) d->tableViewDidHighlightRowAtIndexPath(*this, *p);
}

// Movement needs no tracking, as touchesEnded compares the row under the finger with the one first
// touched.
void TableView::touchesMoved(const TouchSet&, const Event*) {}

void TableView::touchesEnded(const TouchSet& touches, const Event*) {
    auto p = touchedRow_;
    // Cleared before the callbacks, so a touch begun while they run is not wiped out afterwards.
    touchedRow_.reset();
    if (!p || touches.empty()) return;
    auto keep = shared_from_this();
    // The highlight is taken back only if the cell has it, so the delegate gets no unhighlight
    // call for a row that was never highlighted.
    if (auto it = visibleCells_.find(*p); it != visibleCells_.end() && it->second->highlighted()) {
        it->second->setHighlighted(false, false);
        if (auto d = tableDelegate()) d->tableViewDidUnhighlightRowAtIndexPath(*this, *p);
    }
    // The finger must lift over the row it first touched; lifting over another row, a header or
    // outside the table selects nothing.
    if (indexPathForRowAtPoint(touches.front()->locationInView(this)) == p) userSelectRow(*p);
}

// Undoes the highlight as touchesEnded does, but selects nothing, since the touch was taken away
// and not completed.
void TableView::touchesCancelled(const TouchSet&, const Event*) {
    auto p = touchedRow_;
    touchedRow_.reset();
    if (!p) return;
    if (auto it = visibleCells_.find(*p); it != visibleCells_.end() && it->second->highlighted()) {
        it->second->setHighlighted(false, false);
        if (auto d = tableDelegate()) d->tableViewDidUnhighlightRowAtIndexPath(*this, *p);
    }
}

} // namespace platform::ui
