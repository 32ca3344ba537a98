#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "quotes/NUV_HangQingStockListViewController.h"
#include "shell/StockListScreen.h"
#include "widgets/NUV_SegmentedControlViewDelegate.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class Label;
class TableView;
class View;
} // namespace platform::ui
namespace protobuf {
class stock_details_data;
}
class NUV_SegmentedControlView;

// The national-debt reverse repos of Shanghai or Shenzhen, one row per repo with its annual yield, the daily income
// per 10,000 and the income of one trading unit. It keeps the stock ranking list's request cycle under its own view;
// a row tap opens the repo order page of the trade pages, or the trade login page first. Main thread only.
class UQ_MarketNationalDebtViewController : public NUV_HangQingStockListViewController,
                                            public StockListScreen,
                                            public platform::ui::TableViewDataSource,
                                            public platform::ui::TableViewDelegate,
                                            public NUV_SegmentedControlViewDelegate {
    APP_OBJECT(UQ_MarketNationalDebtViewController, NUV_HangQingStockListViewController)

public:
    // Bits 1-7, 12, 15, 16, 26 and 37-40: the ranking list's fields and the repo's own.
    static constexpr int64_t kRepoFieldsBitMap = 2061651513598;
    static constexpr int64_t kShanghai = 2;
    static constexpr int64_t kShenzhen = 1;
    static constexpr int64_t kHeadLabelTagBase = 100;
    static constexpr const char* kTitle = "国债逆回购";
    static constexpr const char* kOrderPage = "gznhg/wtxd/wtxd.html";
    static constexpr const char* kLoginPage = "ptjy/login/login.html";

    void setStockListData(int64_t marketId, int64_t productType, int64_t sortType, int64_t sortDirection,
                          int64_t beginPage, const std::optional<std::string>& boardCode) override;

    void viewDidLoad() override;
    void createView(const platform::Rect& frame) override;
    void viewDidAppear(bool animated) override;
    void sendPaiXuReqWithBegin(bool firstPage, int64_t from, int64_t count) override;
    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override;

    void segmentedControl(NUV_SegmentedControlView& control, int64_t index) override;

    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::ui::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(platform::ui::TableView& tableView,
                                                           const platform::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& tableView,
                                          const platform::IndexPath& indexPath) override;

    void jumpToLoginWeb(const platform::IndexPath& indexPath);
    void pushIntoTradeWebViewWithCode(const std::string& code, const std::string& marketId);
    void noLoginJumpToWebWithCode(const std::string& code, const std::string& marketId);
    // The one page command that moves a trade page on to the repo order view with the code and market.
    static std::string jumpCommand(const std::string& code, const std::string& marketId);

    void setHeadView();
    // The four column titles; the fourth by market.
    std::vector<std::string> headerTitles() const;
    // The row texts of the yield, income per 10,000 and unit income columns.
    static std::vector<std::string> columnTexts(const protobuf::stock_details_data& row);

    int64_t marketId() const { return nMarketId_; }
    const std::vector<std::shared_ptr<protobuf::stock_details_data>>& rows() const { return rows_; }
    const std::shared_ptr<platform::ui::View>& segmentBar() const { return segmentBar_; }
    const std::shared_ptr<NUV_SegmentedControlView>& segmentedControl() const { return segmentedControl_; }
    const std::shared_ptr<platform::ui::View>& headView() const { return headView_; }
    const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }

protected:
    UQ_MarketNationalDebtViewController() = default;

private:
    std::shared_ptr<platform::ui::View> createTableHeadView();
    std::shared_ptr<platform::ui::View> createTableFootView();
    void pushTradePage(const std::string& page, const std::string& code, const std::string& marketId, bool animated);

    std::shared_ptr<platform::ui::View> segmentBar_;
    std::shared_ptr<NUV_SegmentedControlView> segmentedControl_;
    std::shared_ptr<platform::ui::View> headView_;
    std::shared_ptr<platform::ui::View> headLine_;
    // The four column titles of the head view, tagged kHeadLabelTagBase + column.
    std::array<std::shared_ptr<platform::ui::Label>, 4> headLabels_;
    std::shared_ptr<platform::ui::TableView> tableView_;
    std::vector<std::shared_ptr<protobuf::stock_details_data>> rows_;
};
