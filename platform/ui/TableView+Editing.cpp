/*
 * Connects the taps and drags on a cell's editing controls to the data source, which owns the
 * rows. Inserting and deleting only ask it to commit; it must then tell the table which rows
 * changed. A drag passes through reorderMoved, which keeps the start row and the latest target,
 * and finishes in reorderEnded, which asks the delegate for the final target and moves the row.
 */
#include "platform/ui/TableView.h"

#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

// The table's editing mode: the cells' editing controls, confirming and committing deletions, and moving rows by
// their reorder controls.

namespace platform::ui {

void TableView::setEditing(bool editing, bool animated) {
    if (editing_ == editing) return;
    editing_ = editing;
    // Configuring a cell calls the data source and delegate, which may change visibleCells_, so
    // the loop walks a copy.
    auto cells = visibleCells_;
    for (auto& [p, cell] : cells) {
        configureCell(*cell, p);
        if (!editing) cell->setShowingDeleteConfirmation({}, false);
        if (cell->editing() != editing) cell->setEditing(editing, animated);
    }
    setNeedsLayout();
}

void TableView::userDeleteControlTapped(ControlKey, TableViewCell& cell) {
    auto p = indexPathForCell(cell);
    if (!p) return;
    auto keep = shared_from_this();
    if (cell.editingStyle() == TableViewCellEditingStyle::Insert) {
        if (auto ds = dataSource(); ds && ds->respondsToCommitEditingStyle())
            ds->tableViewCommitEditingStyle(*this, TableViewCellEditingStyle::Insert, *p);
        return;
    }
    bool show = !cell.showingDeleteConfirmation();
    // Closing the others first leaves at most one row asking for confirmation; a second tap closes
    // its own.
    for (auto& [q, other] : visibleCells_)
        if (other.get() != &cell) other->setShowingDeleteConfirmation({}, false);
    cell.setShowingDeleteConfirmation({}, show);
}

void TableView::userCommitDelete(ControlKey, TableViewCell& cell) {
    auto p = indexPathForCell(cell);
    if (!p) return;
    auto keep = shared_from_this();
    cell.setShowingDeleteConfirmation({}, false);
    if (auto ds = dataSource(); ds && ds->respondsToCommitEditingStyle())
        ds->tableViewCommitEditingStyle(*this, TableViewCellEditingStyle::Delete, *p);
}

void TableView::reorderMoved(ControlKey, TableViewCell& cell, Point point) {
    // The start row is looked up on the first move only.
    auto from = reorderFrom_ ? reorderFrom_ : indexPathForCell(cell);
    if (!from) return;
    reorderFrom_ = from;
    ensureGeometry();
    // The middle of the width is used, so sideways drift of the finger doesn't lose the row.
    std::optional<IndexPath> proposed = indexPathForRowAtPoint({bounds().size.width / 2, point.y});
    if (!proposed) {
        // Above or below every row of a section: the nearest row of the section the finger is over.
        for (size_t s = 0; s < sections_.size(); ++s) {
            auto& g = sections_[s];
            if (point.y < g.top || point.y >= g.bottom || g.rowTops.empty()) continue;
            int64_t row = point.y < g.rowTops.front() ? 0 : static_cast<int64_t>(g.rowTops.size()) - 1;
            proposed = IndexPath::forRow(row, int64_t(s));
        }
    }
    if (proposed) reorderTarget_ = proposed;
}

void TableView::reorderEnded(ControlKey, TableViewCell&, bool cancelled) {
    auto from = reorderFrom_;
    auto proposed = reorderTarget_;
    // Cleared before any return or callback, so the next drag starts fresh.
    reorderFrom_.reset();
    reorderTarget_.reset();
    if (cancelled || !from || !proposed || *from == *proposed) return;
    auto keep = shared_from_this();
    auto d = tableDelegate();
    IndexPath target = d ? d->tableViewTargetIndexPathForMoveFromRowAtIndexPath(*this, *from, *proposed) : *proposed;
    if (target == *from || !validIndexPath(target)) return;
    auto ds = dataSource();
    if (!ds || !ds->respondsToMoveRow()) return;
    // The data source reorders its rows first, since the table's new layout asks it for them
    // again.
    ds->tableViewMoveRowAtIndexPath(*this, *from, target);
    moveRowAtIndexPath(*from, target);
}

} // namespace platform::ui
