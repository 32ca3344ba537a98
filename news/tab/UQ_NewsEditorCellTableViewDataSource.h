#pragma once

#include "platform/core/Value.h"
#include "platform/ui/TableViewDataSource.h"

class UQ_NewsEditorTableView;

// The reorderable table's data source: the rows' array, flat (object values) or one array per section.
class UQ_NewsEditorCellTableViewDataSource : public platform::ui::TableViewDataSource {
public:
    virtual platform::Value originalArrayDataForTableView(UQ_NewsEditorTableView& tableView) = 0;
};
