#pragma once

#include "platform/graphics/IndexPath.h"
#include "platform/ui/TableViewCellEditingStyle.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform::ui {

class TableView;
class TableViewCell;

// Where a table's rows come from. The row count and the cell are required; the rest is optional. Editing and
// moving are offered only to a data source that implements committing and moving, which it says with the two
// responds… queries.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;

    virtual int64_t numberOfSectionsInTableView(TableView& /*tableView*/) { return 1; }
    virtual int64_t tableViewNumberOfRowsInSection(TableView& tableView, int64_t section) = 0;
    // A cell for the row, usually dequeued from the table; null gets an empty cell.
    virtual std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& tableView,
                                                                          const IndexPath& indexPath) = 0;
    virtual std::optional<std::string> tableViewTitleForHeaderInSection(TableView& /*tableView*/, int64_t /*section*/) {
        return std::nullopt;
    }
    virtual std::optional<std::string> tableViewTitleForFooterInSection(TableView& /*tableView*/, int64_t /*section*/) {
        return std::nullopt;
    }

    virtual bool tableViewCanEditRowAtIndexPath(TableView& /*tableView*/, const IndexPath& /*indexPath*/) {
        return true;
    }
    virtual bool tableViewCanMoveRowAtIndexPath(TableView& /*tableView*/, const IndexPath& /*indexPath*/) {
        return true;
    }
    virtual bool respondsToCommitEditingStyle() const { return false; }
    virtual void tableViewCommitEditingStyle(TableView& /*tableView*/, TableViewCellEditingStyle /*style*/,
                                             const IndexPath& /*indexPath*/) {}
    virtual bool respondsToMoveRow() const { return false; }
    virtual void tableViewMoveRowAtIndexPath(TableView& /*tableView*/, const IndexPath& /*from*/,
                                             const IndexPath& /*to*/) {}
};

} // namespace platform::ui
