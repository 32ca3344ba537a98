#pragma once

#include "f10/lists/F10ListRows.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class TableView;
}

// The base of the native F10 lists: a table that never scrolls, filling the view, whose data source and delegate
// the list is. A list says what it shows through its sections (titles and rows, worked out by F10ListRows); the
// base makes the headers and rows from them. A caller sets the replies, asks getTableViewHeight and gives the list
// that height in its own scrolling page.
class NUV_BaseF10ListView : public platform::ui::View,
                            public platform::ui::TableViewDataSource,
                            public platform::ui::TableViewDelegate {
    APP_OBJECT(NUV_BaseF10ListView, platform::ui::View)
public:
    // Read when the rows are made, so they take effect at the next reload.
    bool bBottomLine = false;
    bool bTitleMiddLine = true;

    const std::shared_ptr<platform::ui::TableView>& tableview() const { return tableview_; }
    std::vector<std::string> leftTitleArr() const;
    // The content height; the table takes it as its height.
    double getTableViewHeight();
    void setBackgroundColor(const std::optional<platform::Color>& color) override;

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

protected:
    NUV_BaseF10ListView() = default;
    void initWithFrame(const platform::Rect& frame) override;
    // What the list shows now; none in the base.
    virtual std::vector<F10ListSection> sections() const { return {}; }
    // The content height by the list's own formula; 0 in the base.
    virtual double contentHeight() { return 0; }
    // The sections as they stand, worked out again after each reply is set.
    void reloadSections();

    std::shared_ptr<platform::ui::TableView> tableview_;
    std::vector<F10ListSection> sections_;
};
