#pragma once

#include "platform/graphics/IndexPath.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace platform::ui {

class EmptyDataSetDelegate;
class EmptyDataSetSource;
class EmptyDataSetView;
class TableViewDataSource;
class TableViewDelegate;

// The table's settings (the toolkit's values).
enum class TableViewStyle { Plain = 0, Grouped = 1 };
enum class TableViewRowAnimation {
    Fade = 0,
    Right = 1,
    Left = 2,
    Top = 3,
    Bottom = 4,
    None = 5,
    Middle = 6,
    Automatic = 100
};
enum class TableViewScrollPosition { None = 0, Top = 1, Middle = 2, Bottom = 3 };

// A scrolling list of rows in sections, plain (section headers stay pinned at the top while their rows pass) or
// grouped. The data source gives counts and cells; the delegate gives heights, header and footer views and hears
// about display, selection and editing. On each layout the table makes the cells of the rows that its bounds show
// (frame, content offset and the heights decide which) and sends the cells scrolled out to its reuse pool, from
// where dequeueReusableCellWithIdentifier hands them out again. A tap on a row highlights it when the touch
// begins and selects it when the touch ends (the cell's own touch handling runs first); selection in code tells
// the delegate nothing.
class TableView : public ScrollView {
    APP_OBJECT(TableView, ScrollView, "UITableView")

public:
    using CellFactory = std::function<std::shared_ptr<TableViewCell>()>;
    using ViewFactory = std::function<std::shared_ptr<View>()>;
    using CellConfiguration = std::function<void(TableViewCell&)>;

    static constexpr double kDefaultRowHeight = 44;
    static constexpr double kPlainHeaderHeight = 22;
    static constexpr double kGroupedHeaderHeight = 18;
    static constexpr double kGroupedTitledHeaderHeight = 38;

    ~TableView() override;
    void initWithFrameStyle(const Rect& frame, TableViewStyle style);
    void initWithFrame(const Rect& frame) override;

    TableViewStyle style() const { return style_; }
    std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(const std::weak_ptr<TableViewDataSource>& dataSource);
    std::shared_ptr<TableViewDelegate> tableDelegate() const { return tableDelegate_.lock(); }
    // The delegate is the scroll view's delegate too.
    void setDelegate(const std::weak_ptr<TableViewDelegate>& delegate);

