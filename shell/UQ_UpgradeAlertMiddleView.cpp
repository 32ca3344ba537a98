/*
 * Splits a text at "|" and shows each piece as a row of a table that this view feeds itself. The
 * same measured line height sets both the row height and the label height, so the two agree for
 * wrapped text. Lines must be filled before the table asks for rows, and
 * createUpgradeAlertMiddleView does this first.
 */
#include "shell/UQ_UpgradeAlertMiddleView.h"

#include "foundation/NSString+NUV_Manage.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "shell/UQ_UpgradeAlertMiddleCell.h"
#include "widgets/DesignScale.h"
#include "widgets/HOLV_AlertView.h"
#include "widgets/UIFont+NUV_FontHandle.h"

using design_scale::scaled;

namespace {

// The width a line wraps in.
double lineWidth() { return design_scale::screenWidth() - scaled(168); }

} // namespace

void UQ_UpgradeAlertMiddleView::createUpgradeAlertMiddleView(const platform::Rect& frame, const std::string& text) {
    lines_.clear();
    size_t start = 0;
    // Each pass takes the text up to the next bar and continues just after it. "a||b" gives "a",
    // "" and "b", while a text without a bar gives one line, even when it is empty.
    for (size_t bar; (bar = text.find('|', start)) != std::string::npos; start = bar + 1)
        lines_.push_back(text.substr(start, bar - start));
    lines_.push_back(text.substr(start));
    setFrame(frame);
    setBackgroundColor(platform::Color::clearColor());
    // Added before the table, so it lies behind it. With an origin y of 60, a height of 200 and a
    // scaled 15 of 15, it starts at 245, level with the table's lower edge.
    addSubview(HOLV_AlertView::gradientBar(
        platform::Rect{0, frame.size.height + frame.origin.y - scaled(15), frame.size.width, scaled(15)}));
    tableView_ = platform::ui::TableView::create(frame, platform::ui::TableViewStyle::Plain);
    tableView_->setShowsVerticalScrollIndicator(false);
    tableView_->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    tableView_->setBackgroundColor(platform::Color::clearColor());
    // Sharing this object requires that a shared pointer already owns the view.
    tableView_->setDataSource(sharedAs<UQ_UpgradeAlertMiddleView>());
    tableView_->setDelegate(sharedAs<UQ_UpgradeAlertMiddleView>());
    addSubview(tableView_);
}

// The font must match the one the cell gives its label, or the measured height would not fit the
// drawn text. A row beyond the lines measures 0.
double UQ_UpgradeAlertMiddleView::lineHeight(size_t row) const {
    if (row >= lines_.size()) return 0;
    const auto font = NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 14);
    return NUV_Manage::nuv_stringSize(lines_[row], {lineWidth(), platform::TextLayoutOptions::kUnlimited}, font).height;
}

int64_t UQ_UpgradeAlertMiddleView::tableViewNumberOfRowsInSection(platform::ui::TableView&, int64_t) {
    return int64_t(lines_.size());
}

std::shared_ptr<platform::ui::TableViewCell>
UQ_UpgradeAlertMiddleView::tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView,
                                                          const platform::IndexPath& path) {
    auto cell =
        std::dynamic_pointer_cast<UQ_UpgradeAlertMiddleCell>(tableView.dequeueReusableCellWithIdentifier("Cell"));
    if (!cell) {
        cell = UQ_UpgradeAlertMiddleCell::create(platform::ui::TableViewCellStyle::Default,
                                                 std::optional<std::string>("Cell"));
        cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    }
    const size_t row = size_t(path.row);
    // A reused cell still carries its former row's text and size, so both are set on every call.
    cell->titleLabel->setText(row < lines_.size() ? lines_[row] : std::string());
    // The label wraps where its line was measured: at its own, wider frame a long line would run past the
    // table's edge and be cut off instead of taking the second line it was given.
    platform::Rect f = cell->titleLabel->frame();
    f.size.width = lineWidth();
    f.size.height = lineHeight(row);
    cell->titleLabel->setFrame(f);
    return cell;
}

std::optional<double> UQ_UpgradeAlertMiddleView::tableViewHeightForRowAtIndexPath(platform::ui::TableView&,
                                                                                  const platform::IndexPath& path) {
    // The row gets scaled(5) on top of the measured text height.
    return lineHeight(size_t(path.row)) + scaled(5);
}
