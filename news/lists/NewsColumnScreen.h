#pragma once

#include "news/lists/NUV_NewsListBaseViewController.h"

class NUV_NewsDetailRequestParam;

// What the sector-headline list and the home page's headline card share: a column's items as plain rows of 93
// points (pictures only for stock items), the stored first page before the network's, and a tap that opens the
// article, or the topic screen for a topic item, and marks the item read under the column. They differ in their
// first load, their page size and their paging.
class NewsColumnScreen : public NUV_NewsListBaseViewController {
    APP_OBJECT(NewsColumnScreen, NUV_NewsListBaseViewController)

public:
    static constexpr double kRowHeight = 93;

    ~NewsColumnScreen() override;

    void loadNewsListDataWithPageNumber(int64_t page) override;
    void jumpToDetailViewControllerWithParam(const std::shared_ptr<NUV_NewsDetailRequestParam>& param);
    void jumpToTopicViewControllerWithParam(const std::shared_ptr<NUV_NewsDetailRequestParam>& param);
    void switchToNoPictureMode() override { reloadTableView(); }

    void viewDidLoad() override;

    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::ui::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(platform::ui::TableView& tableView,
                                                           const platform::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& tableView,
                                          const platform::IndexPath& indexPath) override;

protected:
    NewsColumnScreen();
    // The page size asked for; none keeps the request's default.
    virtual std::optional<std::string> pageSize() const { return std::nullopt; }
};
