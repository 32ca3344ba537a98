#pragma once

#include "news/lists/NUV_NewsListBaseViewController.h"

class NUV_NewsListRequestParam;

namespace platform::ui {
class Button;
}

// News about the watch-list's stocks ("S4"), asked by POST with the watch-list's codes; a row's left part opens the
// stock, the rest the article.
class NUV_NewsListSelfChoiceViewController : public NUV_NewsListBaseViewController {
    APP_OBJECT(NUV_NewsListSelfChoiceViewController, NUV_NewsListBaseViewController)

public:
    static constexpr double kRowHeight = 85;
    // The stock button over a row's left part, tagged from this by row.
    static constexpr int64_t kStockButtonTagBase = 1000;
    static constexpr double kStockButtonWidth = 100;

    ~NUV_NewsListSelfChoiceViewController() override;

    // The number of watch-list stocks when the last page arrived.
    int64_t lastStockNum = 0;

    bool hasSelfChoiceStock();
    void loadNewsListDataWithPageNumber(int64_t page) override;
    void buttonClick(platform::ui::Button& button);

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
    NUV_NewsListSelfChoiceViewController();

private:
    std::shared_ptr<NUV_NewsListRequestParam> requestParam() const;
};
