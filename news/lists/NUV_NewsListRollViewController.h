#pragma once

#include "news/cells/NUV_NewsCellRollDelegate.h"
#include "news/lists/NUV_NewsListBaseViewController.h"

// The news tab's live column ("N3"): the items on a timeline, first and last rows closing the line; a tap folds or
// unfolds a row.
class NUV_NewsListRollViewController : public NUV_NewsListBaseViewController, public NUV_NewsCellRollDelegate {
    APP_OBJECT(NUV_NewsListRollViewController, NUV_NewsListBaseViewController)

public:
    static constexpr const char* kFirstCellIdentifier = "kFirstCell";
    static constexpr const char* kRollCellIdentifier = "rollCell";
    static constexpr const char* kLastCellIdentifier = "KLastCell";

    ~NUV_NewsListRollViewController() override;

    void loadNewsListDataWithPageNumber(int64_t page) override;
    std::shared_ptr<NUV_BaseNewsListModel> modelWithIndexPath(const platform::IndexPath& indexPath) const;
    void updateCellHeight(NUV_BaseNewsListCell& cell) override;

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
    NUV_NewsListRollViewController();

private:
    // The row's timeline cell: the first row, the last of several, or one between.
    const char* identifierForRow(int64_t row) const;
};
