#pragma once

#include "news/lists/NUV_NewsBaseViewController.h"
#include "platform/ui/EmptyDataSet.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <optional>
#include <string>
#include <vector>

class NUV_BaseNewsListModel;
class UQ_NewsTablevView;

namespace platform {
struct Notification;
}

// The names of the nested-scrolling notifications between the news tab's collapsing header and its lists.
inline constexpr const char* kHomeGoTopNotification = "Home_Go_Top";
inline constexpr const char* kHomeLeaveTopNotification = "Home_Leave_Top";

// The base of every native news list: the table, the rows, the page counter with pull-down refresh and pull-up
// load-more, the one way every load ends, the empty-list placeholder's texts and the list's night colours.
// Subclasses answer the table from newsListModelArray, override loadNewsListDataWithPageNumber (calling this
// class first) and end every load with exactly one endRefreshAnimation or endRefreshAnimationWithNoMoreData.
class NUV_NewsListBaseViewController : public NUV_NewsBaseViewController,
                                       public platform::ui::TableViewDataSource,
                                       public platform::ui::TableViewDelegate,
                                       public platform::ui::EmptyDataSetSource,
                                       public platform::ui::EmptyDataSetDelegate {
    APP_OBJECT(NUV_NewsListBaseViewController, NUV_NewsBaseViewController)

public:
    // The table's height is the screen view's less this.
    static constexpr double kTableHeightReduction = 110;

    ~NUV_NewsListBaseViewController() override;

    // Made on first access.
    const std::shared_ptr<UQ_NewsTablevView>& listTableView();
    std::vector<std::shared_ptr<NUV_BaseNewsListModel>> newsListModelArray;
    // The page counter: 0 after a set-up with network, -1 without; -1 asks the store only.
    int64_t currentPageNumer = 0;
    // The list's column code.
    std::optional<std::string> reqFunType;
    // Follows the nested-scrolling notifications.
    bool canScroll = false;

    // Hooks.
    virtual void loadNewsListDataWithPageNumber(int64_t page);
    virtual std::shared_ptr<platform::Image> placeHolderImage();
    virtual std::optional<platform::AttributedString> placeHolderString();
    bool haveMemoryData() const { return !newsListModelArray.empty(); }
    virtual bool hasCacheData();
    // The request's req_sinceId for a page: the page number from 0 up, nothing (the store only) below.
    static std::optional<std::string> sinceIdForPage(int64_t page);

    void reloadTableView();
    void startPullToRefreshAnimation();
    void endRefreshAnimation() { endRefreshAnimationWithNoMoreData(false); }
    void endRefreshAnimationWithNoMoreData() { endRefreshAnimationWithNoMoreData(true); }
    void endRefreshAnimationWithNoMoreData(bool noMoreData);
    void pullToRefresh();
    void pullToLoadMore();
    void configNightModeTheme();
    void addNightModeNotification();
    void acceptMsg(const platform::Notification& notification);
    void showStatusBarTip(const std::string& text);

    void viewDidLoad() override;

    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::ui::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(platform::ui::TableView& tableView,
                                                           const platform::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& tableView,
                                          const platform::IndexPath& indexPath) override;
    void scrollViewDidScroll(platform::ui::ScrollView& scrollView) override;
    std::shared_ptr<platform::Image> imageForEmptyDataSet(platform::ui::ScrollView& scrollView) override;
    std::optional<platform::AttributedString> titleForEmptyDataSet(platform::ui::ScrollView& scrollView) override;
    bool emptyDataSetShouldAllowScroll(platform::ui::ScrollView&) override { return true; }
    void emptyDataSetDidTapView(platform::ui::ScrollView& scrollView, platform::ui::View& view) override;

protected:
    NUV_NewsListBaseViewController();

private:
    std::shared_ptr<UQ_NewsTablevView> listTableView_;
};
