#pragma once

#include "platform/graphics/IndexPath.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/TableViewCellEditingStyle.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::ui {

class TableView;
class TableViewCell;
class View;

// What a table asks of and tells its delegate, beside the scroll view's callbacks; every method is optional.
// A height the delegate does not give (std::nullopt) is the table's default. Selection in code tells the
// delegate nothing; a tap asks shouldHighlight and willSelect (which may choose another row or none) and tells
// didSelect after the cell is selected.
class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual std::optional<double> tableViewHeightForRowAtIndexPath(TableView& /*tableView*/,
                                                                   const IndexPath& /*indexPath*/) {
        return std::nullopt;
    }
    virtual std::optional<double> tableViewHeightForHeaderInSection(TableView& /*tableView*/, int64_t /*section*/) {
        return std::nullopt;
    }
    virtual std::optional<double> tableViewHeightForFooterInSection(TableView& /*tableView*/, int64_t /*section*/) {
        return std::nullopt;
    }
    // Asked again on every reload for the sections on screen.
    virtual std::shared_ptr<View> tableViewViewForHeaderInSection(TableView& /*tableView*/, int64_t /*section*/) {
        return nullptr;
    }
    virtual std::shared_ptr<View> tableViewViewForFooterInSection(TableView& /*tableView*/, int64_t /*section*/) {
        return nullptr;
    }

    virtual void tableViewWillDisplayCell(TableView& /*tableView*/, TableViewCell& /*cell*/,
                                          const IndexPath& /*indexPath*/) {}
    virtual void tableViewDidEndDisplayingCell(TableView& /*tableView*/, TableViewCell& /*cell*/,
                                               const IndexPath& /*indexPath*/) {}
    virtual void tableViewWillDisplayHeaderView(TableView& /*tableView*/, View& /*view*/, int64_t /*section*/) {}
    virtual void tableViewWillDisplayFooterView(TableView& /*tableView*/, View& /*view*/, int64_t /*section*/) {}

    virtual bool tableViewShouldHighlightRowAtIndexPath(TableView& /*tableView*/, const IndexPath& /*indexPath*/) {
        return true;
    }
    virtual void tableViewDidHighlightRowAtIndexPath(TableView& /*tableView*/, const IndexPath& /*indexPath*/) {}
    virtual void tableViewDidUnhighlightRowAtIndexPath(TableView& /*tableView*/, const IndexPath& /*indexPath*/) {}
    virtual std::optional<IndexPath> tableViewWillSelectRowAtIndexPath(TableView& /*tableView*/,
                                                                       const IndexPath& indexPath) {
        return indexPath;
    }
    virtual void tableViewDidSelectRowAtIndexPath(TableView& /*tableView*/, const IndexPath& /*indexPath*/) {}
    virtual std::optional<IndexPath> tableViewWillDeselectRowAtIndexPath(TableView& /*tableView*/,
                                                                         const IndexPath& indexPath) {
        return indexPath;
    }
    virtual void tableViewDidDeselectRowAtIndexPath(TableView& /*tableView*/, const IndexPath& /*indexPath*/) {}
    virtual void tableViewAccessoryButtonTappedForRowWithIndexPath(TableView& /*tableView*/,
                                                                   const IndexPath& /*indexPath*/) {}

    virtual TableViewCellEditingStyle tableViewEditingStyleForRowAtIndexPath(TableView& /*tableView*/,
                                                                             const IndexPath& /*indexPath*/) {
        return TableViewCellEditingStyle::Delete;
    }
    virtual bool tableViewShouldIndentWhileEditingRowAtIndexPath(TableView& /*tableView*/,
                                                                 const IndexPath& /*indexPath*/) {
        return true;
    }
    virtual std::optional<std::string>
    tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(TableView& /*tableView*/,
                                                               const IndexPath& /*indexPath*/) {
        return std::nullopt;
    }
    // Where a row dragged by its reorder control may go.
    virtual IndexPath tableViewTargetIndexPathForMoveFromRowAtIndexPath(TableView& /*tableView*/,
                                                                        const IndexPath& /*from*/,
                                                                        const IndexPath& proposed) {
        return proposed;
    }
};

} // namespace platform::ui
