#include "search/UQ_SearchBaseViewController.h"

#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "search/UQ_SearchBaseBar.h"
#include "search/UQ_SearchBaseTabelCell.h"
#include "search/UQ_SearchBlankView.h"
#include "search/UQ_SearchClearHistoryCell.h"
#include "search/keyboard/UQ_KeyBoardAccessoryView.h"
#include "search/keyboard/UQ_KeyBoardView.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UITextField+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"

APP_REGISTER_CLASS(UQ_SearchBaseViewController);

using platform::IndexPath;
using platform::Rect;
namespace ui = platform::ui;

namespace {
// The input keyboard's type and first page: numbers with letters, opening on the digits.
constexpr uint64_t kKeyBoardType = 1006;
constexpr uint64_t kKeyBoardFirstPage = 10001;
constexpr double kKeyBoardHeight = 200;
constexpr double kAccessoryHeight = 44;
constexpr double kBarsHeight = 64;

// The screen follows the app's skin: a dark body at night, texts readable on it and on the bar.
constexpr const char* kBodyColor = "HangQingStockList_viewBackground";
constexpr const char* kTextColor = "KeyBoard_FontColor_Search";
constexpr const char* kPlaceholderColor = "Gen_Label_Text_level2";

std::shared_ptr<UQ_SkinCollector> colorKey(const char* key) { return UQ_SkinCollector::colorCollector(key); }
} // namespace

void UQ_SearchBaseViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    keyBoardResultArray.clear();
    setEdgesForExtendedLayout(ui::RectEdgeNone);
    setupViews();
    uq_becomeFirstResponder();
    loadHistory();
}

void UQ_SearchBaseViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    // The field takes the focus only in a window, and the navigation bar puts its title view there when it lays out.
    if (focusedOnce_) return;
    focusedOnce_ = true;
    if (auto navigation = navigationController()) navigation->navigationBar()->layoutIfNeeded();
    uq_becomeFirstResponder();
}

void UQ_SearchBaseViewController::setupViews() {
    UQ_Skin::setUq_backgroundColorCollector(*view(), colorKey(kBodyColor));
    view()->addSubview(blankView());
    UQ_Skin::setUq_backgroundColorCollector(*blankView(), colorKey(kBodyColor));
    UQ_Skin::setUq_textColorCollector(*blankView()->titleLabel, colorKey(kTextColor));
    const auto& field = searchBar()->searchTextField();
    UQ_Skin::setUq_textColorCollector(*field, colorKey(kTextColor));
    UQ_Skin::setUq_placeholderTextColorCollector(*field, colorKey(kPlaceholderColor));
    field->setInputView(getKeyBoardView());
    field->setInputAccessoryView(getKeyBoardAccessoryView());
    navigationItem()->setTitleView(searchBar());
    navigationItem()->setHidesBackButton(true);
    view()->addSubview(tableView());
    setSeparatorLineLeftZero();
    uq_configKeyBoardAccessoryView(*getKeyBoardAccessoryView());
    uq_configSearchNavSearchBar(*searchBar());
}

void UQ_SearchBaseViewController::setSeparatorLineLeftZero() {
    tableView()->setSeparatorInset({});
    tableView()->setLayoutMargins({});
}

// ---- views ----

const std::shared_ptr<ui::TableView>& UQ_SearchBaseViewController::tableView() {
    if (!tableView_) {
        const Rect bounds = view()->bounds();
        tableView_ = ui::TableView::create(Rect{0, 0, bounds.size.width, bounds.size.height - kBarsHeight},
                                           ui::TableViewStyle::Plain);
        auto self = sharedAs<UQ_SearchBaseViewController>();
        tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
        tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
        // Opaque, as the toolkit's plain tables are: the blank view behind it must not show through.
        UQ_Skin::setUq_backgroundColorCollector(*tableView_, colorKey(kBodyColor));
        tableView_->setTableFooterView(ui::View::create());
        tableView_->registerClass<UQ_SearchBaseTabelCell>(UQ_SearchBaseTabelCell::kReuseIdentifier);
        tableView_->registerClass<UQ_SearchClearHistoryCell>(UQ_SearchClearHistoryCell::kReuseIdentifier);
    }
    return tableView_;
}

