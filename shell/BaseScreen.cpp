#include "shell/BaseScreen.h"

#include "foundation/NUV_LocalizedText.h"
#include "foundation/UIImage+NUV_Category.h"
#include "net/NUV_BaseReq.h"
#include "net/NUV_ConnectionManager.h"
#include "net/ReceiverData.h"
#include "platform/core/Device.h"
#include "platform/core/NotificationCenter.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "shell/AppMainController.h"
#include "shell/NavigationBarIcons.h"
#include "shell/ShellNames.h"
#include "skin/NUV_Skin.h"
#include "skin/UIButton+UQ_Skin.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "watchlist/UQ_ZiXuanSynchronouManager.h"
#include "widgets/DesignScale.h"
#include "widgets/HOLV_AlertView+Shortcut.h"
#include "widgets/HOLV_AlertView.h"
#include "widgets/NUV_ProgressHUD.h"
#include "widgets/UIFont+NUV_FontHandle.h"
#include "widgets/UIViewController+UQ_ShowMessage.h"

using design_scale::scaled;
using platform::ui::Button;

BaseScreen::~BaseScreen() {
    auto& center = platform::NotificationCenter::defaultCenter();
    const void* self = static_cast<platform::Object*>(this);
    center.removeObserver(self, shell_names::kSettingLanguage);
    center.removeObserver(self, shell_names::kSettingSkin);
}

void BaseScreen::initWithNibName(const std::optional<std::string>& nibName,
                                 const std::shared_ptr<platform::Bundle>& bundle) {
    ViewController::initWithNibName(nibName, bundle);
    bAutoRefresh_ = false;
    if (auto app = std::dynamic_pointer_cast<AppMainController>(platform::ui::Application::shared()->delegate()))
        baseDelegate_ = app->mainViewController();
}

void BaseScreen::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    hidenNavigationBar = false;
}

void BaseScreen::addProgressHUDIfNeeded() {
    if (!isProgressHUK()) return;
    auto host = view();
    ProgressHUK_ = NUV_ProgressHUD::create(host, platform::Color::blackColor(), 0.2f, 0, "");
    ProgressHUK_->setAutoresizingMask(
        platform::ui::AutoresizingFlexibleLeftMargin | platform::ui::AutoresizingFlexibleRightMargin |
        platform::ui::AutoresizingFlexibleTopMargin | platform::ui::AutoresizingFlexibleBottomMargin);
    host->addSubview(ProgressHUK_);
}

void BaseScreen::observeSwitches() {
    std::weak_ptr<BaseScreen> weak = sharedAs<BaseScreen>();
    auto& center = platform::NotificationCenter::defaultCenter();
    for (const char* name : {shell_names::kSettingLanguage, shell_names::kSettingSkin})
        center.addObserver(shared_from_this(), name, [weak](const platform::Notification&) {
            if (auto self = weak.lock()) self->createViewAction();
        });
}

void BaseScreen::styleNavigationBarCommon() {
    auto navigation = navigationController();
    if (!navigation) return;
    auto bar = navigation->navigationBar();
    platform::TextAttributes title;
    title.font = NUV_FontHandle::nuv_fontWithName(std::string("PingFangSC-Medium"), 18);
    title.foregroundColor = NUV_Skin::color("Gen_Label_Text_level1");
    bar->setTitleTextAttributes(title);
    if (auto background = NUV_Skin::color("General_View_BG_Color"))
        bar->setBackgroundImage(NUV_Category::nuv_imageWithColor(*background), platform::ui::BarMetrics::Default);
    bar->setTranslucent(false);
}

std::shared_ptr<platform::ui::View> BaseScreen::makeBackButton() {
    auto button = Button::buttonWithType(platform::ui::ButtonType::Custom);
    button->setFrame({0, 0, 40, scaled(40)});
    UQ_Skin::uq_setImageCollector(*button, navigation_bar_icons::collector(*this, NavigationBarIcon::Back),
                                  platform::ui::ControlStateNormal);
    button->sendSubviewToBack(button->imageView().get());
    if (platform::Device::systemVersionAtLeast("7.0")) button->setImageEdgeInsets({0, -16, 0, 16});
    std::weak_ptr<BaseScreen> weak = sharedAs<BaseScreen>();
    button->addAction(
        [weak](platform::ui::Control& sender, const platform::ui::Event*) {
            if (auto self = weak.lock()) self->navItemClickBack(&sender);
        },
        platform::ui::ControlEventTouchUpInside);
    return button;
}

