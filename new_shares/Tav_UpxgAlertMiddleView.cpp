#include "new_shares/Tav_UpxgAlertMiddleView.h"

#include "new_shares/Tav_UpxgAlertMiddleCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"
#include "widgets/HOLV_AlertView.h"

#include <cstdio>
#include <cstdlib>

namespace {

const char* const kCellIdentifier = "Cell";

} // namespace

void Tav_UpxgAlertMiddleView::createUpgradeAlertMiddleView(const platform::Rect& frame,
                                                           const std::vector<NewShareItem>& items) {
    dataSource_.insert(dataSource_.end(), items.begin(), items.end());
    setFrame(frame);
    setBackgroundColor(platform::Color::clearColor());

    const double barHeight = design_scale::scaled(15);
    gradientBar_ =
        HOLV_AlertView::gradientBar(platform::Rect{0, frame.size.height - barHeight, frame.size.width, barHeight});
    addSubview(gradientBar_);

    tableView_ = platform::ui::TableView::create(platform::Rect{0, 0, frame.size.width, frame.size.height},
                                                 platform::ui::TableViewStyle::Plain);
    tableView_->setShowsVerticalScrollIndicator(false);
    tableView_->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    UQ_Skin::setUq_backgroundColorCollector(*tableView_,
                                            UQ_SkinCollector::colorCollector("NavigationBar_Color_Background"));
    auto self = sharedAs<Tav_UpxgAlertMiddleView>();
    tableView_->setDataSource(std::static_pointer_cast<platform::ui::TableViewDataSource>(self));
    tableView_->setDelegate(std::static_pointer_cast<platform::ui::TableViewDelegate>(self));
    addSubview(tableView_);
    tableView_->reloadData();
}

std::string Tav_UpxgAlertMiddleView::nameText(const NewShareItem& item) { return item.zqmc + "(" + item.zqdm + ")"; }

std::string Tav_UpxgAlertMiddleView::priceText(const NewShareItem& item) {
    // Read as the server's text is read elsewhere: the leading number, 0 when there is none.
    const float price = std::strtof(item.fxjg.c_str(), nullptr);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", double(price));
    return std::string(buffer) + "元";
}

int64_t Tav_UpxgAlertMiddleView::tableViewNumberOfRowsInSection(platform::ui::TableView&, int64_t) {
    return int64_t(dataSource_.size());
}

std::optional<double> Tav_UpxgAlertMiddleView::tableViewHeightForRowAtIndexPath(platform::ui::TableView&,
                                                                                const platform::IndexPath&) {
    return kRowHeight;
}

std::shared_ptr<platform::ui::TableViewCell>
Tav_UpxgAlertMiddleView::tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView,
                                                        const platform::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<Tav_UpxgAlertMiddleCell>(
        tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) {
        cell = Tav_UpxgAlertMiddleCell::create(platform::ui::TableViewCellStyle::Default,
                                               std::optional<std::string>(kCellIdentifier));
        cell->setSelected(false);
        cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    }
    if (size_t(path.row) < dataSource_.size()) {
        const NewShareItem& item = dataSource_[size_t(path.row)];
        cell->nameLa->setText(nameText(item));
        cell->priceLa->setText(priceText(item));
    }
    return cell;
}
