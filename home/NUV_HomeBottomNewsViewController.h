#pragma once

#include "news/lists/NUV_NewsBaseViewController.h"
#include "platform/core/Date.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class NUV_BaseNewsListModel;
class NUV_NewsDetailRequestParam;
class NUV_NewsListRequestParam;
namespace platform::ui {
class Control;
class TableView;
} // namespace platform::ui

// The framework home page's bottom block: a header row ("hot focus") and the five newest headlines, stored ones
// first, then the network's. It never scrolls, so its height is known before any data arrives; a host lays it
// out at contentHeight(). A row opens the article, the header the whole column.
class NUV_HomeBottomNewsViewController : public NUV_NewsBaseViewController,
                                         public platform::ui::TableViewDataSource,
                                         public platform::ui::TableViewDelegate {
    APP_OBJECT(NUV_HomeBottomNewsViewController, NUV_NewsBaseViewController)

public:
    static constexpr double kRowHeight = 85;
    static constexpr double kHeaderHeight = 44;
    // A block with rows loads again on appearance only after this many whole minutes.
    static constexpr int64_t kReloadMinutes = 2;

    ~NUV_HomeBottomNewsViewController() override;

    // Made on first access.
    const std::shared_ptr<platform::ui::TableView>& newsListTabelView();
    std::vector<std::shared_ptr<NUV_BaseNewsListModel>> dataArray;
    std::string funType;
    std::optional<platform::Date> lastReNewsDate;
    std::string cellNum;
    std::vector<std::shared_ptr<NUV_BaseNewsListModel>> rdNewsArr;
    bool bContainTopNews = false;
    // The header and cellNum rows.
    double contentHeight() const;

    void refreshData();
    void loadNewsListDataWithPageNumber(int64_t page);
    void getDataFromeNetWork(const std::shared_ptr<NUV_NewsListRequestParam>& param);
    void jumpToDetailViewControllerWithParam(const std::shared_ptr<NUV_NewsDetailRequestParam>& param);
    void jumpToTopicViewControllerWithParam(const std::shared_ptr<NUV_NewsDetailRequestParam>& param);
    void onTableHeaderButtonClick();
    std::shared_ptr<platform::ui::Control> tableHeaderView();

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::ui::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(platform::ui::TableView& tableView,
                                                           const platform::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& tableView,
                                          const platform::IndexPath& indexPath) override;

protected:
    NUV_HomeBottomNewsViewController();

private:
    std::shared_ptr<platform::ui::TableView> newsListTabelView_;
};
