/*
 * Presents the news tab's channel list for editing. The screen serves its own table as data source
 * and delegate, answering for rows, cells and heights, and the channel array passes out to the
 * table and back through the two array methods, so that a new order reaches the screen. The news
 * tab sets the completion first, then pushes the screen, and rebuilds its columns only when it is
 * called back with true.
 */
#pragma once

#include "news/NewsBarColour.h"
#include "news/tab/UQ_NewsEditorCellTableViewDataSource.h"
#include "news/tab/UQ_NewsEditorCellTableViewDelegate.h"
#include "shell/NUV_BaseViewController.h"

#include <functional>
#include <memory>
#include <vector>

class UQ_NewsEditorModel;
class UQ_NewsEditorTableView;

// The channel editor: every stored channel a row, reordered by a long-press drag and switched on or off. Done
// stores the whole list and calls back YES; the back item leaves the stored list as it was.
class NUV_NewsEditViewController : public NUV_BaseViewController,
                                   public UQ_NewsEditorCellTableViewDataSource,
                                   public UQ_NewsEditorCellTableViewDelegate {
    APP_OBJECT(NUV_NewsEditViewController, NUV_BaseViewController)
public:
    std::vector<std::shared_ptr<UQ_NewsEditorModel>> listArr;
    const std::shared_ptr<UQ_NewsEditorTableView>& tableview();
    // Empty until a completion is set. Calling an empty std::function throws, so it has to be
    // tested before the call.
    const std::function<void(bool)>& completionBlcok() const { return completionBlcok_; }
    void setCompletionBlcok(std::function<void(bool)> completion) { completionBlcok_ = std::move(completion); }
    // Null until the button has been made, since the member starts as an empty pointer.
    const std::shared_ptr<platform::ui::Button>& finishButton() const { return finishButton_; }

    void finishButtonAction();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::ui::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(platform::ui::TableView& tableView,
                                                           const platform::IndexPath& indexPath) override;
    platform::Value originalArrayDataForTableView(UQ_NewsEditorTableView& tableView) override;
    void tableViewNewArrayDataForDataSource(UQ_NewsEditorTableView& tableView, const platform::Value& array) override;

protected:
    NUV_NewsEditViewController() = default;

private:
    void setNavigationBar();
    std::shared_ptr<UQ_NewsEditorTableView> tableview_;
    std::shared_ptr<platform::ui::Button> finishButton_;
    std::function<void(bool)> completionBlcok_;
    NewsBarColour barColour_;
};
