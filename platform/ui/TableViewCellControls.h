#pragma once

#include "platform/ui/Control.h"

namespace platform::ui {

class TableViewCell;

// The editing controls a table puts into its cells while editing. Each tells the table through its cell.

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

// The grip at the right edge: an image view showing the grip (the app may give it its own image), which the
// control keeps centred. Dragging it moves the row; the table settles the row where the finger lifts.
class TableViewCellReorderControl : public Control {
    APP_OBJECT(TableViewCellReorderControl, Control, "UITableViewCellReorderControl")

public:
    bool beginTrackingWithTouch(const Touch& touch, const Event* event) override;
    bool continueTrackingWithTouch(const Touch& touch, const Event* event) override;
    void endTrackingWithTouch(const Touch* touch, const Event* event) override;
    void cancelTrackingWithEvent(const Event* event) override;
    // The grip's drag moves the row, not the table.
    bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) override;
    void layoutSubviews() override;

protected:
    TableViewCellReorderControl() = default;
    // create(cell): the grip of the cell.
    void init(TableViewCell& cell);

private:
    std::weak_ptr<TableViewCell> cell_;
};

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
