/*
 * Follows a finger on the grip and feeds its position, in table coordinates, to the table that
 * moves the row. Begin and continue both report a move, then either end or cancel closes the drag
 * with a flag telling the two apart. The table is looked up through the cell at each step, so
 * reports stop if the cell leaves it in mid-drag.
 */
#include "platform/ui/TableViewCellReorderControl.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/SystemGlyphs.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Touch.h"

namespace platform::ui {

namespace {
std::shared_ptr<TableView> tableOf(const std::weak_ptr<TableViewCell>& cell) {
    auto c = cell.lock();
    return c ? std::dynamic_pointer_cast<TableView>(c->superview()) : nullptr;
}
} // namespace

void TableViewCellReorderControl::init(TableViewCell& cell) {
    initWithFrame({});
    cell_ = std::static_pointer_cast<TableViewCell>(cell.shared_from_this());
    addSubview(ImageView::create(SystemGlyphs::reorderGrip()));
}

bool TableViewCellReorderControl::beginTrackingWithTouch(const Touch& touch, const Event* event) {
    Control::beginTrackingWithTouch(touch, event);
    auto cell = cell_.lock();
    if (auto table = tableOf(cell_); cell && table) table->reorderMoved({}, *cell, touch.locationInView(table.get()));
    // Returning true keeps the tracking going even when no table was found.
    return true;
}

bool TableViewCellReorderControl::continueTrackingWithTouch(const Touch& touch, const Event* event) {
    Control::continueTrackingWithTouch(touch, event);
    auto cell = cell_.lock();
    if (auto table = tableOf(cell_); cell && table) table->reorderMoved({}, *cell, touch.locationInView(table.get()));
    return true;
}

void TableViewCellReorderControl::endTrackingWithTouch(const Touch* touch, const Event* event) {
    Control::endTrackingWithTouch(touch, event);
    auto cell = cell_.lock();
    auto table = tableOf(cell_);
    if (!cell || !table) return;
    if (touch) table->reorderMoved({}, *cell, touch->locationInView(table.get()));
    table->reorderEnded({}, *cell, false);
}

void TableViewCellReorderControl::cancelTrackingWithEvent(const Event* event) {
    Control::cancelTrackingWithEvent(event);
    auto cell = cell_.lock();
    // True marks the drag as cancelled, where a normal lift passes false; no position is sent
    // first, since a cancel has no lift point.
    if (auto table = tableOf(cell_); cell && table) table->reorderEnded({}, *cell, true);
}

bool TableViewCellReorderControl::gestureRecognizerShouldBegin(GestureRecognizer& recognizer) {
    // Without this the table's pan could begin on the same drag and compete with the row's move.
    if (auto table = tableOf(cell_); table && &recognizer == table->panGestureRecognizer().get()) return false;
    return Control::gestureRecognizerShouldBegin(recognizer);
}

void TableViewCellReorderControl::layoutSubviews() {
    Point center = bounds().center();
    // Image views are picked by type, so one the app adds is centred as well, while other subviews
    // keep their places.
    for (auto& sub : subviews())
        if (std::dynamic_pointer_cast<ImageView>(sub)) sub->setCenter(center);
}

} // namespace platform::ui
