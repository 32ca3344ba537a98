#pragma once

#include "news/lists/NUV_NewsListBaseViewController.h"

class NUV_NewsDetailRequestParam;

// The headline column ("N1"): the stored first page first, then the service's pages; picture rows for items with a
// stock name; a tap opens the article, or the topic for a topic item, and marks the item read.
class NUV_NewsListImportantViewController : public NUV_NewsListBaseViewController {
    APP_OBJECT(NUV_NewsListImportantViewController, NUV_NewsListBaseViewController)

public:
    static constexpr double kRowHeight = 93;

    ~NUV_NewsListImportantViewController() override;

    void loadNewsListDataWithPageNumber(int64_t page) override;
    void jumpToDetailViewControllerWithParam(const std::shared_ptr<NUV_NewsDetailRequestParam>& param);
    void jumpToTopicViewControllerWithParam(const std::shared_ptr<NUV_NewsDetailRequestParam>& param);
    void switchToNoPictureMode() override { reloadTableView(); }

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
    NUV_NewsListImportantViewController();
};
