#include "f10/lists/NUV_BaseF10ListView.h"

#include "f10/lists/NUV_F10ListViewCell.h"
#include "f10/lists/NUV_F10ListViewHeader.h"
#include "platform/ui/TableView.h"

using platform::ui::TableView;

void NUV_BaseF10ListView::initWithFrame(const platform::Rect& frame) {
    View::initWithFrame(frame);
    tableview_ = TableView::create(platform::Rect{0, 0, frame.size.width, frame.size.height},
                                   platform::ui::TableViewStyle::Plain);
    tableview_->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    tableview_->setScrollEnabled(false);
    auto self = sharedAs<NUV_BaseF10ListView>();
    tableview_->setDataSource(std::static_pointer_cast<platform::ui::TableViewDataSource>(self));
    tableview_->setDelegate(std::static_pointer_cast<platform::ui::TableViewDelegate>(self));
    addSubview(tableview_);
    reloadSections();
}

std::vector<std::string> NUV_BaseF10ListView::leftTitleArr() const {
    std::vector<std::string> titles;
    for (const auto& section : sections_) titles.push_back(section.title);
    return titles;
}

void NUV_BaseF10ListView::reloadSections() {
    sections_ = sections();
    tableview_->reloadData();
}

double NUV_BaseF10ListView::getTableViewHeight() {
    const double height = contentHeight();
    auto frame = tableview_->frame();
    frame.size.height = height;
    tableview_->setFrame(frame);
    return height;
}

void NUV_BaseF10ListView::setBackgroundColor(const std::optional<platform::Color>& color) {
    View::setBackgroundColor(color);
    tableview_->setBackgroundColor(color);
}

int64_t NUV_BaseF10ListView::numberOfSectionsInTableView(TableView&) { return int64_t(sections_.size()); }

int64_t NUV_BaseF10ListView::tableViewNumberOfRowsInSection(TableView&, int64_t section) {
    return section < int64_t(sections_.size()) ? int64_t(sections_[size_t(section)].rows.size()) : 0;
}

std::shared_ptr<platform::ui::TableViewCell>
NUV_BaseF10ListView::tableViewCellForRowAtIndexPath(TableView& tableView, const platform::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<NUV_F10ListViewCell>(
        tableView.dequeueReusableCellWithIdentifier(NUV_F10ListViewCell::kIdentifier));
    if (!cell)
        cell = NUV_F10ListViewCell::create(platform::ui::TableViewCellStyle::Default,
                                           std::optional<std::string>(NUV_F10ListViewCell::kIdentifier));
    const auto& row = sections_[size_t(indexPath.section)].rows[size_t(indexPath.row)];
    cell->configure(row, bTitleMiddLine, bBottomLine);
    return cell;
}

std::optional<double> NUV_BaseF10ListView::tableViewHeightForRowAtIndexPath(TableView&,
                                                                            const platform::IndexPath& indexPath) {
    return sections_[size_t(indexPath.section)].rows[size_t(indexPath.row)].height;
}

std::optional<double> NUV_BaseF10ListView::tableViewHeightForHeaderInSection(TableView&, int64_t) {
    return F10ListRows::S(40);
}

std::shared_ptr<platform::ui::View> NUV_BaseF10ListView::tableViewViewForHeaderInSection(TableView&, int64_t section) {
    auto header = NUV_F10ListViewHeader::create(platform::Rect{0, 0, bounds().size.width, F10ListRows::S(40)});
    const auto& shown = sections_[size_t(section)];
    header->setLeftTitle(shown.title);
    header->setRightTitle(shown.rightTitle);
    return header;
}
