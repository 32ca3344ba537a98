#pragma once

#include "new_shares/NewShareItem.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"

#include <memory>
#include <vector>

namespace platform::ui {
class ImageView;
class TableView;
} // namespace platform::ui

// The list of the day's new shares inside the new-share pop-up: one 40-point row per item over a gradient bar
// along the bottom edge.
class Tav_UpxgAlertMiddleView : public platform::ui::View,
                                public platform::ui::TableViewDataSource,
                                public platform::ui::TableViewDelegate {
    APP_OBJECT(Tav_UpxgAlertMiddleView, platform::ui::View)

public:
    static constexpr double kRowHeight = 40;

    // Appends the items, takes the frame and builds the list in it.
    void createUpgradeAlertMiddleView(const platform::Rect& frame, const std::vector<NewShareItem>& items);

    // "name(code)" and the issue price with two decimals and the yuan sign; a price that is no number reads 0.
    static std::string nameText(const NewShareItem& item);
    static std::string priceText(const NewShareItem& item);

    const std::vector<NewShareItem>& dataSource() const { return dataSource_; }
    const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<platform::ui::ImageView>& gradientBar() const { return gradientBar_; }

    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::ui::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& path) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(platform::ui::TableView& tableView,
                                                           const platform::IndexPath& path) override;

private:
    std::vector<NewShareItem> dataSource_;
    std::shared_ptr<platform::ui::TableView> tableView_;
    std::shared_ptr<platform::ui::ImageView> gradientBar_;
};
