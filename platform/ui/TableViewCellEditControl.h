#pragma once

#include "platform/ui/Control.h"

#include <memory>

namespace platform::ui {

class TableViewCell;

// An editing control the table puts into its cells while editing; it tells the table through its cell.
// The round delete (or insert) control at the left edge: a tap asks to confirm the deletion (or inserts).
class TableViewCellEditControl : public Control {
    APP_OBJECT(TableViewCellEditControl, Control, "UITableViewCellEditControl")

public:
    bool isInsertControl() const { return insert_; }
    void drawRect(const Rect& rect) override;

protected:
    TableViewCellEditControl() = default;
    // create(cell, insert): the delete (or insert) control of the cell.
    void init(TableViewCell& cell, bool insert);

private:
    std::weak_ptr<TableViewCell> cell_;
    bool insert_ = false;
};

} // namespace platform::ui