const std::shared_ptr<UQ_SearchBlankView>& UQ_SearchBaseViewController::blankView() {
    if (!blankView_) {
        blankView_ = UQ_SearchBlankView::create(view()->bounds());
        blankView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
        blankView_->setBlankTitle(kBlankTitle);
    }
    return blankView_;
}

const std::shared_ptr<UQ_SearchBaseBar>& UQ_SearchBaseViewController::searchBar() {
    if (!searchBar_) {
        auto self = sharedAs<UQ_SearchBaseViewController>();
        searchBar_ = UQ_SearchBaseBar::searchBarWithFrame(Rect{10, 0, view()->bounds().size.width - 20, 34}, self,
                                                          &UQ_SearchBaseViewController::cancleAction);
        const auto& field = searchBar_->searchTextField();
        field->setDelegate(std::static_pointer_cast<ui::TextFieldDelegate>(self));
        field->addTarget(self, &UQ_SearchBaseViewController::systenKeyboardTextChangeAction,
                         ui::ControlEventEditingChanged);
        field->addTarget(self, &UQ_SearchBaseViewController::systemKeyBoardReturnAction,
                         ui::ControlEventEditingDidEndOnExit);
    }
    return searchBar_;
}

const std::shared_ptr<UQ_KeyBoardView>& UQ_SearchBaseViewController::getKeyBoardView() {
    if (!keyBoardView_) {
        keyBoardView_ = UQ_KeyBoardView::create(
            Rect{0, 0, view()->bounds().size.width, kKeyBoardHeight}, kKeyBoardType, kKeyBoardFirstPage,
            std::static_pointer_cast<UQ_KeyBoardViewDelegate>(sharedAs<UQ_SearchBaseViewController>()),
            searchBar()->searchTextField());
    }
    return keyBoardView_;
}

const std::shared_ptr<UQ_KeyBoardAccessoryView>& UQ_SearchBaseViewController::getKeyBoardAccessoryView() {
    if (!keyBoardAccessoryView_) {
        keyBoardAccessoryView_ =
            UQ_KeyBoardAccessoryView::create(Rect{0, 0, view()->bounds().size.width, kAccessoryHeight});
        keyBoardAccessoryView_->fieldDelegate = searchBar()->searchTextField();
    }
    return keyBoardAccessoryView_;
}

// ---- the list ----

void UQ_SearchBaseViewController::loadHistory() {
    keyBoardResultArray = uq_loadHistory();
    isNeedClearHistoryShow = !keyBoardResultArray.empty();
    if (isNeedClearHistoryShow)
        _reloadTableView();
    else
        tableView()->reloadData();
}

void UQ_SearchBaseViewController::reloadTableView() {
    isNeedClearHistoryShow = false;
    _reloadTableView();
}

void UQ_SearchBaseViewController::_reloadTableView() {
    if (!keyBoardResultArray.empty()) {
        view()->bringSubviewToFront(tableView().get());
        tableView()->reloadData();
    } else {
        view()->bringSubviewToFront(blankView().get());
    }
}

void UQ_SearchBaseViewController::keyBoardSearhHandleWithText(const std::string& text) {
    keyBoardResultArray.clear();
    if (text.empty()) {
        loadHistory();
        return;
    }
    keyBoardResultArray = uq_localSearchWithText(text);
    if (!keyBoardResultArray.empty())
        reloadTableView();
    else
        uq_handleLocalNotSearchData(text);
    uq_didEndSearchText(text);
}

void UQ_SearchBaseViewController::clearHistoryAction() {
    uq_clearHistory();
    keyBoardResultArray.clear();
    isNeedClearHistoryShow = false;
    tableView()->reloadData();
}

void UQ_SearchBaseViewController::handleCellSelected(const IndexPath& indexPath) {
    uq_cellDidSelectedAtIndexPath(indexPath);
    uq_resignFirstResponder();
}

// ---- focus and controls ----

