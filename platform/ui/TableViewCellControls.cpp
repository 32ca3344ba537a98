/*
 * Turns touches on a cell's delete, insert, confirmation and reorder controls into calls on the
 * table showing that cell. The controls hold the cell weakly and look the table up again at every
 * event, so one whose cell is gone or outside a table reports nothing. The tap controls register a
 * touch-up-inside action in init and paint themselves in drawRect. The grip shows an image view
 * instead and overrides the tracking methods, sending moves first and then one end, marked as
 * finished or cancelled.
 */
#include "platform/ui/TableViewCellControls.h"

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/SystemGlyphs.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Touch.h"

namespace platform::ui {

namespace {
constexpr Color kDeleteRed = Color::rgba(1, 59.0 / 255, 48.0 / 255);
constexpr Color kInsertGreen = Color::rgba(76.0 / 255, 217.0 / 255, 100.0 / 255);

// The table must be the cell's direct superview: a cell wrapped in another view gives null, as
// does an expired or detached one, so callers test the result.
std::shared_ptr<TableView> tableOf(const std::weak_ptr<TableViewCell>& cell) {
    auto c = cell.lock();
    return c ? std::dynamic_pointer_cast<TableView>(c->superview()) : nullptr;
}
} // namespace

// ---- the delete control ----

void TableViewCellEditControl::init(TableViewCell& cell, bool insert) {
    initWithFrame({});
    // shared_from_this needs a cell already owned by a shared_ptr, so a control can't be created
    // from the cell's constructor.
    cell_ = std::static_pointer_cast<TableViewCell>(cell.shared_from_this());
    insert_ = insert;
    // The action captures a weak pointer because the cell owns its controls; a strong one would
    // form a cycle and keep both alive.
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
    // In bounds of 38 by 44 the circle spans x 8 to 30 and y 11 to 33.
    Rect circle(b.midX() - 11, b.midY() - 11, 22, 22);
    context->setFillColor(insert_ ? kInsertGreen : kDeleteRed);
    context->fillEllipse(circle);
    context->setFillColor(Color::whiteColor());
    context->fillRect(Rect(circle.midX() - 6, circle.midY() - 1, 12, 2));
    // The upright bar crosses the level one at the circle's centre, turning the minus into a plus.
    if (insert_) context->fillRect(Rect(circle.midX() - 1, circle.midY() - 6, 2, 12));
}

// ---- the reorder control ----

void TableViewCellReorderControl::init(TableViewCell& cell) {
    initWithFrame({});
    cell_ = std::static_pointer_cast<TableViewCell>(cell.shared_from_this());
    addSubview(ImageView::create(SystemGlyphs::reorderGrip()));
}

bool TableViewCellReorderControl::beginTrackingWithTouch(const Touch& touch, const Event* event) {
    Control::beginTrackingWithTouch(touch, event);
    auto cell = cell_.lock();
    // The starting point goes through the same call as later moves, in table coordinates, so it
    // doesn't depend on where the grip sits in its cell.
    if (auto table = tableOf(cell_); cell && table) table->reorderMoved({}, *cell, touch.locationInView(table.get()));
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
    // The lift point is reported before the end, so the table settles the row from the latest
    // position. With a null touch the last reported move stands, but the end is still sent.
    if (touch) table->reorderMoved({}, *cell, touch->locationInView(table.get()));
    table->reorderEnded({}, *cell, false);
}

void TableViewCellReorderControl::cancelTrackingWithEvent(const Event* event) {
    Control::cancelTrackingWithEvent(event);
    auto cell = cell_.lock();
    if (auto table = tableOf(cell_); cell && table) table->reorderEnded({}, *cell, true);
}

bool TableViewCellReorderControl::gestureRecognizerShouldBegin(GestureRecognizer& recognizer) {
    // Refusing the table's own pan, matched by address, keeps a drag on the grip from scrolling;
    // other recognizers get the base class's answer.
    if (auto table = tableOf(cell_); table && &recognizer == table->panGestureRecognizer().get()) return false;
    return Control::gestureRecognizerShouldBegin(recognizer);
}

void TableViewCellReorderControl::layoutSubviews() {
    Point center = bounds().center();
    for (auto& sub : subviews())
        if (std::dynamic_pointer_cast<ImageView>(sub)) sub->setCenter(center);
}

// ---- the delete button ----

void TableViewCellDeleteButton::init(TableViewCell& cell, const std::string& title) {
    initWithFrame({});
    cell_ = std::static_pointer_cast<TableViewCell>(cell.shared_from_this());
    title_ = title;
    setBackgroundColor(kDeleteRed);
    std::weak_ptr<TableViewCell> weakCell = cell_;
    addAction(
        [weakCell](Control&, const Event*) {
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
    context->drawText(text, Point{(b.size.width - size.width) / 2, (b.size.height - size.height) / 2});
}

} // namespace platform::ui
