#pragma once

#include "news/lists/NUV_NewsListBaseViewController.h"

#include <memory>
#include <optional>
#include <string>

class NUV_BaseNewsListModel;
class NUV_FSNewsStockInfo;
class NUV_NewsDetailRequestParam;

// The full, paged list of one column of one stock, opened from a list tab's "more" footer: the stored first page
// first, pull-down to refresh, pull-up for the next page. Main thread only.
class NUV_FSNewsMoreListViewController : public NUV_NewsListBaseViewController {
    APP_OBJECT(NUV_FSNewsMoreListViewController, NUV_NewsListBaseViewController)

public:
    static constexpr double kRowHeight = 93;
    // The table reaches over the bottom bar the screen hides.
    static constexpr double kTableExtraHeight = 49;

    ~NUV_FSNewsMoreListViewController() override;

    std::shared_ptr<NUV_FSNewsStockInfo> stockInfo;
    bool isHideSource = false;

    void setUpFSListDifferectUIWithFunctionType(const std::string& funType,
                                                const std::shared_ptr<NUV_FSNewsStockInfo>& stockInfo);
    void loadNewsListDataWithPageNumber(int64_t page) override;
    void jumpToDetailViewControllerWithParam(const std::shared_ptr<NUV_NewsDetailRequestParam>& param);

    // Pushes the news detail screen (made by its class name) from the screen's navigation stack, opened from a
    // list, with the bottom bar hidden; a cell type when one is given. Nothing without the class or a stack.
    static void pushNewsDetail(platform::ui::ViewController& from,
                               const std::shared_ptr<NUV_NewsDetailRequestParam>& param,
                               std::optional<int64_t> cellType);
    // Marks the row's item read at once, on screen and in the news store under the column given.
    static void markRead(platform::ui::TableView& tableView, const platform::IndexPath& indexPath,
                         NUV_BaseNewsListModel& item, const std::string& funType);

    void viewDidLoad() override;

    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::ui::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(platform::ui::TableView& tableView,
                                                           const platform::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& tableView,
                                          const platform::IndexPath& indexPath) override;

protected:
    NUV_FSNewsMoreListViewController();
};
