#pragma once

#include "watchlist/NUV_BaseZiXuanEditorViewController.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::ui {
class BarButtonItem;
}

// The editor the watch-list screen opens ("自选编辑"): check boxes instead of swipe deletion, a bottom bar with
// select all and a delete button counting the chosen rows, and an add item. Choices follow their stocks when rows
// move. Main thread only.
class NUV_ZiXuanEditorViewController : public NUV_BaseZiXuanEditorViewController {
    APP_OBJECT(NUV_ZiXuanEditorViewController, NUV_BaseZiXuanEditorViewController)

public:
    static constexpr int64_t kChooseTag = 200004;
    static constexpr int64_t kSelectAllTag = 300001;
    static constexpr int64_t kDeleteTag = 101;

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void createView(const platform::Rect& frame) override;

    // Check box (tag 200004), select all (300001) and delete (101).
    void deleteZiXunStock(platform::ui::Button& sender);
    // The add item: asks the main controller for the stock search.
    void navRightItemClick(platform::ui::Button& sender) override;
    void moveRowResetDeleteIndexPathArrayAtIndexPath(const platform::IndexPath& from,
                                                     const platform::IndexPath& to) override;
    void initCell(ZiXuanEditorCell& cell, const platform::IndexPath& indexPath) override;
    void resetCell(ZiXuanEditorCell& cell, const platform::IndexPath& indexPath) override;
    platform::ui::TableViewCellEditingStyle
    tableViewEditingStyleForRowAtIndexPath(platform::ui::TableView& tableView,
                                           const platform::IndexPath& indexPath) override;
    bool tableViewShouldIndentWhileEditingRowAtIndexPath(platform::ui::TableView& tableView,
                                                         const platform::IndexPath& indexPath) override;

    // The rows chosen for deletion, in the order chosen.
    const std::vector<platform::IndexPath>& delIndexPathArray() const { return delIndexPathArray_; }
    std::shared_ptr<platform::ui::Button> deleteBtn;
    std::shared_ptr<platform::ui::Button> selectAllBtn;

protected:
    NUV_ZiXuanEditorViewController() = default;

    platform::Rect tableFrame(const platform::Rect& frame) const override;
    // New rows keep the choices on their stocks; a chosen stock no longer listed is no longer chosen.
    void replaceRows(std::vector<Row> rows) override;
    double nameLeft() const override;
    double contentLeft() const override;

private:
    // The select-all state and the delete title after a choice changed.
    void updateBottomBar();
    double chooseOffset() const;

    std::vector<platform::IndexPath> delIndexPathArray_;
    std::shared_ptr<platform::ui::View> bottomBar_;
    // The navigation screen's right items, given back when the editor has gone.
    std::vector<std::shared_ptr<platform::ui::BarButtonItem>> savedRightItems_;
};
