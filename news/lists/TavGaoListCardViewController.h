/*
 * Declares a view controller that is its own table's data source and delegate:
 * requestGaoTimeNewsListWithTopCount fills newsListModelArray, and the table callbacks read their
 * rows from it.
 */
#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TavGAONewsListItemModel;
namespace platform::ui {
class TableView;
}

// The home page's card of the outside feed: a plain table of its newest items, asked again every time the card
// is about to appear; a failed load keeps the rows shown.
class TavGaoListCardViewController : public platform::ui::ViewController,
                                     public platform::ui::TableViewDataSource,
                                     public platform::ui::TableViewDelegate {
    APP_OBJECT(TavGaoListCardViewController, platform::ui::ViewController)

public:
    // This is the page size asked for, not a limit on display: the table shows as many rows as the
    // answer holds.
    static constexpr uint32_t kCardRows = 3;

    // Feed items in display order, the index being the table row; each answer replaces the whole
    // list.
    std::vector<std::shared_ptr<TavGAONewsListItemModel>> newsListModelArray;

    // Loads the view if needed, so calling it early has the side effect of creating the table.
    const std::shared_ptr<platform::ui::TableView>& tableView();
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void requestGaoTimeNewsListWithTopCount(uint32_t count);

    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::ui::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(platform::ui::TableView& tableView,
                                                           const platform::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& tableView,
                                          const platform::IndexPath& indexPath) override;

protected:
    TavGaoListCardViewController() = default;

private:
    // Null until loadView runs; the same object is also the controller's view.
    std::shared_ptr<platform::ui::TableView> tableView_;
};
