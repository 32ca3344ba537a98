#pragma once

#include "news/lists/NUV_NewsListBaseViewController.h"

#include <functional>
#include <memory>
#include <string>

class NUV_FSNewsStockInfo;
namespace platform::ui {
class Label;
class View;
} // namespace platform::ui

// A list tab of the new-share information block: one column of the share's news, twenty items a page, the first
// page on the tab's first showing and more when the host asks. It does not scroll; it tells the block its height
// and whether a further page may exist after each load. Main thread only.
class UQ_XGNewsCommonViewController : public NUV_NewsListBaseViewController {
    APP_OBJECT(UQ_XGNewsCommonViewController, NUV_NewsListBaseViewController)

public:
    static constexpr const char* kNoMoreText = "没有更多数据了";
    static constexpr const char* kNoDataText = "暂无该股票相关数据";

    std::shared_ptr<NUV_FSNewsStockInfo> stockInfo;
    std::function<void(bool pullUp, double height)> heightBlock;

    void getZiXunRequest(bool more);
    void loadNewsListData();
    // Shows the table with items, the empty-list view without.
    void reloadTableView();
    void callBackPassCommonHeight();
    double contentHeight();
    void configTabelView();
    void configNoDataView();
    void jumpToNewsDetailWithParam(const std::shared_ptr<class NUV_NewsDetailRequestParam>& param);
    static double sizeToLabelHeightWithFont(const platform::Font& font, double width, const std::string& text);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::ui::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(platform::ui::TableView& tableView,
                                                           const platform::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& tableView,
                                          const platform::IndexPath& indexPath) override;

    // State, for the block and the tests.
    std::string reqSinceID_ = "0";
    int64_t startIndex_ = 0;
    int64_t newtype_ = 0;
    bool bPullUpFooter_ = false;
    bool bShowNoMoreView_ = false;
    std::shared_ptr<platform::ui::View> footView_;
    std::shared_ptr<platform::ui::View> noDataView_;
    std::shared_ptr<platform::ui::Label> noDataLabel_;

protected:
    UQ_XGNewsCommonViewController() = default;
    using NUV_NewsListBaseViewController::init;
    void init(const std::string& funType, const std::shared_ptr<NUV_FSNewsStockInfo>& info) {
        initWithFuntype(funType, info);
    }
    void initWithFuntype(const std::string& funType, const std::shared_ptr<NUV_FSNewsStockInfo>& info);

private:
    void merge(const std::vector<std::shared_ptr<NUV_BaseNewsListModel>>& items, bool firstPage);
};
