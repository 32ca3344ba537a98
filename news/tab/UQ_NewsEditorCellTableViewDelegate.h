#pragma once

#include "platform/core/Value.h"
#include "platform/ui/TableViewDelegate.h"

class UQ_NewsEditorTableView;

// The reorderable table's delegate: takes the reordered array after each move, in the data source's shape.
class UQ_NewsEditorCellTableViewDelegate : public platform::ui::TableViewDelegate {
public:
    virtual void tableViewNewArrayDataForDataSource(UQ_NewsEditorTableView& tableView,
                                                    const platform::Value& array) = 0;
};
