#pragma once

#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"
#include "quotes/table/NUV_HQListTableViewDelegate.h"
#include "quotes/table/NUV_leftListTableCellDelegate.h"
#include "quotes/table/NUV_listTableTitleViewelegate.h"
#include "quotes/table/NUV_rightListTableCellDelegate.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class NUV_ListText;
class NUV_listTableTitleView;
class UQ_SkinCollector;
namespace platform {
class Image;
namespace ui {
class ImageView;
class ScrollView;
class TableView;
} // namespace ui
} // namespace platform

// The quote table of the ranking lists: rows of quote columns whose first column(s) stay at the left while the
// others scroll sideways, all rows scrolling up and down together. Two plain tables side by side, the right one
// inside a horizontal scroll view, kept in step; sideways scrolling snaps to column boundaries; when vertical
// scrolling comes to rest the delegate hears which rows are on screen (the lists ask for that window of rows).
// The table holds no quote logic: its owner sets the sizes and skin bindings, then fills it with
// reLoadListTableViewData.
class NUV_HQListTableView : public platform::ui::View,
                            public platform::ui::TableViewDataSource,
                            public platform::ui::TableViewDelegate,
                            public NUV_leftListTableCellDelegate,
                            public NUV_rightListTableCellDelegate,
                            public NUV_listTableTitleViewelegate {
    APP_OBJECT(NUV_HQListTableView, platform::ui::View)

public:
    // One row: one model per column, in title order.
    using Row = std::vector<std::shared_ptr<NUV_ListText>>;

    static constexpr const char* kCellIdentifier = "cell";

    std::weak_ptr<NUV_HQListTableViewDelegate> hqListTableViewDelegate;
    // The hint that more columns lie to the right, and its gap to the right edge.
    std::shared_ptr<platform::Image> arrowRightImg;
    double fArrowRightWidth = 8;
    // Handed to the right title row.
    std::optional<std::string> headerMarkColor;
    std::shared_ptr<UQ_SkinCollector> headerBackColor;
    double fHeaderHeight = 0;
    std::shared_ptr<UQ_SkinCollector> separatorColor;
    std::shared_ptr<UQ_SkinCollector> cellBackColor;
    double fRowHeight = 0;
    platform::ui::TableViewCellSeparatorStyle separatorstyle = platform::ui::TableViewCellSeparatorStyle::None;
    Row titleArray;
    std::vector<Row> tableArray;
    // Derived by the split: the fixed columns' titles and row parts, and the scrolling ones'.
    Row leftTitleArray;
    std::vector<Row> leftTableArray;
    Row rightTitleArray;
    std::vector<Row> rightTableArray;
    int64_t nLeftColCount = 0;
    // Derived: the summed title widths of the two halves.
    double fLeftTableWidth = 0;
    double fRightTableWidth = 0;
    // Handed to the right title row.
    int beginSortType = 0;
    // A fresh right title row (every mark back to its start) each time the right table asks for its header.
    bool bSetTableHeader = false;
    // Right-hand column indexes that cannot be sorted.
    std::vector<int64_t> noClickIndexArr;
    // Title rows above the tables instead of as their section headers.
    bool bNoHaveTableHeader = false;
    // The column pitch sideways scrolling snaps to; no snapping while it is 0 or less.
    double titleWidth = 0;
    // 1 keeps the right-arrow hint hidden.
    int style = 0;

    // The only way to fill the table: rows, titles (no list empties them) and the number of fixed columns.
    // Scroll offsets stay as they were.
    void reLoadListTableViewData(const std::optional<std::vector<Row>>& rows, const std::optional<Row>& titles,
                                 int64_t leftColCount);
    // Both halves back to the first row, animated, each keeping its sideways offset.
    void tableScrollToTop();
    // Sets a right-hand column's sort mark and reports it as a click.
    void setSortRightTableIndex(int64_t index, int sortType);
    // The paging message for a resting content offset (nothing while the row height is 0 or less).
    void loadMorDataWithScrollEndPoint(platform::Point offset);

    void setLeftRightTableDataArray();
    double getTableWidthForLeft(bool left) const;
    void setTableStyle();
    void setSeparatorLineLeftZero();
    void setTitleArrowRightImg();
    void updateRefreshHeader();
    void tableViewHeadTitleView();
    // The pull-to-refresh header's action: ends its spinner at once and tells the delegate.
    void tableViewRefreshAction();

    const std::shared_ptr<platform::ui::TableView>& leftTableView() const { return leftTableView_; }
    const std::shared_ptr<platform::ui::TableView>& rightTableView() const { return rightTableView_; }
    const std::shared_ptr<platform::ui::ScrollView>& rightScrollView() const { return rightScrollView_; }
    const std::shared_ptr<platform::ui::ImageView>& titleArrowRightImg() const { return titleArrowRightImg_; }
    const std::shared_ptr<NUV_listTableTitleView>& leftTableTitleView() const { return leftTableTitleView_; }
    const std::shared_ptr<NUV_listTableTitleView>& rightTableTitleView() const { return rightTableTitleView_; }
    // Whether the last scroll event came from a table (vertical) rather than from the sideways scroll view.
    bool bDownUpScroll() const { return bDownUpScroll_; }

    // Data source and delegate of both tables, delegate of the sideways scroll view.
    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::ui::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& path) override;
    std::optional<double> tableViewHeightForHeaderInSection(platform::ui::TableView& tableView,
                                                            int64_t section) override;
    std::optional<double> tableViewHeightForFooterInSection(platform::ui::TableView& tableView,
                                                            int64_t section) override;
    std::shared_ptr<platform::ui::View> tableViewViewForHeaderInSection(platform::ui::TableView& tableView,
                                                                        int64_t section) override;
    void tableViewWillDisplayCell(platform::ui::TableView& tableView, platform::ui::TableViewCell& cell,
                                  const platform::IndexPath& path) override;
    void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& path) override;
    void scrollViewDidScroll(platform::ui::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ui::ScrollView& scrollView, bool decelerate) override;
    void scrollViewDidEndDecelerating(platform::ui::ScrollView& scrollView) override;

    // The cells and title rows report here.
    void leftListTableCellTouch(const platform::IndexPath& indexPath) override;
    void rightListTableCellTouch(const platform::IndexPath& indexPath) override;
    void listTableTitleClick(int64_t index, int sortBottonType) override;

protected:
    NUV_HQListTableView() = default;
    void initWithFrame(const platform::Rect& frame) override;

private:
    bool isTable(const platform::ui::ScrollView& scrollView) const;
    void selectRowInBothTables(const platform::IndexPath& indexPath);
    // Scrolling came to rest: the paging message after vertical scrolling, then the sideways snap.
    void scrollDidComeToRest(platform::ui::ScrollView& scrollView);
    std::shared_ptr<NUV_listTableTitleView> makeTitleView();
    void fillLeftTitleView(double width);
    void fillRightTitleView(double width);

    std::shared_ptr<platform::ui::TableView> leftTableView_;
    std::shared_ptr<platform::ui::TableView> rightTableView_;
    std::shared_ptr<platform::ui::ScrollView> rightScrollView_;
    std::shared_ptr<platform::ui::ImageView> titleArrowRightImg_;
    std::shared_ptr<NUV_listTableTitleView> leftTableTitleView_;
    std::shared_ptr<NUV_listTableTitleView> rightTableTitleView_;
    bool bDownUpScroll_ = false;
};