bool BaseScreen::isNavItemLeftBack() {
    auto navigation = navigationController();
    const size_t screens = navigation ? navigation->viewControllers().size() : 0;
    return screens != 1;
}

void BaseScreen::navItemClickBack(platform::Object*) {
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

void BaseScreen::createViewAction() { createView(view()->bounds()); }

bool BaseScreen::isProgressHUK() {
    const std::string name = className();
    for (const char* screen : shell_names::kProgressIndicatorScreens)
        if (name == screen) return true;
    return false;
}

void BaseScreen::createView(const platform::Rect&) {}

void BaseScreen::sendData(const platform::Value& data, int64_t msgID, int32_t frameViewType) {
    auto router = baseDelegate();
    if (router && router->respondsToDispatchData()) router->dispatchData(data, msgID, frameViewType);
}

void BaseScreen::reciveData(const platform::Value&, int64_t) {}

void BaseScreen::requestWithBaseReq(const std::shared_ptr<NUV_BaseReq>& request) {
    if (!request) return;
    if (isProgressHUK())
        startActivity("", platform::Color::clearColor(), 0, 2);
    else
        stopActivity();
    startRefreshSpinner();
    if (request->mainFun != 0 && request->slaveFun != 0)
        NUV_ConnectionManager::connection()->startRequest(
            request, std::dynamic_pointer_cast<URLDataReceiverDelegate>(shared_from_this()));
}

void BaseScreen::cancelRequest() {
    stopActivity();
    NUV_ConnectionManager::connection()->cancelObjectRequest(this);
}

void BaseScreen::handMovementRefresh() { NUV_ConnectionManager::connection()->cancelObjectRequest(this); }

void BaseScreen::autoRefresh() {}

void BaseScreen::handMovementDelete() {}

void BaseScreen::startActivity(const std::string& text, const std::optional<platform::Color>& backColor,
                               float backAlpha, int32_t style) {
    if (!ProgressHUK_) return;
    view()->bringSubviewToFront(ProgressHUK_.get());
    ProgressHUK_->startAnimatingWithString(text, backColor, backAlpha, style);
}

void BaseScreen::stopActivity() {
    if (!isProgressHUK() || !ProgressHUK_) return;
    view()->sendSubviewToBack(ProgressHUK_.get());
    ProgressHUK_->stopAnimating();
}

void BaseScreen::showAlertView(const std::optional<std::string>& title, const std::optional<std::string>& message,
                               const std::shared_ptr<NUV_AlertViewDelegate>&, int64_t,
                               const std::optional<std::string>& buttonTitle,
                               const std::optional<std::string>& otherButtonTitle, int32_t tag) {
    HOLV_AlertViewShortcut::showAlertView(title, message, buttonTitle, otherButtonTitle, tag,
                                          std::dynamic_pointer_cast<NUV_AlertViewDelegate>(shared_from_this()));
}

void BaseScreen::showIconAlert(AlertIcon icon, const std::optional<std::string>& title,
                               const std::optional<std::string>& message, int64_t labelTextAlignment,
                               const std::optional<std::string>& buttonTitle,
                               const std::optional<std::string>& otherButtonTitle, int32_t tag) {
    const auto left = HOLV_AlertViewShortcut::firstButtonTitle(buttonTitle, otherButtonTitle);
    HOLV_AlertViewShortcut::present([&] {
        return HOLV_AlertView::createAlertViewWithImageName(
            alertIconName(icon), scaled(-74), message.value_or(""),
            static_cast<platform::TextAlignment>(labelTextAlignment), title.value_or(""), "", left.value_or(""),
            otherButtonTitle.value_or(""), tag, std::dynamic_pointer_cast<NUV_AlertViewDelegate>(shared_from_this()));
    });
}

void BaseScreen::showWarningAlertView(const std::optional<std::string>& title,
                                      const std::optional<std::string>& message,
                                      const std::shared_ptr<NUV_AlertViewDelegate>&, int64_t labelTextAlignment,
                                      const std::optional<std::string>& buttonTitle,
                                      const std::optional<std::string>& otherButtonTitle, int32_t tag) {
    showIconAlert(AlertIcon::Warning, title, message, labelTextAlignment, buttonTitle, otherButtonTitle, tag);
}

void BaseScreen::showErrorAlertView(const std::optional<std::string>& title, const std::optional<std::string>& message,
                                    const std::shared_ptr<NUV_AlertViewDelegate>&, int64_t labelTextAlignment,
                                    const std::optional<std::string>& buttonTitle,
                                    const std::optional<std::string>& otherButtonTitle, int32_t tag) {
    showIconAlert(AlertIcon::Error, title, message, labelTextAlignment, buttonTitle, otherButtonTitle, tag);
}

void BaseScreen::showConfirmAlertView(const std::optional<std::string>& title,
                                      const std::optional<std::string>& message,
                                      const std::shared_ptr<NUV_AlertViewDelegate>&, int64_t labelTextAlignment,
                                      const std::optional<std::string>& buttonTitle,
                                      const std::optional<std::string>& otherButtonTitle, int32_t tag) {
    showIconAlert(AlertIcon::Confirm, title, message, labelTextAlignment, buttonTitle, otherButtonTitle, tag);
}

void BaseScreen::showSuccessAlertView(const std::optional<std::string>& title,
                                      const std::optional<std::string>& message,
                                      const std::shared_ptr<NUV_AlertViewDelegate>&, int64_t labelTextAlignment,
                                      const std::optional<std::string>& buttonTitle,
                                      const std::optional<std::string>& otherButtonTitle, int32_t tag) {
    showIconAlert(AlertIcon::Success, title, message, labelTextAlignment, buttonTitle, otherButtonTitle, tag);
}

void BaseScreen::alertViewOK(const std::vector<std::string>&, NUV_AlertView&) {}

void BaseScreen::alertViewCancelWithAlertView(NUV_AlertView&) {}

void BaseScreen::NUV_AlertViewClickedButtonAtIndex(NUV_AlertView&, int64_t) {}

void BaseScreen::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) {
    receiverData = reply;
    stopActivity();
    if (!reply) return;
    // A refused cloud add or delete shows its message; only the recorded single change is undone.
    using Call = UQ_ZiXuanSynchronouManager::CloudAnswer::Call;
    const auto cloud = UQ_ZiXuanSynchronouManager::readCloudReply(*reply);
    if ((cloud.call == Call::Add || cloud.call == Call::Delete) && cloud.refused()) {
        UQ_ShowMessage::showAutoDisappearAlertView(*this, cloud.refusal);
        if (UQ_ZiXuanSynchronouManager::isUndoableReply(*reply)) ziXuanSynchronousFileRestoreToTheLastState();
    }
}

