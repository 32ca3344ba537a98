#pragma once

#include "news/lists/NUV_NewsListBaseViewController.h"

class NUV_NewsDetailRequestParam;

// Every column without a screen of its own: one row kind, the stored first page first (not for "R0"), then the
// service's pages; loads on appearance only once the headline column has loaded. A tap opens the article.
class NUV_NewsListCommonViewController : public NUV_NewsListBaseViewController {
    APP_OBJECT(NUV_NewsListCommonViewController, NUV_NewsListBaseViewController)

public:
    static constexpr double kRowHeight = 93;

    ~NUV_NewsListCommonViewController() override;

    // Handed to each row, which then hides the news source; the news tab sets it before the screen is entered.
    bool isHideSource = false;

    void loadNewsListDataWithPageNumber(int64_t page) override;
    void jumpToDetailViewControllerWithParam(const std::shared_ptr<NUV_NewsDetailRequestParam>& param);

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
    NUV_NewsListCommonViewController();
};