    // Heights used where the delegate gives none.
    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double height);
    double sectionHeaderHeight() const { return sectionHeaderHeight_; }
    void setSectionHeaderHeight(double height);
    double sectionFooterHeight() const { return sectionFooterHeight_; }
    void setSectionFooterHeight(double height);
    double estimatedRowHeight() const { return estimatedRowHeight_; }
    void setEstimatedRowHeight(double height) { estimatedRowHeight_ = height; }

    TableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(TableViewCellSeparatorStyle style);
    const std::optional<Color>& separatorColor() const { return separatorColor_; }
    void setSeparatorColor(const std::optional<Color>& color);
    const EdgeInsets& separatorInset() const { return separatorInset_; }
    void setSeparatorInset(const EdgeInsets& insets);

    const std::shared_ptr<View>& tableHeaderView() const { return tableHeaderView_; }
    void setTableHeaderView(const std::shared_ptr<View>& view);
    const std::shared_ptr<View>& tableFooterView() const { return tableFooterView_; }
    void setTableFooterView(const std::shared_ptr<View>& view);
    const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(const std::shared_ptr<View>& view);

    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
    bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
    void setAllowsMultipleSelection(bool allows) { allowsMultipleSelection_ = allows; }
    bool allowsSelectionDuringEditing() const { return allowsSelectionDuringEditing_; }
    void setAllowsSelectionDuringEditing(bool allows) { allowsSelectionDuringEditing_ = allows; }

    // Reloading: everything (on the next layout), or some rows or sections now.
    void reloadData();
    void reloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
    void reloadSections(const std::set<int64_t>& sections, TableViewRowAnimation animation);
    // Row updates; the data source must already answer the new counts (otherwise the table reloads everything).
    void insertRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
    void deleteRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
    void moveRowAtIndexPath(const IndexPath& from, const IndexPath& to);
    // Updates between these are applied together at the end; an empty pair asks the heights again.
    void beginUpdates();
    void endUpdates();

    int64_t numberOfSections();
    int64_t numberOfRowsInSection(int64_t section);
    Rect rectForSection(int64_t section);
    Rect rectForRowAtIndexPath(const IndexPath& indexPath);
    Rect rectForHeaderInSection(int64_t section);
    Rect rectForFooterInSection(int64_t section);
    std::optional<IndexPath> indexPathForRowAtPoint(Point point);
    std::vector<IndexPath> indexPathsForRowsInRect(const Rect& rect);

    // Cells on screen (after the pending layout).
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(const IndexPath& indexPath);
    std::optional<IndexPath> indexPathForCell(const TableViewCell& cell) const;
    std::vector<std::shared_ptr<TableViewCell>> visibleCells();
    std::vector<IndexPath> indexPathsForVisibleRows();
    std::shared_ptr<View> headerViewForSection(int64_t section);
    std::shared_ptr<View> footerViewForSection(int64_t section);

    // Selection in code: no delegate calls.
    void selectRowAtIndexPath(const std::optional<IndexPath>& indexPath, bool animated,
                              TableViewScrollPosition scrollPosition);
    void deselectRowAtIndexPath(const IndexPath& indexPath, bool animated);
    std::optional<IndexPath> indexPathForSelectedRow() const;
    std::vector<IndexPath> indexPathsForSelectedRows() const;
    void scrollToRowAtIndexPath(const IndexPath& indexPath, TableViewScrollPosition position, bool animated);

    // Reuse. A registered class makes a cell whenever the pool has none for the identifier.
    void registerCellFactory(CellFactory factory, const std::string& identifier);
    template <class T>
    void registerClass(const std::string& identifier);
    void registerHeaderFooterFactory(ViewFactory factory, const std::string& identifier);
    // A cell from the pool, a new one of the registered class, or null.
    std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);
    // Always a cell: from the pool, of the registered class, or a default cell with the identifier.
    std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier,
                                                                     const IndexPath& indexPath);
    std::shared_ptr<View> dequeueReusableHeaderFooterViewWithIdentifier(const std::string& identifier);
    // Cells waiting in the pool (tests of reuse read it).
    size_t reusableCellCount() const;

    // The empty-list placeholder: while no section has a row and a source is set, a placeholder fills the table's
    // bounds with the source's image and title. It is worked out again with every reload of the data and at
    // reloadEmptyDataSet (a pending reload of the data does it on the next layout).
    void setEmptyDataSetSource(const std::weak_ptr<EmptyDataSetSource>& source);
    void setEmptyDataSetDelegate(const std::weak_ptr<EmptyDataSetDelegate>& delegate);
    void reloadEmptyDataSet();
    // The placeholder while it shows, otherwise null.
    std::shared_ptr<EmptyDataSetView> emptyDataSetView() const;

    // A row's height measured on a template cell of the class registered under the identifier (one per
    // identifier, never shown): the configuration fills it, it takes the table's width and answers the height of
    // its content through sizeThatFits, to which the table adds its separator line where it draws one. The height
    // is kept for the index path until that row or its section reloads, the data
    // reloads, rows come, go or move, or the table's width changes. 0 for an identifier without a class.
    double heightForCellWithIdentifier(const std::string& identifier, const IndexPath& indexPath,
                                       const CellConfiguration& configuration);

    // Editing: delete controls and, where the data source moves rows, reorder controls.
    bool editing() const { return editing_; }
    void setEditing(bool editing) { setEditing(editing, false); }
    virtual void setEditing(bool editing, bool animated);

    void layoutSubviews() override;
    void touchesBegan(const TouchSet& touches, const Event* event) override;
    void touchesMoved(const TouchSet& touches, const Event* event) override;
    void touchesEnded(const TouchSet& touches, const Event* event) override;
    void touchesCancelled(const TouchSet& touches, const Event* event) override;

    // Passkey (see Clock.h): the editing controls in the cells report a person's taps and drags.
    class ControlKey {
        friend class TableViewCellEditControl;
        friend class TableViewCellReorderControl;
        friend class TableViewCellDeleteButton;
        ControlKey() = default;
    };
    void userDeleteControlTapped(ControlKey, TableViewCell& cell);
    void userCommitDelete(ControlKey, TableViewCell& cell);
    void reorderMoved(ControlKey, TableViewCell& cell, Point pointInTable);
    void reorderEnded(ControlKey, TableViewCell& cell, bool cancelled);

protected:
    TableView();
    // create(frame, style).
    void init(const Rect& frame, TableViewStyle style = TableViewStyle::Plain) { initWithFrameStyle(frame, style); }

