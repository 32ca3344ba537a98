#include "home/NUV_customShortcutMenuViewController.h"

#include "foundation/NSString+NUV_Manage.h"
#include "foundation/NUV_LocalizedText.h"
#include "home/NUV_HomeShortMenuManager.h"
#include "home/NUV_customShortcutMenuModel.h"
#include "platform/graphics/AttributedString.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "skin/NUV_Skin.h"
#include "widgets/UIFont+NUV_FontHandle.h"
#include "widgets/UIViewController+UQ_ShowMessage.h"

namespace ui = platform::ui;

APP_REGISTER_CLASS(NUV_customShortcutMenuViewController);

namespace {
// The bars above the board: the status bar (taller on a notch screen and during a call) and the navigation bar.
double barsHeight() {
    const bool notch = ui::Screen::main().hasNotch();
    auto app = ui::Application::shared();
    const bool inCall = app && app->statusBarFrame().size.height == 40;
    const double status = notch ? (inCall ? 64 : 44) : (inCall ? 40 : 20);
    return status + 44;
}
} // namespace

void NUV_customShortcutMenuViewController::viewDidLoad() {
    NUV_BaseViewController::viewDidLoad();
    const std::string title = NUV_LocalizedText("nuv_Confirm");
    const auto font =
        NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName("FontName_Two"), NUV_Skin::FontSize("FontSize_10"));
    confirmButton_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    confirmButton_->setTitle(title, ui::ControlStateNormal);
    confirmButton_->setBackgroundColor(platform::Color::clearColor());
    colourConfirmButton();
    confirmButton_->titleLabel()->setFont(font);
    confirmButton_->setFrame(platform::Rect(platform::Point(0, 0), NUV_Manage::nuv_stringSize(title, font)));
    confirmButton_->addTarget(sharedAs<NUV_customShortcutMenuViewController>(),
                              &NUV_customShortcutMenuViewController::rightBarButtonItemComplete,
                              ui::ControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItems(
        {ui::BarButtonItem::fixedSpace(-6), ui::BarButtonItem::createWithCustomView(confirmButton_)});
}

NUV_customShortcutMenuViewController::Models NUV_customShortcutMenuViewController::getShortMenuArray(bool added) const {
    platform::ValueArray entries = added ? NUV_HomeShortMenuManager::getHomeAddShortMenuArray()
                                         : NUV_HomeShortMenuManager::getHomeNoAddShortMenuArray();
    // The customise entry closes the added list and is never offered for editing.
    if (added && !entries.empty()) entries.pop_back();
    Models models;
    const auto font =
        NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName("FontName_Two"), NUV_Skin::FontSize("FontSize_7"));
    for (const auto& entry : entries) {
        auto model = NUV_customShortcutMenuModel::create();
        model->font = font;
        model->color = NUV_Skin::color("HomeMenu_FontColor_Menu");
        model->backColor = NUV_Skin::color("HomeZDY_BackColor_Menu");
        model->funDic = entry;
        models.push_back(model);
    }
    return models;
}

// In the bar's own title colour: the light bar of the home tab takes a dark title, a coloured bar a light one.
void NUV_customShortcutMenuViewController::colourConfirmButton() {
    if (!confirmButton_) return;
    auto colour = NUV_Skin::color("NavigationBar_FontColor_Title");
    if (auto navigation = navigationController())
        if (const auto& attributes = navigation->navigationBar()->titleTextAttributes();
            attributes && attributes->foregroundColor)
            colour = attributes->foregroundColor;
    confirmButton_->setTitleColor(colour, ui::ControlStateNormal);
}

void NUV_customShortcutMenuViewController::createView(const platform::Rect&) {
    colourConfirmButton();
    if (!bFirstCreateView_ && customMenuView_) customMenuView_->removeFromSuperview();
    addShortcutMenuArray_ = getShortMenuArray(true);
    noAddShortcutMenuArray_ = getShortMenuArray(false);
    const auto screen = ui::Screen::main().bounds().size;
    customMenuView_ = NUV_customShortcutMenuView::create(
        platform::Rect(0, 0, screen.width, screen.height - barsHeight()), addShortcutMenuArray_,
        noAddShortcutMenuArray_, NUV_Skin::color("HomeZDY_Color_EidtAddBack"),
        NUV_Skin::color("HomeZDY_Color_EidtNoAddBack"), NUV_Skin::color("HomeZDY_Color_EidtTitle"));
    customMenuView_->setAddTitle(NUV_LocalizedText("home_ZDY_Title_Add"));
    customMenuView_->setNoAddTitle(NUV_LocalizedText("home_ZDY_Title_NoAdd"));
    customMenuView_->customMenuDelegate =
        std::static_pointer_cast<NUV_customShortcutMenuViewDelegate>(sharedAs<NUV_customShortcutMenuViewController>());
    view()->addSubview(customMenuView_);
}

void NUV_customShortcutMenuViewController::rightBarButtonItemComplete() {
    auto keep = shared_from_this();
    const auto& stored = NUV_HomeShortMenuManager::getHomeAddShortMenuArray();
    std::optional<platform::Value> customise;
    if (!stored.empty()) customise = stored.back();
    platform::ValueArray added;
    for (const auto& model : addShortcutMenuArray_) added.push_back(model->funDic);
    if (customise) added.push_back(*customise);
    NUV_HomeShortMenuManager::resetHomeAddShortMenuArray(added);
    platform::ValueArray offered;
    for (const auto& model : noAddShortcutMenuArray_) offered.push_back(model->funDic);
    NUV_HomeShortMenuManager::resetHomeNoAddShortMenuArray(offered);
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void NUV_customShortcutMenuViewController::NUV_customShortcutMenuFinish(const Models& addArray,
                                                                        const Models& noAddArray) {
    addShortcutMenuArray_ = addArray;
    noAddShortcutMenuArray_ = noAddArray;
}

void NUV_customShortcutMenuViewController::NUV_customShortcutMenuAddFail(const std::string& message) {
    UQ_ShowMessage::showAutoDisappearAlertView(*this, message.empty() ? NUV_LocalizedText("home_ZDY_AddMinShortMenu")
                                                                      : message);
}
