/*
 * Shows a red button with a centred white title and, when tapped, asks the table to commit the
 * deletion of the button's cell. The table is found through the weakly held cell at the time of
 * the tap, so a tap does nothing once the cell is gone or has left the table.
 */
#include "platform/ui/TableViewCellDeleteButton.h"

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace platform::ui {

namespace {
constexpr Color kDeleteRed = Color::rgba(1, 59.0 / 255, 48.0 / 255);

std::shared_ptr<TableView> tableOf(const std::weak_ptr<TableViewCell>& cell) {
    auto c = cell.lock();
    return c ? std::dynamic_pointer_cast<TableView>(c->superview()) : nullptr;
}
} // namespace

void TableViewCellDeleteButton::init(TableViewCell& cell, const std::string& title) {
    initWithFrame({});
    cell_ = std::static_pointer_cast<TableViewCell>(cell.shared_from_this());
    title_ = title;
    setBackgroundColor(kDeleteRed);
    std::weak_ptr<TableViewCell> weakCell = cell_;
    addAction(
        [weakCell](Control&, const Event*) {
            // Locking keeps the cell alive for the whole call, even if the table lets go of it
            // while deleting the row.
            auto cell = weakCell.lock();
            if (auto table = tableOf(weakCell); cell && table) table->userCommitDelete({}, *cell);
        },
        ControlEventTouchUpInside);
}

void TableViewCellDeleteButton::drawRect(const Rect&) {
    auto* context = GraphicsContext::current();
    if (!context) return;
    TextAttributes attributes;
    attributes.font = Font::systemFont(17);
    attributes.foregroundColor = Color::whiteColor();
    AttributedString text(title_, attributes);
    Size size = TextMeasurer::current().boundingSize(text, {});
    Rect b = bounds();
    // A title 60 wide in a button 82 wide starts at x 11; one 100 wide starts at -9, running over
    // equally on both sides.
    context->drawText(text, Point{(b.size.width - size.width) / 2, (b.size.height - size.height) / 2});
}

} // namespace platform::ui
