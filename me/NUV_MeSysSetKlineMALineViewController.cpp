#include "me/NUV_MeSysSetKlineMALineViewController.h"

#include "foundation/NUV_LocalizedText.h"
#include "me/MALineSetEditing.h"
#include "me/NUV_MAlineSetTableCell.h"
#include "me/ma_settings/NUV_MALineSetModel.h"
#include "me/ma_settings/NUV_SystemSetManager.h"
#include "platform/core/MainThread.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "shell/NavigationBarIcons.h"
#include "skin/NUV_Skin.h"
#include "skin/UIButton+UQ_Skin.h"
#include "widgets/DesignScale.h"
#include "widgets/HOLV_AlertView+Shortcut.h"
#include "widgets/UIFont+NUV_FontHandle.h"

namespace ui = platform::ui;
using platform::Rect;

APP_REGISTER_CLASS(NUV_MeSysSetKlineMALineViewController);

namespace {
constexpr const char* kTitleKey = "HQ_SettingKline_Title";
constexpr const char* kFinishTitle = "完成";
} // namespace

double NUV_MeSysSetKlineMALineViewController::tableHeight(double width, double height) {
    if (ui::Screen::hasNotch(platform::Size{width, height})) return height - 44 - 44;
    return height - 20 - 44;
}

void NUV_MeSysSetKlineMALineViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    maLineSetModelArray_ = NUV_SystemSetManager::getMALineSetArray();

    const Rect screen = ui::Screen::main().bounds();
    const double W = screen.size.width, H = screen.size.height;
    tableView_ = ui::TableView::create(Rect{0, 10, W, tableHeight(W, H)}, ui::TableViewStyle::Plain);
    tableView_->setDataSource(sharedAs<ui::TableViewDataSource>());
    tableView_->setDelegate(sharedAs<ui::TableViewDelegate>());
    tableView_->setSectionFooterHeight(0);
    const auto back = NUV_Skin::color("Me_Color_SysSet_SwiteSite_TableBack");
    tableView_->setBackgroundColor(back);
    tableView_->setShowsVerticalScrollIndicator(false);
    tableView_->setRowHeight(kRowHeight);
    tableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    buildNavigationBar();
    view()->setBackgroundColor(back);
    view()->addSubview(tableView_);
}

void NUV_MeSysSetKlineMALineViewController::buildNavigationBar() {
    auto backButton = ui::Button::buttonWithType(ui::ButtonType::Custom);
    backButton->setFrame(Rect{0, 0, 22, 22});
    UQ_Skin::uq_setImageCollector(*backButton, navigation_bar_icons::collector(*this, NavigationBarIcon::Back),
                                  ui::ControlStateNormal);
    backButton->addTarget(sharedAs<NUV_MeSysSetKlineMALineViewController>(),
                          &NUV_MeSysSetKlineMALineViewController::navigationBarBackButtonClick,
                          ui::ControlEventTouchUpInside);
    navigationItem()->setLeftBarButtonItem(ui::BarButtonItem::createWithCustomView(backButton));

    auto title = ui::Label::create(Rect{0, 0, 100, 40});
    title->setText(NUV_LocalizedText(kTitleKey));
    title->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Medium", design_scale::scaled(16)));
    // The screen is opened on the quotes' bar and on the plain one: title and button in the colours of the bar it
    // stands on, as its back icon is.
    const char* barText = navigation_bar_icons::titleColorKey(*this);
    if (auto color = NUV_Skin::color(barText)) title->setTextColor(*color);
    title->setTextAlignment(platform::TextAlignment::Center);
    navigationItem()->setTitleView(title);

    auto finish = ui::Button::buttonWithType(ui::ButtonType::Custom);
    finish->setFrame(Rect{0, 0, 35, 44});
    finish->setTitle(std::string(kFinishTitle), ui::ControlStateNormal);
    if (auto color = NUV_Skin::color(barText)) finish->setTitleColor(*color, ui::ControlStateNormal);
    finish->titleLabel()->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", design_scale::scaled(13)));
    finish->addTarget(sharedAs<NUV_MeSysSetKlineMALineViewController>(),
                      &NUV_MeSysSetKlineMALineViewController::finishBtnAction, ui::ControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(finish));
}

