#pragma once

#include "platform/ui/Control.h"

#include <memory>
#include <string>

namespace platform::ui {

class TableViewCell;

// An editing control the table puts into its cells while editing; it tells the table through its cell.
// The button that confirms a deletion; a tap commits it.
class TableViewCellDeleteButton : public Control {
    APP_OBJECT(TableViewCellDeleteButton, Control, "UITableViewCellDeleteConfirmationButton")

public:
    const std::string& title() const { return title_; }
    void drawRect(const Rect& rect) override;

protected:
    TableViewCellDeleteButton() = default;
    // create(cell, title): the confirmation button of the cell.
    void init(TableViewCell& cell, const std::string& title);

private:
    std::weak_ptr<TableViewCell> cell_;
    std::string title_;
};

} // namespace platform::ui
