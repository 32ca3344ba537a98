#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "shell/TavBaseViewController.h"

#include <vector>

class NUV_BaseNewsListModel;

namespace platform::ui {
class TableView;
}

// The body of the home page's live card: the newest three live items ("N3") on a timeline, asked again on every
// appearance. The home page sizes its card by the table's content size, so the table exists once the view loads.
class TavMarketLiveNewsListViewController : public TavBaseViewController,
                                            public platform::ui::TableViewDataSource,
                                            public platform::ui::TableViewDelegate {
    APP_OBJECT(TavMarketLiveNewsListViewController, TavBaseViewController)

public:
    static constexpr int64_t kShownRows = 3;

    ~TavMarketLiveNewsListViewController() override;

    // Made as the view loads.
    std::shared_ptr<platform::ui::TableView> tableview;
    std::vector<std::shared_ptr<NUV_BaseNewsListModel>> newsListModelArray;

    void startRequestLiveNewsList(int64_t count);
    std::shared_ptr<NUV_BaseNewsListModel> modelWithIndexPath(const platform::IndexPath& indexPath) const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::ui::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(platform::ui::TableView& tableView,
                                                           const platform::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& tableView,
                                          const platform::IndexPath& indexPath) override;

protected:
    TavMarketLiveNewsListViewController();
};
