#include "me/UQ_MeSysSettingKLineHorViewController.h"

#include "me/MALineSetEditing.h"
#include "me/NUV_MAHorlineSetTableCell.h"
#include "me/ma_settings/NUV_MALineSetModel.h"
#include "me/ma_settings/NUV_SystemSetManager.h"
#include "platform/core/MainThread.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/HOLV_AlertView+Shortcut.h"
#include "widgets/UIFont+NUV_FontHandle.h"

namespace ui = platform::ui;
using platform::Rect;

APP_REGISTER_CLASS(UQ_MeSysSettingKLineHorViewController);

namespace {
constexpr const char* kTitle = "均线设置";
constexpr const char* kFinishTitle = "完成";
// The bar's items sit 2 below its middle; on a notched screen they keep clear of the notch and the rounded corners.
constexpr double kItemDrop = 2;
constexpr double kBackSize = 16;
constexpr double kBackLeft = 10;
constexpr double kNotchBackLeft = 49;
constexpr double kFinishWidth = 44;
constexpr double kFinishHeight = 22;
constexpr double kFinishRight = 10;
constexpr double kNotchFinishRight = 49; // as far in as the back button: the turned notch can lie on either side
constexpr double kTitleWidth = 100;
constexpr double kTitleHeight = 30;
constexpr double kNotchSideBand = 44;
} // namespace

void UQ_MeSysSettingKLineHorViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    const Rect bounds = view()->bounds();
    bacgroundkView_ = ui::View::create(bounds);
    bacgroundkView_->setBackgroundColor(NUV_Skin::color("Me_Color_SysSet_SwiteSite_backView_color"));
    bacgroundkView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    view()->addSubview(bacgroundkView_);

    maLineSetModelArray_ = NUV_SystemSetManager::getMALineSetArray();

    const Rect screen = ui::Screen::main().bounds();
    const double W = screen.size.width, H = screen.size.height;
    // On a turned notch screen the rows' switches end clear of the band on the right; the fields already keep clear
    // of the left one.
    const double right = ui::Screen::hasNotch(screen.size) ? kNotchSideBand : 0;
    tableView_ = ui::TableView::create(Rect{0, kTableTop, W - right, H - kTableTop}, ui::TableViewStyle::Plain);
    tableView_->setDataSource(sharedAs<ui::TableViewDataSource>());
    tableView_->setDelegate(sharedAs<ui::TableViewDelegate>());
    tableView_->setSectionFooterHeight(0);
    tableView_->setBackgroundColor(NUV_Skin::color("Me_Color_SysSet_SwiteSite_TableBack"));
    tableView_->setShowsVerticalScrollIndicator(false);
    tableView_->setRowHeight(kRowHeight);
    tableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    buildBar(W);
    if (right > 0) {
        // The band beside the rows in the rows' own colour, so the list reads as running to the edge.
        auto band = ui::View::create(Rect{W - right, kTableTop, right, H - kTableTop});
        band->setBackgroundColor(tableView_->backgroundColor());
        bacgroundkView_->addSubview(band);
    }
    bacgroundkView_->addSubview(tableView_);
}

void UQ_MeSysSettingKLineHorViewController::buildBar(double width) {
    const bool notch = ui::Screen::hasNotch(ui::Screen::main().bounds().size);
    const double middle = kBarHeight / 2 + kItemDrop;
    bar_ = ui::View::create(Rect{0, 0, width, kBarHeight});
    bar_->setBackgroundColor(NUV_Skin::color("Hangqing_SettingMA_NavigationColor"));
    bacgroundkView_->addSubview(bar_);

    titleLabel_ =
        ui::Label::create(Rect{(width - kTitleWidth) / 2, middle - kTitleHeight / 2, kTitleWidth, kTitleHeight});
    titleLabel_->setText(std::string(kTitle));
    titleLabel_->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Medium", 16));
    // The bar is the quotes' colour: its title, back and done take the quotes bar's light foreground.
    const auto barText = NUV_Skin::color("NavigationBar_FontColor_Title");
    if (barText) titleLabel_->setTextColor(*barText);
    titleLabel_->setTextAlignment(platform::TextAlignment::Center);
    bar_->addSubview(titleLabel_);

    backButton_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    backButton_->setFrame(Rect{notch ? kNotchBackLeft : kBackLeft, middle - kBackSize / 2, kBackSize, kBackSize});
    backButton_->setImage(
        UQ_SkinCollector::skinCollectorWithCollectorKey("NavigationBar_Image_HQBack", UQ_SkinResolverTypeImage)
            ->uq_image(),
        ui::ControlStateNormal);
    backButton_->addTarget(sharedAs<UQ_MeSysSettingKLineHorViewController>(),
                           &UQ_MeSysSettingKLineHorViewController::navigationBarBackButtonClick,
                           ui::ControlEventTouchUpInside);
    bar_->addSubview(backButton_);

    finishButton_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    finishButton_->setFrame(Rect{width - (notch ? kNotchFinishRight : kFinishRight) - kFinishWidth,
                                 middle - kFinishHeight / 2, kFinishWidth, kFinishHeight});
    finishButton_->setTitle(std::string(kFinishTitle), ui::ControlStateNormal);
    if (barText) finishButton_->setTitleColor(*barText, ui::ControlStateNormal);
    finishButton_->titleLabel()->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 13));
    finishButton_->addTarget(sharedAs<UQ_MeSysSettingKLineHorViewController>(),
                             &UQ_MeSysSettingKLineHorViewController::finishBtnAction, ui::ControlEventTouchUpInside);
    bar_->addSubview(finishButton_);
}