int64_t NUV_MeSysSetKlineMALineViewController::tableViewNumberOfRowsInSection(ui::TableView&, int64_t) {
    return int64_t(maLineSetModelArray_.size());
}

std::shared_ptr<ui::TableViewCell>
NUV_MeSysSetKlineMALineViewController::tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                      const platform::IndexPath& indexPath) {
    auto cell =
        std::dynamic_pointer_cast<NUV_MAlineSetTableCell>(tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) {
        cell = NUV_MAlineSetTableCell::create(ui::TableViewCellStyle::Default, std::string(kCellIdentifier),
                                              sharedAs<platform::Object>());
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        cell->setFklineCellHeight(kRowHeight);
        cell->MAlineDelegate = sharedAs<NUV_MAlineSetTableCellDelegate>();
    }
    const auto row = size_t(indexPath.row);
    if (row >= maLineSetModelArray_.size()) return cell;
    cell->fillWith(*maLineSetModelArray_[row], indexPath.row);
    return cell;
}

std::optional<double> NUV_MeSysSetKlineMALineViewController::tableViewHeightForFooterInSection(ui::TableView&,
                                                                                               int64_t) {
    return 0;
}

void NUV_MeSysSetKlineMALineViewController::klineSwitchChange(ui::Switch& sender) {
    const auto row = size_t(sender.tag());
    if (row >= maLineSetModelArray_.size()) return;
    maLineSetModelArray_[row]->isOpen = sender.on();
    tableView_->reloadData();
}

void NUV_MeSysSetKlineMALineViewController::changeKeyBoardViewWith(const std::optional<std::string>& key, bool add,
                                                                   ui::TextField& field) {
    APP_ASSERT_MAIN_THREAD();
    const auto row = size_t(field.tag());
    if (row >= maLineSetModelArray_.size()) return;
    if (auto result = MALineSetEditing::applyKey(field.text(), key, add)) apply(*result, field, row);
}

void NUV_MeSysSetKlineMALineViewController::apply(const MALineSetEditing::KeyResult& result, ui::TextField& field,
                                                  size_t row) {
    if (result.outOfRange)
        HOLV_AlertViewShortcut::showAlertView(
            std::string(MALineSetEditing::kAlertTitle), std::string(MALineSetEditing::kAlertMessage),
            std::string(MALineSetEditing::kAlertButton), std::nullopt, 0, sharedAs<NUV_AlertViewDelegate>());
    field.setText(result.fieldText);
    maLineSetModelArray_[row]->MALineNum = result.period;
}

void NUV_MeSysSetKlineMALineViewController::changeKeyBoardViewWith(const std::optional<std::string>& key, bool add,
                                                                   const std::shared_ptr<ui::View>& supView) {
    if (auto field = std::dynamic_pointer_cast<ui::TextField>(supView)) changeKeyBoardViewWith(key, add, *field);
}

bool NUV_MeSysSetKlineMALineViewController::textFieldShouldChangeCharactersInRange(ui::TextField& textField,
                                                                                   platform::text::Range,
                                                                                   const std::string& replacement) {
    for (const auto& key : MALineSetEditing::keysForTyping(replacement))
        changeKeyBoardViewWith(key.text, key.add, textField);
    return false;
}

bool NUV_MeSysSetKlineMALineViewController::textFieldShouldClear(ui::TextField& textField) {
    APP_ASSERT_MAIN_THREAD();
    const auto row = size_t(textField.tag());
    if (row >= maLineSetModelArray_.size()) return true;
    if (auto result = MALineSetEditing::clearField(textField.text())) apply(*result, textField, row);
    return true;
}

void NUV_MeSysSetKlineMALineViewController::finishBtnAction() {
    NUV_SystemSetManager::setMALineSetArray(maLineSetModelArray_);
    if (auto nav = navigationController()) nav->popViewControllerAnimated(false);
}

void NUV_MeSysSetKlineMALineViewController::navigationBarBackButtonClick() {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(false);
}
