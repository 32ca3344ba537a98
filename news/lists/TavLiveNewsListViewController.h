#pragma once

#include "news/lists/NUV_NewsListBaseViewController.h"

#include "platform/core/Value.h"

// The full-screen live list ("N3") the home page pushes from its live card: timeline rows in reply order, each
// folded to three lines until its button unfolds it. It loads its first page once, as its view loads; then pull
// and load-more page it.
class TavLiveNewsListViewController : public NUV_NewsListBaseViewController {
    APP_OBJECT(TavLiveNewsListViewController, NUV_NewsListBaseViewController)

public:
    ~TavLiveNewsListViewController() override;

    void loadNewsListDataWithPageNumber(int64_t page) override;
    std::shared_ptr<NUV_BaseNewsListModel> modelWithIndexPath(const platform::IndexPath& indexPath) const;
    // The items grouped by the day of their time ("yyyy-MM-dd"), days in order of first appearance: a list of
    // {"time": day, "list": the day's items as object values, in their order}.
    static platform::Value handleData(const std::vector<std::shared_ptr<NUV_BaseNewsListModel>>& items);

    void viewDidLoad() override;

    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::ui::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(platform::ui::TableView& tableView,
                                                           const platform::IndexPath& indexPath) override;

protected:
    TavLiveNewsListViewController();
};
