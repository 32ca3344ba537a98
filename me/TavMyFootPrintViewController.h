#pragma once

#include "platform/core/Date.h"
#include "platform/core/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "shell/TavBaseViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class Label;
class TableView;
} // namespace platform::ui

// "我的足迹": the viewed-stock history in runs of one calendar day, newest first, read once as the view loads. A row
// opens the stock's detail screen; the bar's clear button empties history and table after a confirmation. Pushed
// by the Me tab. Main thread only.
class TavMyFootPrintViewController : public TavBaseViewController,
                                     public platform::ui::TableViewDataSource,
                                     public platform::ui::TableViewDelegate {
    APP_OBJECT(TavMyFootPrintViewController, TavBaseViewController)
public:
    static constexpr const char* kCellID = "TavFootPrintCellID";
    static constexpr double kRowHeight = 50;
    static constexpr int32_t kCleanupAlertTag = 0;

    // The entries (newest first) cut into runs of one calendar day, each run's first date beside it; entries
    // without a date are left out.
    static void assembleStockArray(const platform::ValueArray& entries, std::vector<platform::ValueArray>& sections,
                                   std::vector<platform::Date>& titles);
    // "今天", "昨天", else the day as "yy/MM/dd".
    static std::string sectionTitle(platform::Date date);
    // "name (code)", or the code alone for an entry recorded without a name.
    static std::string rowTitle(const platform::Value& entry);

    void viewDidLoad() override;
    void navCleanupRightButtonClick();
    void alertViewOK(const std::vector<std::string>& texts, NUV_AlertView& alertView) override;

    const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
    // Shown while there is no stock to list.
    const std::shared_ptr<platform::ui::Label>& emptyLabel() const { return emptyLabel_; }
    static constexpr const char* kEmptyText = "暂无浏览记录";

    int64_t numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::ui::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(platform::ui::TableView& tableView,
                                                           const platform::IndexPath& indexPath) override;
    std::optional<double> tableViewHeightForHeaderInSection(platform::ui::TableView& tableView,
                                                            int64_t section) override;
    std::shared_ptr<platform::ui::View> tableViewViewForHeaderInSection(platform::ui::TableView& tableView,
                                                                        int64_t section) override;
    void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& tableView,
                                          const platform::IndexPath& indexPath) override;

    platform::ValueArray originStockList;
    std::vector<platform::ValueArray> assembledStockArr;
    std::vector<platform::Date> sectionTitleArr;

protected:
    TavMyFootPrintViewController() = default;

private:
    void createRightBarButton();
    const platform::Value* entryAt(const platform::IndexPath& indexPath) const;
    void showEmptyTextWhenEmpty();

    std::shared_ptr<platform::ui::TableView> tableView_;
    std::shared_ptr<platform::ui::Label> emptyLabel_;
};
