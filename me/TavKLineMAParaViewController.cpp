/*
 * Edits a list of line models through table rows and writes it back on request. Loading fetches
 * the list; each row shown gets its model's values and a block that writes edits straight into
 * that model, so the models, not the cells, hold the current state when a row scrolls away. The
 * done button ends editing, corrects the models in place, stores the whole list and leaves, in
 * that order.
 */
#include "me/TavKLineMAParaViewController.h"

#include "me/TavKLineMAParaCell.h"
#include "me/ma_settings/NUV_MALineSetModel.h"
#include "me/ma_settings/NUV_SystemSetManager.h"
#include "platform/core/Text.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "skin/NUV_Skin.h"

APP_REGISTER_CLASS(TavKLineMAParaViewController);

namespace ui = platform::ui;

void TavKLineMAParaViewController::viewDidLoad() {
    TavBaseViewController::viewDidLoad();
    setTitle("均线设置");
    std::weak_ptr<TavKLineMAParaViewController> weak = sharedAs<TavKLineMAParaViewController>();
    // The controller owns its navigation item and through it this button; a strong reference in
    // the handler would close a cycle and keep the screen alive.
    navigationItem()->setRightBarButtonItem(
        ui::BarButtonItem::createWithTitle(std::string("完成"), ui::BarButtonItemStyle::Done, [weak](auto&) {
            if (auto self = weak.lock()) self->onDoneButtonClick();
        }));

    table_ = ui::TableView::create(view()->bounds(), ui::TableViewStyle::Plain);
    table_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    table_->setBackgroundColor(platform::Color::clearColor());
    table_->setRowHeight(TavKLineMAParaCell::kRowHeight);
    table_->setDataSource(sharedAs<ui::TableViewDataSource>());
    table_->setDelegate(sharedAs<ui::TableViewDelegate>());
    table_->registerClass<TavKLineMAParaCell>(kCellIdentifier);
    table_->setAllowsSelection(false);
    table_->setSeparatorColor(NUV_Skin::color("General_Seperator"));
    // No rows drawn below the five lines.
    table_->setTableFooterView(ui::View::create(platform::Rect{}));
    view()->addSubview(table_);
    tableView = table_;

    maLineSetModelArray_ = NUV_SystemSetManager::getMALineSetArray();
}

int64_t TavKLineMAParaViewController::tableViewNumberOfRowsInSection(ui::TableView&, int64_t) {
    return int64_t(maLineSetModelArray_.size());
}

std::shared_ptr<ui::TableViewCell>
TavKLineMAParaViewController::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                             const platform::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<TavKLineMAParaCell>(
        table.dequeueReusableCellWithIdentifier(kCellIdentifier, indexPath));
    const auto row = size_t(indexPath.row);
    // An index past the list gets its cell back without a model, and a cell of another class has
    // already become null in the cast.
    if (!cell || row >= maLineSetModelArray_.size()) return cell;
    const auto model = maLineSetModelArray_[row];
    if (auto field = cell->MAMarkTextField.lock()) field->setText(model->MALineNum);
    if (auto toggle = cell->MASwitch.lock()) toggle->setOn(model->isOpen);
    // The row reports to the line it shows now, also after reuse.
    std::weak_ptr<NUV_MALineSetModel> weakModel = model;
    // Replaces the block left from the row this cell showed before. As the line is held weakly, a
    // cell that outlives the list writes nowhere.
    cell->setBlock = [weakModel](const std::string& period, bool isOpen) {
        if (auto line = weakModel.lock()) {
            line->MALineNum = period;
            line->isOpen = isOpen;
        }
    };
    return cell;
}

void TavKLineMAParaViewController::saveMALineNum() {
    for (const auto& line : maLineSetModelArray_) {
        if (line->MALineNum.empty()) line->isOpen = false;
        const int64_t period = platform::text::integerValue(line->MALineNum);
        // "5" and "120" pass; "121" and "0" lose their text and switch their line off. The models
        // change in place, so the stored list and the one behind the rows agree.
        if (period > kMaxPeriod || period <= 0) {
            line->MALineNum.clear();
            // A line stored without a period would be drawn as a line of period 0.
            line->isOpen = false;
        }
    }
    NUV_SystemSetManager::setMALineSetArray(maLineSetModelArray_, NUV_SystemSetManager::FlagForm::Booleans);
}

void TavKLineMAParaViewController::onDoneButtonClick() {
    // Comes before the periods are tested, so that a text change caused by ending the edit still
    // reaches its model in time.
    view()->endEditing(true);
    saveMALineNum();
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}
