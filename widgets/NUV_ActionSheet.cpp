/*
 * Shows a list of titles as a table that slides up from the bottom of a host view, and slides it
 * away again after a choice. showInView builds the backdrop, the content view and the table, with
 * the sheet itself as data source and delegate. The table then asks the sheet for its rows, using
 * the count and titles stored by setTitles. A selected row is reported to the delegate before
 * removeView runs the slide backwards and takes the sheet out of its host.
 */
#include "widgets/NUV_ActionSheet.h"

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "widgets/NUV_ActionSheetCell.h"

void NUV_ActionSheet::setTitles(const std::vector<std::string>& titles) {
    titles_ = titles;
    nRowNumber_ = int64_t(titles.size());
}

void NUV_ActionSheet::showInView(platform::ui::View& host) {
    // Writes the default back to the field, because the height and cell callbacks read it too.
    if (fRowHeight == 0) fRowHeight = 40;
    const platform::Rect hostBounds = host.bounds();
    setFrame(hostBounds);
    const double width = hostBounds.size.width, height = hostBounds.size.height;

    backgroundView_ = platform::ui::View::create(platform::Rect{0, 0, width, height});
    backgroundView_->setBackgroundColor(platform::Color::rgba(0.6, 0.6, 0.6, 0.3));
    backgroundView_->setAutoresizesSubviews(true);
    backgroundView_->setAlpha(0);
    addSubview(backgroundView_);

    const double contentHeight = fRowHeight * double(nRowNumber_);
    // Starts just below the visible area. In a host 480 high, three rows of 40 make 120 points,
    // which slide from y 480 to 360.
    contentView_ = platform::ui::View::create(platform::Rect{0, height, width, contentHeight});
    addSubview(contentView_);

    tableView_ = platform::ui::TableView::create(platform::Rect{0, 0, width, contentHeight},
                                                 platform::ui::TableViewStyle::Plain);
    auto self = sharedAs<NUV_ActionSheet>();
    tableView_->setDataSource(std::static_pointer_cast<platform::ui::TableViewDataSource>(self));
    tableView_->setDelegate(std::static_pointer_cast<platform::ui::TableViewDelegate>(self));
    // The table is as tall as its rows together, so there is nothing to scroll.
    tableView_->setScrollEnabled(false);
    tableView_->setBackgroundColor(platform::Color::clearColor());
    tableView_->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    // An index outside the rows, such as -1, leaves the table without a preselected row.
    if (nSelectedIndex >= 0 && nSelectedIndex < nRowNumber_)
        tableView_->selectRowAtIndexPath(platform::IndexPath::forRow(nSelectedIndex, 0), false,
                                         platform::ui::TableViewScrollPosition::Top);
    contentView_->addSubview(tableView_);

    host.addSubview(self);
    View::animateWithDuration(0.2, [this, height, contentHeight] {
        backgroundView_->setAlpha(1);
        platform::Rect f = contentView_->frame();
        f.origin.y = height - contentHeight;
        contentView_->setFrame(f);
    });
}

// Needs the views made by showInView. The completion block holds a reference to the sheet, so it
// lives until the slide has ended and it is removed.
void NUV_ActionSheet::removeView() {
    auto self = sharedAs<NUV_ActionSheet>();
    View::animateWithDuration(
        0.2,
        [this] {
            backgroundView_->setAlpha(0);
            platform::Rect f = contentView_->frame();
            f.origin.y = frame().size.height;
            contentView_->setFrame(f);
        },
        [self](bool) { self->removeFromSuperview(); });
}

int64_t NUV_ActionSheet::tableViewNumberOfRowsInSection(platform::ui::TableView&, int64_t) { return nRowNumber_; }

std::optional<double> NUV_ActionSheet::tableViewHeightForRowAtIndexPath(platform::ui::TableView&,
                                                                        const platform::IndexPath&) {
    return fRowHeight;
}

std::shared_ptr<platform::ui::TableViewCell>
NUV_ActionSheet::tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<NUV_ActionSheetCell>(tableView.dequeueReusableCellWithIdentifier("CELL"));
    if (!cell)
        cell =
            NUV_ActionSheetCell::create(platform::ui::TableViewCellStyle::Default, std::optional<std::string>("CELL"));
    // Set on reused cells as well, since a cell may have served another row before.
    cell->bTopCornerRadius = path.row == 0;
    const auto& label = cell->label;
    label->setTextAlignment(platform::TextAlignment::Center);
    label->setFont(titleFont ? *titleFont : platform::Font::systemFont(14));
    label->setText(size_t(path.row) < titles_.size() ? titles_[size_t(path.row)] : std::string());
    label->setHighlightedTextColor(platform::Color::redColor());
    // Half a point less than the row leaves a thin gap between labels: 39.5 in a row of 40.
    label->setFrame({0, 0, tableView.bounds().size.width, fRowHeight - 0.5});
    return cell;
}

void NUV_ActionSheet::tableViewDidSelectRowAtIndexPath(platform::ui::TableView&, const platform::IndexPath& path) {
    // The locked pointer keeps the delegate alive during the call. The sheet closes even if the
    // delegate is gone or declines the report.
    if (auto target = delegate.lock(); target && target->respondsToDidSelected())
        target->NUV_ActionSheetDidSelected(path.row);
    removeView();
}