void BaseScreen::URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& reply) {
    stopActivity();
    if (reply) undoRefusedCloudCall(*reply);
}

void BaseScreen::URLDataReceiverFail(const std::shared_ptr<ReceiverData>& reply,
                                     const std::optional<platform::Error>&) {
    stopActivity();
    if (reply) undoRefusedCloudCall(*reply);
}

void BaseScreen::undoRefusedCloudCall(const ReceiverData& reply) {
    if (UQ_ZiXuanSynchronouManager::isUndoableReply(reply)) ziXuanSynchronousFileRestoreToTheLastState();
}

unsigned BaseScreen::supportedInterfaceOrientations() const { return platform::ui::InterfaceOrientationMaskPortrait; }

platform::ui::InterfaceOrientation BaseScreen::preferredInterfaceOrientationForPresentation() const {
    return platform::ui::InterfaceOrientation::Portrait;
}

void BaseScreen::ziXuanSynchronousWithOpeType(bool add, const std::string& stockCode, int64_t marketID) {
    UQ_ZiXuanSynchronouManager::ziXuanSynchronousWithOpeType(add, stockCode, marketID, this);
}

void BaseScreen::ziXuanSynchronousFileRestoreToTheLastState() {
    UQ_ZiXuanSynchronouManager::ziXuanSynchronousFileRestoreToTheLastState();
}

void BaseScreen::handleRegisterCompleteZiXuanSyn() {
    UQ_ZiXuanSynchronouManager::handleRegisterCompleteZiXuanSynWithCallBackClass(this);
}
