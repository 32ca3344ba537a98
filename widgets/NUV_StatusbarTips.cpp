#include "widgets/NUV_StatusbarTips.h"

#include "platform/core/LaunchScope.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "widgets/UILabel+NUV_Category.h"

namespace ui = platform::ui;

NUV_StatusbarTips::~NUV_StatusbarTips() { cancelHide(); }

std::shared_ptr<NUV_StatusbarTips> NUV_StatusbarTips::shareInstance() {
    return platform::LaunchScope::shared<NUV_StatusbarTips>();
}

void NUV_StatusbarTips::init() {
    initWithFrame(ui::Application::shared()->statusBarFrame());
    setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    setWindowLevel(ui::kWindowLevelStatusBar + 10);
    setBackgroundColor(platform::Color::clearColor());
    tipsLabel_ =
        NUV_Category::nuv_createLable(bounds(), "", platform::TextAlignment::Left, platform::Font::systemFont(14),
                                      platform::Color::whiteColor(), std::nullopt);
    tipsLabel_->setLineBreakMode(platform::LineBreakMode::TruncateTail);
    tipsLabel_->setAutoresizingMask(ui::AutoresizingFlexibleHeight);
    addSubview(tipsLabel_);
}

void NUV_StatusbarTips::setBackground(const std::optional<platform::Color>& color) {
    background_ = color;
    setBackgroundColor(color);
}

void NUV_StatusbarTips::setFontColor(const std::optional<platform::Color>& color) {
    fontColor_ = color;
    if (color) tipsLabel_->setTextColor(*color);
}

void NUV_StatusbarTips::cancelHide() {
    if (hideTimer_) hideTimer_->invalidate();
    hideTimer_.reset();
}

void NUV_StatusbarTips::showTips(const std::string& text) {
    cancelHide();
    ++shows_;
    const platform::Rect b = bounds();
    tipsLabel_->setFrame({10, 0, b.size.width, b.size.height});
    tipsLabel_->setText(text);
    if (auto key = Window::keyWindow(); key && key.get() != this) previousKey_ = key;
    makeKeyAndVisible();
    ui::View::animateWithDuration(0.2, [this] { setAlpha(1.0); });
}

void NUV_StatusbarTips::showTips(const std::string& text, int64_t seconds) {
    showTips(text);
    std::weak_ptr<NUV_StatusbarTips> weak = std::static_pointer_cast<NUV_StatusbarTips>(shared_from_this());
    hideTimer_ = platform::RunLoop::main().scheduleTimer(double(seconds), false, [weak](platform::Timer&) {
        if (auto self = weak.lock()) {
            self->hideTimer_.reset();
            self->hideTips();
        }
    });
}

void NUV_StatusbarTips::hideTips() {
    cancelHide();
    const uint64_t shows = shows_;
    std::weak_ptr<NUV_StatusbarTips> weak = std::static_pointer_cast<NUV_StatusbarTips>(shared_from_this());
    ui::View::animateWithDuration(
        0.1, [this] { setAlpha(0); },
        [weak, shows](bool) {
            auto self = weak.lock();
            if (!self || self->shows_ != shows) return;
            self->setHidden(true);
            // The band took key status to show; the window the person was using gets it back.
            if (auto previous = self->previousKey_.lock(); previous && !previous->hidden() && self->isKeyWindow())
                previous->makeKeyWindow();
        });
}
