#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "quotes/NUV_BaseHangQingHomeViewController.h"
#include "quotes/table/NUV_listTableTitleViewelegate.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Image;
}
namespace platform::ui {
class TableView;
}
namespace protobuf {
class stock_details_data;
}
class NUV_ListText;
class NUV_listTableTitleView;

// The global markets page of the market container: the world's stock indices in one table under a sortable title
// row, each row with the flag of its country. A row tap opens nothing. Main thread only.
class NUV_MarketGlobalViewController : public NUV_BaseHangQingHomeViewController,
                                       public platform::ui::TableViewDataSource,
                                       public platform::ui::TableViewDelegate,
                                       public NUV_listTableTitleViewelegate {
    APP_OBJECT(NUV_MarketGlobalViewController, NUV_BaseHangQingHomeViewController)

public:
    static constexpr int64_t kMarketId = 8;
    static constexpr int64_t kProductType = 4;
    static constexpr int64_t kRequestCount = 100;
    // The server's own order of the indices.
    static constexpr int64_t kDefaultSortType = 21;
    static constexpr const char* kNoDataText = "没有查询到相关数据";

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void createView(const platform::Rect& frame) override;

    void requestData() override;
    void refreshAction();
    void autoRefresh() override;
    void requestAllData();
    void requestData(int64_t marketId, int64_t productType, int64_t sortType, int64_t sortDirection,
                     int64_t requestCount);

    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override;
    void URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& reply) override;
    void URLDataReceiverFail(const std::shared_ptr<ReceiverData>& reply,
                             const std::optional<platform::Error>& error) override;

    // Column 1 sorts by the latest value, column 2 by the change percentage; state 0 clears the sort.
    void listTableTitleClick(int64_t index, int sortBottonType) override;

    // The flag image of an index, by its name or by its code.
    static std::string getImageNameWithName(const std::string& name);
    static std::string getImageNameWithCode(const std::string& code);
    void setExtraCellHidden(platform::ui::TableView& tableView);

    int64_t numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::ui::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(platform::ui::TableView& tableView,
                                                           const platform::IndexPath& indexPath) override;
    std::optional<double> tableViewHeightForHeaderInSection(platform::ui::TableView& tableView,
                                                            int64_t section) override;
    std::shared_ptr<platform::ui::View> tableViewViewForHeaderInSection(platform::ui::TableView& tableView,
                                                                        int64_t section) override;
    void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& tableView,
                                          const platform::IndexPath& indexPath) override;

    const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<NUV_listTableTitleView>& header() const { return header_; }
    const std::vector<std::shared_ptr<protobuf::stock_details_data>>& dataArr() const { return dataArr_; }
    int64_t sortType() const { return sortType_; }
    int64_t sortDir() const { return sortDir_; }

protected:
    NUV_MarketGlobalViewController() = default;

private:
    std::vector<std::shared_ptr<NUV_ListText>> headerData();
    std::shared_ptr<platform::Image> flagImage(const std::string& name);
    void endRefreshing();

    std::shared_ptr<platform::ui::TableView> tableView_;
    std::shared_ptr<NUV_listTableTitleView> header_;
    int64_t sortType_ = kDefaultSortType;
    // 1 descending, 0 ascending or the first request, -1 after the user cleared the sort.
    int64_t sortDir_ = 0;
    std::vector<std::shared_ptr<protobuf::stock_details_data>> dataArr_;
    // Flags already loaded, by image name.
    std::map<std::string, std::shared_ptr<platform::Image>> imageArray;
};
