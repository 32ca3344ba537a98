#pragma once

#include "news/lists/NUV_NewsListBaseViewController.h"

#include <cstdint>
#include <memory>
#include <vector>

class TavGAONewsListItemModel;

// The outside feed as a full list with pull-down refresh and pull-up paging. The pages asked for follow pageSeq
// (1, 2, 3 ...; a refresh starts again at 1), not the base's page counter, whose sign alone tells refresh from
// load-more; a failed page is asked again by the next pull-up.
class TavGAOTimeNewsListViewController : public NUV_NewsListBaseViewController {
    APP_OBJECT(TavGAOTimeNewsListViewController, NUV_NewsListBaseViewController)

public:
    static constexpr double kRowHeight = 93;

    // The feed's items in display order; the base's newsListModelArray holds their rows.
    std::vector<std::shared_ptr<TavGAONewsListItemModel>> gaoNewsList;
    uint32_t pageSeq = 0;

    void viewDidLoad() override;
    void loadNewsListDataWithPageNumber(int64_t page) override;

    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::ui::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(platform::ui::TableView& tableView,
                                                           const platform::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& tableView,
                                          const platform::IndexPath& indexPath) override;

protected:
    TavGAOTimeNewsListViewController() = default;

private:
    // The rows of gaoNewsList, for the base's empty-list placeholder and the cells.
    void rebuildRows();
};
