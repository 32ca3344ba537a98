#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"
#include "stock_detail/NUV_StockInfoToolBarDelegate.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {
class TableView;
}
class NUV_Toolbar;
class NUV_ToolBarItem;

// The bottom toolbar of the stock detail screen: up to maxToolBarItemCount buttons, the last slot becoming a "more"
// button whose list rises above the bar at the right edge; for a margin stock the screen also raises a margin buy
// or sell list from the items after the bar's (see cellNumber). Every tap on a button or a row goes to the delegate
// with the tapped item. The bar is rebuilt from the items at every layout pass. Main thread only.
class NUV_StockInfoToolBar : public platform::ui::View,
                             public platform::ui::TableViewDataSource,
                             public platform::ui::TableViewDelegate {
    APP_OBJECT(NUV_StockInfoToolBar, platform::ui::View)

public:
    // What the popup list shows (the list's tag).
    static constexpr int64_t kMoreList = 1;
    static constexpr int64_t kMeltBuyList = 2;
    static constexpr int64_t kMeltSellList = 3;
    static constexpr double kRowHeight = 50;

    void initWithFrame(const platform::Rect& frame) override;

    const std::vector<std::shared_ptr<platform::ui::View>>& itemsData() const { return itemsData_; }
    // Stores the items and recomputes the list's row count; the bar follows at the next layout pass.
    void setItemsData(const std::vector<std::shared_ptr<platform::ui::View>>& items);

    // One title (a localised text, "0" for the empty slot) or image name per tag; "" for a tag outside the tables.
    static std::vector<std::string> getStockInfoToolBarTitleArray(const std::vector<int64_t>& tags);
    static std::vector<std::string> getStockInfoToolBarImgNameArray(const std::vector<int64_t>& tags);

    // Raises or lowers the margin list after the screen set the flags, the list's tag and cellNumber.
    void hideMeltBuyAndSellMenu();
    // Lowers the open list behind the bar, only while armed by an earlier touch above the bar.
    void hideMoreMenu();
    void setItemVisibleWithIndex(int64_t index, bool visible);
    platform::Size sizeWithText(const std::string& text, const platform::Font& font) const;
    std::shared_ptr<NUV_ToolBarItem> defaultMoreItem() const;

    void itemClick(NUV_ToolBarItem& item);
    void moreItemClick();

    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView& tableView, int64_t section) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(platform::ui::TableView& tableView,
                                                           const platform::IndexPath& path) override;
    std::shared_ptr<platform::ui::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& path) override;
    void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& path) override;

    std::shared_ptr<platform::ui::View> hitTest(platform::Point point, const platform::ui::Event* event) override;
    void layoutSubviews() override;

    const std::shared_ptr<NUV_Toolbar>& toolbar() const { return toolbar_; }
    const std::shared_ptr<platform::ui::View>& popupView() const { return popupView_; }
    int64_t tableViewItemCount() const { return tableViewItemCount_; }
    bool bShowingMoreMenu() const { return bShowingMoreMenu_; }

    std::shared_ptr<platform::ui::TableView> moreTableView;
    bool bShowingMeltBuy = false;
    bool bShowingMeltSell = false;
    bool bTypeRZRQ = false;
    bool bHiddenBounce = false;
    std::weak_ptr<NUV_StockInfoToolBarDelegate> delegate;
    std::optional<platform::Color> backColor;
    std::optional<platform::Color> titleColor;
    std::optional<platform::Font> titlefont;
    std::shared_ptr<NUV_ToolBarItem> moreItem;
    std::optional<platform::Color> moreMenuBorderColor;
    int64_t cellNumber = 0;
    int64_t maxToolBarItemCount = 0;

private:
    void setTableViewItemCount();
    // The item a list row shows, null past the items.
    std::shared_ptr<platform::ui::View> itemForRow(int64_t row) const;
    void slidePopupTo(const platform::Rect& frame, bool hideAfter);

    std::shared_ptr<NUV_Toolbar> toolbar_;
    std::shared_ptr<platform::ui::View> popupView_;
    int64_t tableViewItemCount_ = 0;
    bool bShowingMoreMenu_ = false;
    std::vector<std::shared_ptr<platform::ui::View>> itemsData_;
};
