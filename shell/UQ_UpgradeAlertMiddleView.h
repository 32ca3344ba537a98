/*
 * Declares a view that is both data source and delegate of its own table. One call passes the
 * frame and the text, after which the table pulls row counts, cells and heights from the stored
 * lines.
 */
#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"

#include <string>
#include <vector>

namespace platform::ui {
class TableView;
}

// The middle of the upgrade and new-feature alerts: one table row per "|"-separated line, over a fade bar.
class UQ_UpgradeAlertMiddleView : public platform::ui::View,
                                  public platform::ui::TableViewDataSource,
                                  public platform::ui::TableViewDelegate {
    APP_OBJECT(UQ_UpgradeAlertMiddleView, platform::ui::View)

public:
    // Replaces the stored lines but adds new subviews on each call, so it is meant to run once per
    // view.
    void createUpgradeAlertMiddleView(const platform::Rect& frame, const std::string& text);

    const std::vector<std::string>& lines() const { return lines_; }
    // Null until createUpgradeAlertMiddleView has run.
    const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }

    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::ui::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& path) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(platform::ui::TableView& tableView,
                                                           const platform::IndexPath& path) override;

private:
    // Height of the wrapped text alone, without the row's extra spacing.
    double lineHeight(size_t row) const;

    // One element per table row, in the order of the text.
    std::vector<std::string> lines_;
    std::shared_ptr<platform::ui::TableView> tableView_;
};