int64_t UQ_MeSysSettingKLineHorViewController::tableViewNumberOfRowsInSection(ui::TableView&, int64_t) {
    return int64_t(maLineSetModelArray_.size());
}

std::shared_ptr<ui::TableViewCell>
UQ_MeSysSettingKLineHorViewController::tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                      const platform::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<NUV_MAHorlineSetTableCell>(
        tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) {
        cell = NUV_MAHorlineSetTableCell::create(ui::TableViewCellStyle::Default, std::string(kCellIdentifier),
                                                 sharedAs<platform::Object>());
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        cell->setFklineCellHeight(kRowHeight);
        cell->MAlineDelegate = sharedAs<NUV_MAHorlineSetTableCellDelegate>();
    }
    const auto row = size_t(indexPath.row);
    if (row >= maLineSetModelArray_.size()) return cell;
    cell->fillWith(*maLineSetModelArray_[row], indexPath.row);
    return cell;
}

std::optional<double> UQ_MeSysSettingKLineHorViewController::tableViewHeightForFooterInSection(ui::TableView&,
                                                                                               int64_t) {
    return 0;
}

void UQ_MeSysSettingKLineHorViewController::klineSwitchChange(ui::Switch& sender) {
    const auto row = size_t(sender.tag());
    if (row >= maLineSetModelArray_.size()) return;
    maLineSetModelArray_[row]->isOpen = sender.on();
    tableView_->reloadData();
}

void UQ_MeSysSettingKLineHorViewController::changeKeyBoardViewWith(const std::optional<std::string>& key, bool add,
                                                                   ui::TextField& field) {
    APP_ASSERT_MAIN_THREAD();
    const auto row = size_t(field.tag());
    if (row >= maLineSetModelArray_.size()) return;
    // Out of range empties the field without an alert here.
    auto result = MALineSetEditing::applyKey(field.text(), key, add);
    if (!result) return;
    field.setText(result->fieldText);
    maLineSetModelArray_[row]->MALineNum = result->period;
}

void UQ_MeSysSettingKLineHorViewController::changeKeyBoardViewWith(const std::optional<std::string>& key, bool add,
                                                                   const std::shared_ptr<ui::View>& supView) {
    if (auto field = std::dynamic_pointer_cast<ui::TextField>(supView)) changeKeyBoardViewWith(key, add, *field);
}

bool UQ_MeSysSettingKLineHorViewController::textFieldShouldChangeCharactersInRange(ui::TextField& textField,
                                                                                   platform::text::Range,
                                                                                   const std::string& replacement) {
    for (const auto& key : MALineSetEditing::keysForTyping(replacement))
        changeKeyBoardViewWith(key.text, key.add, textField);
    return false;
}

bool UQ_MeSysSettingKLineHorViewController::textFieldShouldClear(ui::TextField& textField) {
    const auto row = size_t(textField.tag());
    if (row >= maLineSetModelArray_.size()) return true;
    if (auto result = MALineSetEditing::clearField(textField.text())) {
        textField.setText(result->fieldText);
        maLineSetModelArray_[row]->MALineNum = result->period;
    }
    return true;
}

void UQ_MeSysSettingKLineHorViewController::finishBtnAction() {
    NUV_SystemSetManager::setMALineSetArray(maLineSetModelArray_);
    // The block may let the host go; keep this screen and the block alive until both are done.
    auto self = sharedAs<UQ_MeSysSettingKLineHorViewController>();
    auto block = block_;
    if (block) block();
    view()->removeFromSuperview();
}

void UQ_MeSysSettingKLineHorViewController::navigationBarBackButtonClick() { view()->removeFromSuperview(); }

void UQ_MeSysSettingKLineHorViewController::showAlertView(const std::optional<std::string>& title,
                                                          const std::optional<std::string>& message,
                                                          const std::optional<std::string>& buttonTitle,
                                                          const std::optional<std::string>& otherButtonTitle,
                                                          int32_t tag) {
    HOLV_AlertViewShortcut::showAlertView(title.value_or(""), message, buttonTitle, otherButtonTitle, tag,
                                          sharedAs<NUV_AlertViewDelegate>());
}
