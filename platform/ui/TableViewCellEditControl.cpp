/*
 * Draws a round minus or plus badge and passes a tap on it to the table, which gets the same call
 * for both kinds. The insert flag set in init picks just the colour and the extra bar here, so
 * telling a delete from an insert is left to the table.
 */
#include "platform/ui/TableViewCellEditControl.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace platform::ui {

namespace {
constexpr Color kDeleteRed = Color::rgba(1, 59.0 / 255, 48.0 / 255);
constexpr Color kInsertGreen = Color::rgba(76.0 / 255, 217.0 / 255, 100.0 / 255);

std::shared_ptr<TableView> tableOf(const std::weak_ptr<TableViewCell>& cell) {
    auto c = cell.lock();
    return c ? std::dynamic_pointer_cast<TableView>(c->superview()) : nullptr;
}
} // namespace

void TableViewCellEditControl::init(TableViewCell& cell, bool insert) {
    initWithFrame({});
    cell_ = std::static_pointer_cast<TableViewCell>(cell.shared_from_this());
    insert_ = insert;
    // A copy of the weak pointer is captured rather than the control or a strong cell, so the
    // stored action doesn't extend the cell's life.
    std::weak_ptr<TableViewCell> weakCell = cell_;
    addAction(
        [weakCell](Control&, const Event*) {
            auto cell = weakCell.lock();
            if (auto table = tableOf(weakCell); cell && table) table->userDeleteControlTapped({}, *cell);
        },
        ControlEventTouchUpInside);
}

void TableViewCellEditControl::drawRect(const Rect&) {
    auto* context = GraphicsContext::current();
    if (!context) return;
    Rect b = bounds();
    Rect circle(b.midX() - 11, b.midY() - 11, 22, 22);
    context->setFillColor(insert_ ? kInsertGreen : kDeleteRed);
    context->fillEllipse(circle);
    context->setFillColor(Color::whiteColor());
    // For a circle centred at (19, 22) this bar covers x 13 to 25 and y 21 to 23.
    context->fillRect(Rect(circle.midX() - 6, circle.midY() - 1, 12, 2));
    if (insert_) context->fillRect(Rect(circle.midX() - 1, circle.midY() - 6, 2, 12));
}

} // namespace platform::ui
