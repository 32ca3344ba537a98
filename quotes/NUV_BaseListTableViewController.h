#pragma once

#include "platform/graphics/Font.h"
#include "platform/graphics/ParagraphStyle.h"
#include "quotes/NUV_HangQingParentViewController.h"
#include "quotes/table/NUV_HQListTableView.h"
#include "quotes/table/NUV_HQListTableViewDelegate.h"
#include "shell/NUV_FSKLineVerViewControllerDelegate.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace google::protobuf {
class Message;
}
namespace protobuf {
class multi_stockRank_rep;
}
class ReceiverData;

// The base of the sortable quote ranking lists: one fixed-column quote table, the list's query state (market,
// product type, sort, the window of rows last asked for, the total), the records received so far, and the rules
// every list shares: column widths, the header row, header taps, paging by the rows on screen, replies into rows,
// a row tap into the stock detail screen with swiping along the list. It sends nothing itself: subclasses send
// their request from the hooks. Main thread only.
class NUV_BaseListTableViewController : public NUV_HangQingParentViewController,
                                        public NUV_HQListTableViewDelegate,
                                        public NUV_FSKLineVerViewControllerDelegate {
    APP_OBJECT(NUV_BaseListTableViewController, NUV_HangQingParentViewController)

public:
    using Row = NUV_HQListTableView::Row;
    // A quote or sector record of a row; null for a row whose record has not arrived.
    using Record = std::shared_ptr<google::protobuf::Message>;

    // The most placeholder rows a list makes for the total a server gives.
    static constexpr int64_t kMaxListRows = 10000;
    // The most rows one window request asks for.
    static constexpr int64_t kWindowRows = 100;
    static constexpr int64_t kNotFound = -1;

    // Hooks ----------------------------------------------------------------------------------------------------------
    // The header titles, one per column.
    virtual std::vector<std::string> titleNameArray() { return {}; }
    // The cells of one row; called with null for the placeholder row.
    virtual Row listCellTextArray(const Record& /*record*/) { return {}; }
    // A reply into the full list of rows to show.
    virtual std::vector<Row> listTextDataArray(const std::shared_ptr<ReceiverData>& /*reply*/) { return {}; }
    // Rows shown before the first reply.
    virtual std::vector<Row> listTextEmptyDataListBegin() { return {}; }
    // Extra views after a stock-ranking reply.
    virtual void reloadTableViewForOtherView(const protobuf::multi_stockRank_rep& /*reply*/) {}

    // Operations -----------------------------------------------------------------------------------------------------
    // Column widths ("%f" texts) for the titles in the font; also sets the table's snapping pitch.
    std::vector<std::string> titleWidthArray(const std::optional<platform::Font>& font);
    // The header row in the font.
    Row titleListTextArray(const std::optional<platform::Font>& font);
    const std::vector<int64_t>& pxTypeArray() const { return pxTypeArray_; }
    void setPxTypeArray(const std::vector<int64_t>& types) { pxTypeArray_ = types; }
    int64_t controllerType() const { return controllerType_; }
    void setControllerType(int64_t type) { controllerType_ = type; }
    // Takes the screen directly below the top one out of the navigation stack.
    void popViewController();

    // Screen
    // -----------------------------------------------------------------------------------------------------------
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void createView(const platform::Rect& frame) override;
    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override;

    // Table ----------------------------------------------------------------------------------------------------------
    void hqListTableViewClick(const platform::IndexPath& indexPath) override;
    void hqListTableTiltleClick(int64_t index, int sortBottonType) override;
    void loadMoreDataFromScrollPointRow(int64_t row, int64_t screenRowCount) override;
    // A pull-down refreshes at any hour.
    void tableViewRefreshAction() override;

    // Stock detail ---------------------------------------------------------------------------------------------------
    bool respondsToTranslation() const override { return true; }
    void translationWithCurrentStockData(const std::shared_ptr<protobuf::stock_details_data>& record, bool direction,
                                         const platform::IndexPath& indexPath) override;
    bool respondsToNavItemClickBack() const override { return true; }
    // Closes a chain of detail screens in one pop, to the screen below the first of them (the root when the first
    // detail screen is the root).
    void navItemClickBack() override;
    using NUV_HangQingParentViewController::navItemClickBack;

    const std::shared_ptr<NUV_HQListTableView>& hqListTableView() const { return hqListTableView_; }
    const std::shared_ptr<platform::ui::View>& topView() const { return topView_; }

    // Query state and fonts; subclasses read and write them directly.
    std::shared_ptr<NUV_HQListTableView> hqListTableView_;
    int64_t nLeftListColCount_ = 1;
    std::optional<platform::Font> listTitleFont_;
    std::optional<platform::Font> nameFont_;
    std::optional<platform::Font> valueFont_;
    std::optional<platform::Font> codeFont_;
    platform::TextAlignment firstAlignment_ = platform::TextAlignment::Left;
    platform::TextAlignment otherAlignment_ = platform::TextAlignment::Center;
    platform::TextAlignment rightAlignment_ = platform::TextAlignment::Right;
    int64_t nMarketId_ = 0;
    int64_t nProType_ = 0;
    int64_t nBeginNumber_ = 0;
    int64_t nPXType_ = 0;
    int64_t nPXDirect_ = 0;
    std::vector<Record> currSourceDataArray_;
    int64_t nCurrResTotalCount_ = 0;
    int64_t nCurrReqCount_ = 0;
    int64_t nIndexMarkSort_ = 0;
    bool bFirstViewDidAppearReq_ = true;
    bool bDisplayNoDataTinsView_ = true;
    bool bClickListTitleResort_ = false;
    bool bScrollToTableTop_ = false;
    std::shared_ptr<platform::ui::View> topView_;

protected:
    NUV_BaseListTableViewController() = default;

    // The position of the sort field in pxTypeArray, kNotFound when absent.
    int64_t indexOfSortType(int64_t sortType) const;
    // Reloads the table with the rows and the header row, then scrolls to the top when a re-sort asked for it and
    // shows the no-data notice for an empty table.
    void showRows(const std::vector<Row>& rows, const std::function<void()>& beforeFinishing = {});
    // A server total as a row count: 0 for a negative one, at most kMaxListRows.
    static int64_t clampedTotal(int64_t total);
    // Merges the records of a window starting at row `from` into the rows shown, rebuilding the full length of
    // placeholders first when nothing is held yet or a re-sort asked for it (steps shared by the stock and sector
    // lists).
    std::vector<Row> mergeWindow(const std::vector<Record>& records, int64_t from);
    // The header, name, value and code fonts, made again at every build.
    void makeFonts();

private:
    void rebuildNonSortableColumns();

    std::vector<int64_t> pxTypeArray_;
    int64_t controllerType_ = 0;
};
