#pragma once

#include "platform/graphics/IndexPath.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "shell/NUV_BaseViewController.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Image;
class Color;
} // namespace platform
namespace platform::ui {
class TableView;
class TableViewCell;
} // namespace platform::ui
class NUV_ZiXuanEditorViewControllerDelegate;
class ZiXuanEditorCell;
class UQ_SkinCollector;
class UQ_ZiXuanEditorBlankView;

// The watch-list editor's base: lists the watch-list with names in an always-editing table where every row can be
// moved, offers a pin-to-top button per row and swipe deletion, and tells its delegate when the user leaves with the
// confirm button. Every change goes to the local store at once; the cloud hears of the edited list only through the
// delegate. With a synchronisation identity it first replaces the local list with the cloud's. Rows the quote
// service does not know ("unknow code") are left out of the table and stay in the store, so rows are matched to
// stored stocks by code and market, never by position. Main thread only.
class NUV_BaseZiXuanEditorViewController : public NUV_BaseViewController,
                                           public platform::ui::TableViewDataSource,
                                           public platform::ui::TableViewDelegate {
    APP_OBJECT(NUV_BaseZiXuanEditorViewController, NUV_BaseViewController)

public:
    // Tags of the controls.
    static constexpr int64_t kConfirmTag = 10000;
    static constexpr int64_t kNameLabelTag = 100001;
    static constexpr int64_t kMarkLabelTag = 100002;
    static constexpr int64_t kCodeLabelTag = 100003;
    static constexpr int64_t kPinTag = 200002;
    // The quote fields the rows need.
    static constexpr int64_t kFieldsBitMap = 102654;
    static constexpr const char* kCellID = "CellID";
    // How the quote service names a code it does not know, and where their number is kept.
    static constexpr const char* kUnknownCodeName = "unknow code";
    static constexpr const char* kDurtyNumKey = "durtyNum";

    // One listed stock.
    struct Row {
        std::string code;
        int64_t marketId = 0;
        std::string name;
        std::optional<std::string> pszMark;
        // A price alert is set for it.
        bool bWarn = false;
    };

    // Where a chosen row is after a move from one row to another: the moved row goes with it, the rows it passed
    // shift by one towards where it came from, the others stay.
    static int64_t rowAfterMove(int64_t row, int64_t from, int64_t to);
    // The display index (newest first) of the first stored entry of the stock; none when it is not stored.
    static std::optional<int64_t> storeDisplayIndex(const std::string& code, int64_t marketId);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void createView(const platform::Rect& frame) override;

    // Confirm (tag 10000) and pin to top (tag 200002).
    virtual void buttonAction(platform::ui::Button& sender);
    // Loads the rows: the quotes of the whole list in one request, no row limit.
    void reloadTableData();
    // The selected-stocks request of the stored stocks from display index `begin` on, asking the rows
    // [from, from + count) of the reply.
    void sendZiXuanReqWithBegin(int64_t begin, int64_t from, int64_t count);
    // Deletes the stocks of the rows from the store, each by code and market, then the rows from the table. No cloud
    // request.
    virtual void deleteZiXianStock(const std::vector<platform::IndexPath>& positions);
    // Moves a row and the same stock in the store, to where the stock of the target row is.
    virtual void moveRowResetDeleteIndexPathArrayAtIndexPath(const platform::IndexPath& from,
                                                             const platform::IndexPath& to);
    // Deletes the stocks of the rows from the store and forgets the unknown stocks.
    void deleteDurtyStock(const std::vector<Row>& rows);
    // Builds a new row cell's subviews, and refreshes a cell before it shows a row.
    virtual void initCell(ZiXuanEditorCell& cell, const platform::IndexPath& indexPath);
    virtual void resetCell(ZiXuanEditorCell& cell, const platform::IndexPath& indexPath);
    // Pushes a new registration screen with the bottom bar hidden (no control is bound to it).
    void warnSetAction(platform::ui::Button& sender);
    bool isLoggedIn() const { return true; }
    // A 1 by 1 point image of the colour.
    static std::shared_ptr<platform::Image> createImageWithColor(const platform::Color& color);

    // Replies: the cloud select, the selected-stocks quotes, the older binary quotes and the price alerts.
    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override;
    void URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& reply) override;
    void URLDataReceiverFail(const std::shared_ptr<ReceiverData>& reply,
                             const std::optional<platform::Error>& error) override;

    // The table.
    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView,
                                                                                const platform::IndexPath& ip) override;
    bool respondsToCommitEditingStyle() const override { return true; }
    void tableViewCommitEditingStyle(platform::ui::TableView& tableView, platform::ui::TableViewCellEditingStyle style,
                                     const platform::IndexPath& indexPath) override;
    bool respondsToMoveRow() const override { return true; }
    void tableViewMoveRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& from,
                                     const platform::IndexPath& to) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(platform::ui::TableView& tableView,
                                                           const platform::IndexPath& indexPath) override;
    std::optional<double> tableViewHeightForHeaderInSection(platform::ui::TableView& tableView,
                                                            int64_t section) override;
    std::shared_ptr<platform::ui::View> tableViewViewForHeaderInSection(platform::ui::TableView& tableView,
                                                                        int64_t section) override;
    void tableViewWillDisplayCell(platform::ui::TableView& tableView, platform::ui::TableViewCell& cell,
                                  const platform::IndexPath& indexPath) override;
    platform::ui::TableViewCellEditingStyle
    tableViewEditingStyleForRowAtIndexPath(platform::ui::TableView& tableView,
                                           const platform::IndexPath& indexPath) override;
    bool tableViewShouldIndentWhileEditingRowAtIndexPath(platform::ui::TableView& tableView,
                                                         const platform::IndexPath& indexPath) override;

    std::weak_ptr<NUV_ZiXuanEditorViewControllerDelegate> zxEditorDelegate;
    std::vector<Row> dataSourceArray;
    bool bLoadZiXuanFinish = false;

    const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<UQ_ZiXuanEditorBlankView>& blankView() const { return blankView_; }
    const std::vector<Row>& durtyArr() const { return durtyArr_; }

protected:
    NUV_BaseZiXuanEditorViewController() = default;

    static constexpr double kNavigationBarHeight = 44;
    // A skin image by its key.
    static std::shared_ptr<UQ_SkinCollector> imageKey(const std::string& key);

    // Sizes of a 375 by 667 screen, height- or width-scaled as the layout asks.
    double rowHeight() const;
    double headerHeight() const;
    double editLeftWidth() const;
    double nameColumnWidth() const;
    // The table's frame and the space under it.
    virtual platform::Rect tableFrame(const platform::Rect& frame) const;
    // Shows the blank view instead of the table when there are no rows.
    void showBlankViewIfEmpty();
    // The screen directly under the navigation controller: this one or one of its first three ancestors.
    std::shared_ptr<platform::ui::ViewController> navigationScreen();
    // Installs the rows of a new reply.
    virtual void replaceRows(std::vector<Row> rows);
    // Where the name starts in a row, and where a row's content starts in the table.
    virtual double nameLeft() const;
    virtual double contentLeft() const;

    std::vector<Row> durtyArr_;
    std::shared_ptr<platform::ui::TableView> tableView_;
    std::shared_ptr<UQ_ZiXuanEditorBlankView> blankView_;

private:
    void applySelectReply(const ReceiverData& reply);
    void applyQuoteRows(std::vector<Row> rows);
    void applyAlerts(const ReceiverData& reply);
    void applyBinaryRows(const ReceiverData& reply);
    void styleReorderControl(platform::ui::TableViewCell& cell);
    std::shared_ptr<platform::ui::Button> makeConfirmButton();
};