void UQ_SearchBaseViewController::uq_becomeFirstResponder() { searchBar()->searchTextField()->becomeFirstResponder(); }
void UQ_SearchBaseViewController::uq_resignFirstResponder() { searchBar()->searchTextField()->resignFirstResponder(); }

void UQ_SearchBaseViewController::cancleAction(ui::Button& sender) { uq_navRightCancleButtonClick(sender); }

void UQ_SearchBaseViewController::uq_navRightCancleButtonClick(ui::Button&) {
    uq_resignFirstResponder();
    dismissViewControllerAnimated(false);
}

void UQ_SearchBaseViewController::systenKeyboardTextChangeAction(ui::TextField& sender) {
    keyBoardSearhHandleWithText(sender.text());
}

void UQ_SearchBaseViewController::systemKeyBoardReturnAction(ui::TextField&) { uq_resignFirstResponder(); }

void UQ_SearchBaseViewController::keyBoardView(UQ_KeyBoardView&, const std::string& changeText) {
    keyBoardSearhHandleWithText(changeText);
}

void UQ_SearchBaseViewController::keyBoardViewShouldConfirm(UQ_KeyBoardView&) { uq_resignFirstResponder(); }

// ---- table ----

int64_t UQ_SearchBaseViewController::tableViewNumberOfRowsInSection(ui::TableView&, int64_t) {
    return int64_t(keyBoardResultArray.size()) + (isNeedClearHistoryShow ? 1 : 0);
}

std::shared_ptr<ui::TableViewCell> UQ_SearchBaseViewController::uq_tableView(ui::TableView& tableView,
                                                                             const IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<UQ_SearchBaseTabelCell>(
        tableView.dequeueReusableCellWithIdentifier(UQ_SearchBaseTabelCell::kReuseIdentifier));
    cell->delegate = std::static_pointer_cast<UQ_SearchBaseTabelCellDelegate>(sharedAs<UQ_SearchBaseViewController>());
    cell->indexPath = indexPath;
    return cell;
}

std::shared_ptr<ui::TableViewCell>
UQ_SearchBaseViewController::tableViewCellForRowAtIndexPath(ui::TableView& tableView, const IndexPath& indexPath) {
    if (indexPath.row < int64_t(keyBoardResultArray.size())) {
        auto cell = uq_tableView(tableView, indexPath);
        if (auto row = std::dynamic_pointer_cast<UQ_SearchBaseTabelCell>(cell)) {
            row->indexPath = indexPath;
            row->delegate =
                std::static_pointer_cast<UQ_SearchBaseTabelCellDelegate>(sharedAs<UQ_SearchBaseViewController>());
        }
        return cell;
    }
    auto cell = tableView.dequeueReusableCellWithIdentifier(UQ_SearchClearHistoryCell::kReuseIdentifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    return cell;
}

std::optional<double> UQ_SearchBaseViewController::tableViewHeightForRowAtIndexPath(ui::TableView&, const IndexPath&) {
    return kRowHeight;
}

void UQ_SearchBaseViewController::tableViewWillDisplayCell(ui::TableView&, ui::TableViewCell& cell, const IndexPath&) {
    cell.setSeparatorInset({});
    cell.setLayoutMargins({});
    UQ_Skin::setUq_backgroundColorCollector(cell, colorKey(kBodyColor));
    if (auto row = dynamic_cast<UQ_SearchBaseTabelCell*>(&cell))
        for (const auto& label : {row->nameLabel, row->codeLabel})
            if (label) UQ_Skin::setUq_textColorCollector(*label, colorKey(kTextColor));
}

void UQ_SearchBaseViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& tableView,
                                                                   const IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row < int64_t(keyBoardResultArray.size()))
        handleCellSelected(indexPath);
    else if (indexPath.row == int64_t(keyBoardResultArray.size()))
        clearHistoryAction();
}

void UQ_SearchBaseViewController::searchBaseTableCell(UQ_SearchBaseTabelCell& cell, bool editButtonClicked) {
    uq_cell(cell, editButtonClicked);
}
