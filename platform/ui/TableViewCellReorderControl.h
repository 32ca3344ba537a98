#pragma once

#include "platform/ui/Control.h"

#include <memory>

namespace platform::ui {

class TableViewCell;

// An editing control the table puts into its cells while editing; it tells the table through its cell.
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

} // namespace platform::ui
