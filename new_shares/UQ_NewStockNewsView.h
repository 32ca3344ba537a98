#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class NUV_XGSXListData;
class UQ_NewStockNewsViewDelegate;
namespace platform::ui {
class Label;
class TableView;
} // namespace platform::ui

// The list of a new-stock page: a header row of column titles over a table of the listed shares (type 0) or of
// the shares awaiting listing (type 1), with pull-down refresh and load-more. Any other type shows an empty table
// without a header. Main thread only.
class UQ_NewStockNewsView : public platform::ui::View,
                            public platform::ui::TableViewDataSource,
                            public platform::ui::TableViewDelegate {
    APP_OBJECT(UQ_NewStockNewsView, platform::ui::View)

public:
    using Rows = std::vector<std::shared_ptr<NUV_XGSXListData>>;

    int64_t viewType = 0;
    std::shared_ptr<platform::ui::TableView> tableView;
    std::weak_ptr<UQ_NewStockNewsViewDelegate> newstableViewDelegate;
    // The header's title labels (none for another type).
    std::vector<std::shared_ptr<platform::ui::Label>> headerTitles;

    const Rows& sshhDataArray() const { return sshhDataArray_; }
    const Rows& jjsgDataArray() const { return jjsgDataArray_; }
    // Append the rows to the list of that name and reload.
    void setSshhDataArray(const Rows& rows);
    void setJjsgDataArray(const Rows& rows);
    void removeAllRows(int64_t type);
    void reloadTableViewData();
    void endPullRefreshAction();
    // The load-more footer shows that nothing more comes; a later load starts it again.
    void showNoMoreData();
    void pullDownRefreshAction();
    void pullUpRefreshAction();
    std::shared_ptr<platform::ui::View> createJJSGHeadViewWithRect(const platform::Rect& rect,
                                                                   const std::vector<std::string>& names);

    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::ui::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(platform::ui::TableView& tableView,
                                                           const platform::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& tableView,
                                          const platform::IndexPath& indexPath) override;

protected:
    UQ_NewStockNewsView() = default;
    void init(const platform::Rect& frame, int64_t type) { initWithFrame(frame, type); }
    void initWithFrame(const platform::Rect& frame, int64_t type);

private:
    const Rows* rowsOfType() const;
    Rows sshhDataArray_;
    Rows jjsgDataArray_;
};
