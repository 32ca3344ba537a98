#pragma once

#include "quotes/NUV_BaseListTableViewController.h"
#include "quotes/NUV_ZPDHeadViewDelegate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NUV_ScrollSegementView;
class NUV_ZPDHeadView;

// The ranking list of stocks of a market and product type, or of one sector's members (with the sector's rising,
// unchanged and falling counts above the table). The list type, chosen from market, product type and sort, picks
// the columns. Rows come in windows of at most 100 around the rows on screen; the table always has the list's
// full length, rows not yet received shown as placeholders. Main thread only.
class NUV_HangQingStockListViewController : public NUV_BaseListTableViewController, public NUV_ZPDHeadViewDelegate {
    APP_OBJECT(NUV_HangQingStockListViewController, NUV_BaseListTableViewController)

public:
    // The extra fields every window asks for.
    static constexpr int64_t kFieldsBitMap = 102654;
    static constexpr double kHeadViewHeight = 90;
    static constexpr double kSegmentHeight = 37;

    // Stores the query, chooses the list type and the sortable columns and where the opening sort stands among
    // them. Callers set it up before pushing the screen.
    void setStockListData(int64_t marketId, int64_t productType, int64_t sortType, int64_t sortDirection,
                          int64_t beginPage, const std::optional<std::string>& boardCode);
    void setHQStockListType(int64_t marketId, int64_t productType, int64_t sortType, int64_t sortDirection);
    // The sort field of each column of the list type, in column order.
    std::vector<int64_t> getPXTypeArray() const;
    // One window request: the first page (100 rows from 0) when `firstPage`, else `count` rows from `from`.
    virtual void sendPaiXuReqWithBegin(bool firstPage, int64_t from, int64_t count);

    std::vector<std::string> titleNameArray() override;
    Row listCellTextArray(const Record& record) override;
    std::vector<Row> listTextDataArray(const std::shared_ptr<ReceiverData>& reply) override;
    void reloadTableViewForOtherView(const protobuf::multi_stockRank_rep& reply) override;
    void handMovementRefresh() override;
    void autoRefresh() override;
    void hqListTableTiltleClick(int64_t index, int sortBottonType) override;
    void hqListTableViewClick(const platform::IndexPath& indexPath) override;

    void createView(const platform::Rect& frame) override;
    void viewWillAppear(bool animated) override;

    const std::shared_ptr<NUV_ZPDHeadView>& zdpView() const { return zdpView_; }
    const std::shared_ptr<NUV_ScrollSegementView>& scrollSegementView() const { return scrollSegementView_; }

    std::optional<std::string> boardCode_;
    int32_t hqStockListType_ = 0;
    bool bIndexType_ZQ_ = false;
    // The function key of the menu item that opened the list.
    std::optional<std::string> functionCode;
    // Segment titles and, per segment, the product type to ask for.
    std::vector<std::string> qhSegmentNameArray;
    std::vector<int64_t> qhKeyArray;

protected:
    NUV_HangQingStockListViewController() = default;

    // The columns a list type shows.
    enum class Column {
        Name,
        Price,
        Change,
        ChangePercent,
        PreviousClose,
        Volume,
        Amount,
        Open,
        High,
        Low,
        PriceEarnings,
        Turnover,
        TurnoverSpecial,
        FiveMinute,
        Amplitude,
        VolumeRatio
    };
    std::vector<Column> columns() const;

private:
    void styleHeadView();
    void styleSegmentBar();

    std::shared_ptr<NUV_ZPDHeadView> zdpView_;
    std::shared_ptr<NUV_ScrollSegementView> scrollSegementView_;
};
