#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/ViewController.h"
#include "search/UQ_SearchBaseTabelCellDelegate.h"
#include "search/keyboard/UQ_KeyBoardViewDelegate.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class Button;
class TableView;
class TextField;
} // namespace platform::ui
class UQ_KeyBoardAccessoryView;
class UQ_SearchBaseBar;
class UQ_SearchBaseTabelCellAssignable;
class UQ_SearchBlankView;

// A base for stock-search screens fed by the input keyboard: the search bar in the navigation bar, the keyboard
// with its accessory bar on the search field, one table listing the history (with a clear-history row after it)
// or the results of the text, and a blank view for an empty result. What touches data or leads elsewhere is a
// hook (the uq_ methods); here the history is empty and the search finds nothing. Main thread only.
class UQ_SearchBaseViewController : public platform::ui::ViewController,
                                    public platform::ui::TextFieldDelegate,
                                    public platform::ui::TableViewDelegate,
                                    public platform::ui::TableViewDataSource,
                                    public UQ_SearchBaseTabelCellDelegate,
                                    public UQ_KeyBoardViewDelegate {
    APP_OBJECT(UQ_SearchBaseViewController, platform::ui::ViewController)

public:
    using Rows = std::vector<std::shared_ptr<UQ_SearchBaseTabelCellAssignable>>;
    static constexpr double kRowHeight = 45;
    static constexpr const char* kBlankTitle = "您输入的股票不存在";

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    // Hooks -----------------------------------------------------------------------------------------------------------
    virtual Rows uq_loadHistory() { return {}; }
    virtual Rows uq_localSearchWithText(const std::string& /*text*/) { return {}; }
    virtual void uq_handleLocalNotSearchData(const std::string& /*text*/) {}
    virtual void uq_didEndSearchText(const std::string& /*text*/) {}
    virtual void uq_clearHistory() {}
    virtual void uq_cellDidSelectedAtIndexPath(const platform::IndexPath& /*indexPath*/) {}
    virtual void uq_cell(UQ_SearchBaseTabelCell& /*cell*/, bool /*exitButtonClicked*/) {}
    // A result row of the reuse identifier with this screen as its delegate; filled by subclasses.
    virtual std::shared_ptr<platform::ui::TableViewCell> uq_tableView(platform::ui::TableView& tableView,
                                                                      const platform::IndexPath& indexPath);
    virtual void uq_configSearchNavSearchBar(UQ_SearchBaseBar& /*bar*/) {}
    virtual void uq_configKeyBoardAccessoryView(UQ_KeyBoardAccessoryView& /*accessoryView*/) {}

    // The list -------------------------------------------------------------------------------------------------------
    // The history becomes the list, with the clear-history row when it has rows.
    void loadHistory();
    // The results: no clear-history row.
    void reloadTableView();
    // The table in front when there are rows, else the blank view.
    void _reloadTableView();
    void keyBoardSearhHandleWithText(const std::string& text);
    void clearHistoryAction();
    void handleCellSelected(const platform::IndexPath& indexPath);

    // Focus and controls ---------------------------------------------------------------------------------------------
    void uq_becomeFirstResponder();
    void uq_resignFirstResponder();
    void cancleAction(platform::ui::Button& sender);
    // Takes the focus and dismisses the screen without animation.
    virtual void uq_navRightCancleButtonClick(platform::ui::Button& sender);
    void systenKeyboardTextChangeAction(platform::ui::TextField& sender);
    void systemKeyBoardReturnAction(platform::ui::TextField& sender);

    // Roles
    // ------------------------------------------------------------------------------------------------------------
    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::ui::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(platform::ui::TableView& tableView,
                                                           const platform::IndexPath& indexPath) override;
    void tableViewWillDisplayCell(platform::ui::TableView& tableView, platform::ui::TableViewCell& cell,
                                  const platform::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& tableView,
                                          const platform::IndexPath& indexPath) override;
    void searchBaseTableCell(UQ_SearchBaseTabelCell& cell, bool editButtonClicked) override;
    void keyBoardView(UQ_KeyBoardView& keyBoardView, const std::string& changeText) override;
    void keyBoardViewShouldConfirm(UQ_KeyBoardView& keyBoardView) override;

    // Views, made on first access ------------------------------------------------------------------------------------
    const std::shared_ptr<platform::ui::TableView>& tableView();
    const std::shared_ptr<UQ_SearchBlankView>& blankView();
    const std::shared_ptr<UQ_SearchBaseBar>& searchBar();
    const std::shared_ptr<UQ_KeyBoardView>& getKeyBoardView();
    const std::shared_ptr<UQ_KeyBoardAccessoryView>& getKeyBoardAccessoryView();

    Rows keyBoardResultArray;
    bool isNeedClearHistoryShow = false;

protected:
    UQ_SearchBaseViewController() = default;

private:
    void setupViews();
    void setSeparatorLineLeftZero();

    std::shared_ptr<platform::ui::TableView> tableView_;
    std::shared_ptr<UQ_SearchBlankView> blankView_;
    std::shared_ptr<UQ_SearchBaseBar> searchBar_;
    std::shared_ptr<UQ_KeyBoardView> keyBoardView_;
    std::shared_ptr<UQ_KeyBoardAccessoryView> keyBoardAccessoryView_;
    bool focusedOnce_ = false;
};
