#include "widgets/NUV_iToast.h"

#include "foundation/NSString+NUV_Manage.h"
#include "platform/core/Device.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/InterfaceRotation.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "skin/NUV_Skin.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "widgets/DesignScale.h"
#include "widgets/NUV_iToastSettings.h"
#include "widgets/UIFont+NUV_FontHandle.h"
#include "widgets/UILabel+NUV_Category.h"
#include "widgets/UIView+NUV_Category.h"
#include "widgets/UIView+NUV_FrameHelper.h"

#include <algorithm>

namespace ui = platform::ui;

namespace {
constexpr platform::Size kMaxTextSize{280, 60};
constexpr double kKeyboardLift = 220;
} // namespace

NUV_iToast::~NUV_iToast() { platform::NotificationCenter::defaultCenter().removeObserver(this); }

std::shared_ptr<NUV_iToast> NUV_iToast::makeText(const std::optional<std::string>& text) { return create(text); }

void NUV_iToast::initWithText(const std::optional<std::string>& text) {
    text_ = text.value_or("");
    std::weak_ptr<NUV_iToast> weak = self();
    platform::NotificationCenter::defaultCenter().addObserver(
        shared_from_this(), ui::kDeviceOrientationDidChangeNotification, [weak](const platform::Notification&) {
            if (auto toast = weak.lock()) toast->deviceOrientationChange();
        });
}

std::shared_ptr<NUV_iToast> NUV_iToast::self() { return std::static_pointer_cast<NUV_iToast>(shared_from_this()); }

std::shared_ptr<NUV_iToastSettings> NUV_iToast::theSettings() {
    if (!settings_) settings_ = NUV_iToastSettings::getSharedSettings()->copy();
    return settings_;
}

std::shared_ptr<NUV_iToast> NUV_iToast::setDuration(int64_t milliseconds) {
    theSettings()->duration = milliseconds;
    return self();
}

std::shared_ptr<NUV_iToast> NUV_iToast::setGravity(int32_t gravity) {
    theSettings()->gravity = gravity;
    return self();
}

std::shared_ptr<NUV_iToast> NUV_iToast::setGravity(int32_t gravity, int64_t offsetLeft, int64_t offsetTop) {
    theSettings()->gravity = gravity;
    offsetLeft_ = offsetLeft;
    offsetTop_ = offsetTop;
    return self();
}

std::shared_ptr<NUV_iToast> NUV_iToast::setPostion(platform::Point position) {
    theSettings()->postition = position;
    return self();
}

std::shared_ptr<ui::Button> NUV_iToast::showView() {
    auto settings = settings_ ? settings_ : NUV_iToastSettings::getSharedSettings();
    const auto font =
        NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName("FontName_Six"), NUV_Skin::FontSize("FontSize_10"));
    const platform::Size textSize = NUV_Manage::nuv_stringSize(text_, kMaxTextSize, font);

    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame({0, 0, textSize.width + 30, textSize.height + 20});
    auto label =
        NUV_Category::nuv_createLable({15, 10, textSize.width, textSize.height}, text_, platform::TextAlignment::Left,
                                      font, NUV_Skin::color("AutoAlert_FontColor_iToast"), std::nullopt);
    label->setNumberOfLines(0);
    button->addSubview(label);
    button->setAlpha(0.7);
    NUV_Category::nuv_setCornerRadius(5, std::nullopt, button);
    button->setBackgroundColor(NUV_Skin::color("AutoAlert_BackColor_iToast"));

    const double inset = platform::Device::systemVersionAtLeast("7") ? 64 : 0;
    const double W = design_scale::screenWidth(), H = design_scale::screenHeight();
    platform::Point center;
    switch (settings->gravity) {
    case NUV_iToastSettings::kGravityTop: center = {W * 0.5, inset + 45}; break;
    case NUV_iToastSettings::kGravityBottom: center = {W * 0.5, H - 45}; break;
    case NUV_iToastSettings::kGravityCenter: {
        // The toast moves up out of the keyboard's way; the lift grows with wider screens, never shrinks.
        const double lift =
            NUV_SupportFunManager::shareInstance()->bKeyboardShow ? design_scale::scaled(kKeyboardLift) : 0;
        center = {W * 0.5, (H - lift - inset) * 0.5};
        break;
    }
    default: center = settings->postition; break;
    }
    center.x += double(offsetLeft_);
    center.y += double(offsetTop_);
    button->setCenter(center);

    // The timer holds the toast until it fires; nothing cancels it (a tap only removes the view early).
    const double seconds = std::max(0.0f, float(settings->duration) / 1000.0f);
    auto toast = self();
    platform::RunLoop::main().scheduleTimer(seconds, false, [toast](platform::Timer&) { toast->hideToast(); });

    view_ = button;
    v = button;
    button->addTarget(toast, &NUV_iToast::hideToast, ui::ControlEventTouchDown);
    platform::NotificationCenter::defaultCenter().post(ui::kDeviceOrientationDidChangeNotification);
    return button;
}

void NUV_iToast::hideToast() {
    if (!view_) return;
    ui::View::beginAnimations();
    view_->setAlpha(0);
    ui::View::commitAnimations();
    removeToast();
}

void NUV_iToast::removeToast() {
    if (view_) view_->removeFromSuperview();
}

// Systems from 8 on turn the window's content themselves; the toast has nothing to rotate.
void NUV_iToast::deviceOrientationChange() {}

void NUV_iToast::showBottomToastWithTitle(const std::string& title, double yOffSet, int64_t duration) {
    auto view = makeText(title)->setGravity(NUV_iToastSettings::kGravityCenter)->setDuration(duration)->showView();
    NUV_FrameHelper::setY(*view, yOffSet);
    auto app = ui::Application::shared();
    auto delegate = app ? app->delegate() : nullptr;
    if (auto window = delegate ? delegate->window() : nullptr) window->addSubview(view);
}