private:
    struct SectionGeometry {
        double top = 0;
        double headerHeight = 0;
        std::vector<double> rowTops;
        std::vector<double> rowHeights;
        double footerTop = 0;
        double footerHeight = 0;
        double bottom = 0;
        std::optional<std::string> headerTitle;
        std::optional<std::string> footerTitle;
    };
    struct Supplementary {
        std::shared_ptr<View> view;
        bool ownView = false; // made by the table from a title
    };

    void ensureGeometry();
    void computeGeometry();
    double headerHeightFor(int64_t section, const std::optional<std::string>& title);
    double footerHeightFor(int64_t section, const std::optional<std::string>& title);
    std::shared_ptr<View> headerViewFor(int64_t section);
    std::shared_ptr<View> footerViewFor(int64_t section);
    bool validIndexPath(const IndexPath& indexPath) const;
    double contentTop() const;
    void layoutCells();
    void layoutSupplementaryViews(const Rect& visible);
    void enqueue(const std::shared_ptr<TableViewCell>& cell, const IndexPath& indexPath);
    std::shared_ptr<TableViewCell> makeCell(const IndexPath& indexPath);
    void configureCell(TableViewCell& cell, const IndexPath& indexPath);
    void applySelection(const IndexPath& indexPath, bool selected);
    // A person's tap on a row.
    void userSelectRow(const IndexPath& indexPath);
    // Moves index paths in the visible cells and the selection after rows came or went in a section.
    void shiftRows(int64_t section, int64_t fromRow, int64_t delta);
    void dropVisibleRow(const IndexPath& indexPath);
    void geometryChanged();
    void hideEmptyDataSet();

    TableViewStyle style_ = TableViewStyle::Plain;
    std::weak_ptr<TableViewDataSource> dataSource_;
    std::weak_ptr<TableViewDelegate> tableDelegate_;
    double rowHeight_ = kDefaultRowHeight;
    double sectionHeaderHeight_ = kPlainHeaderHeight;
    double sectionFooterHeight_ = kPlainHeaderHeight;
    double estimatedRowHeight_ = 0;
    TableViewCellSeparatorStyle separatorStyle_ = TableViewCellSeparatorStyle::SingleLine;
    std::optional<Color> separatorColor_;
    EdgeInsets separatorInset_{0, 15, 0, 0};
    std::shared_ptr<View> tableHeaderView_;
    std::shared_ptr<View> tableFooterView_;
    std::shared_ptr<View> backgroundView_;
    bool allowsSelection_ = true;
    bool allowsMultipleSelection_ = false;
    bool allowsSelectionDuringEditing_ = false;
    bool editing_ = false;

    bool needsReload_ = true;
    bool geometryValid_ = false;
    int updateDepth_ = 0;
    std::vector<SectionGeometry> sections_;
    double contentHeight_ = 0;
    std::map<IndexPath, std::shared_ptr<TableViewCell>> visibleCells_;
    std::map<int64_t, Supplementary> headers_;
    std::map<int64_t, Supplementary> footers_;
    std::map<std::string, std::vector<std::shared_ptr<TableViewCell>>> reusePool_;
    std::map<std::string, std::vector<std::shared_ptr<View>>> headerFooterPool_;
    std::map<std::string, CellFactory> cellFactories_;
    std::map<std::string, ViewFactory> headerFooterFactories_;
    std::set<IndexPath> selected_;
    std::optional<IndexPath> touchedRow_;
    std::optional<IndexPath> reorderFrom_;
    std::optional<IndexPath> reorderTarget_;
    std::weak_ptr<EmptyDataSetSource> emptyDataSetSource_;
    std::weak_ptr<EmptyDataSetDelegate> emptyDataSetDelegate_;
    std::shared_ptr<EmptyDataSetView> emptyDataSetView_;
    bool scrollEnabledBeforeEmptyDataSet_ = true;
    std::map<std::string, std::shared_ptr<TableViewCell>> templateCells_;
    std::map<IndexPath, double> heightCache_;
    double heightCacheWidth_ = 0;
};

template <class T>
void TableView::registerClass(const std::string& identifier) {
    static_assert(std::is_same_v<decltype(T::create(TableViewCellStyle::Default, identifier)), std::shared_ptr<T>>,
                  "cell classes declare APP_OBJECT, so that create(style, identifier) makes one of them");
    registerCellFactory([identifier] { return T::create(TableViewCellStyle::Default, identifier); }, identifier);
}

} // namespace platform::ui
