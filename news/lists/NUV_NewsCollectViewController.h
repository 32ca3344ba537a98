#pragma once

#include "news/lists/NUV_NewsListBaseViewController.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class NUV_BaseNewsListModel;

// "收藏": a plain list of the collected news in the framework's rows, 20 a page. It reads the store only when asked
// to (needAutoRefresh) as it comes on screen; an item uncollected on its detail page asks for it.
class NUV_NewsCollectViewController : public NUV_NewsListBaseViewController {
    APP_OBJECT(NUV_NewsCollectViewController, NUV_NewsListBaseViewController)

public:
    static constexpr int64_t kPageNewsCount = 20;
    static constexpr double kSelfChoiceRowHeight = 85;
    static constexpr double kTableHeightAddition = 49;

    // Reload from the first page when the screen next appears.
    bool needAutoRefresh = false;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void loadNewsListDataWithPageNumber(int64_t page) override;
    static std::string reuseIdForModel(const NUV_BaseNewsListModel& item);
    void jumpToDetailViewControllerWithModel(const NUV_BaseNewsListModel& model);

    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::ui::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(platform::ui::TableView& tableView,
                                                           const platform::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& tableView,
                                          const platform::IndexPath& indexPath) override;

protected:
    NUV_NewsCollectViewController();

private:
    std::shared_ptr<platform::ui::TableViewCell> templateCell_;
};
