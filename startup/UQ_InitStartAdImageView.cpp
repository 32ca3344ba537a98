/*
 * Shows the launch image, and over it the kept advert picture with a skip button and countdown
 * when the stored days allow it. Validity is settled once during initialisation, and the rest of
 * the view depends on that flag. From there two independent paths run: entering a window leads
 * through a main-loop turn and the decode queue to the background image, while a one-second timer
 * drives the label. Taps and skips go to the weakly held delegate. Callbacks hold their views
 * weakly, so neither path keeps the advert alive.
 */
#include "startup/UQ_InitStartAdImageView.h"

#include "foundation/NUV_LocalizedText.h"
#include "foundation/NUV_PublicMethod.h"
#include "foundation/UIImage+NUV_Category.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/UserDefaults.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image+Drawn.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "startup/NUV_InitLoginRes.h"
#include "startup/UQ_InitStartAdImageViewDelegate.h"
#include "startup/settings/store/NUV_SupportFunManager.h"

using platform::Rect;
namespace ui = platform::ui;

namespace {

// The queue the kept picture is decoded on, one per launch.
struct AdImageQueue {
    platform::DispatchQueue queue{"UQ_InitStartAdImageView"};
};

platform::DispatchQueue& adImageQueue() { return platform::LaunchScope::shared<AdImageQueue>()->queue; }

} // namespace

UQ_InitStartAdImageView::~UQ_InitStartAdImageView() {
    if (timer_) timer_->invalidate();
}

void UQ_InitStartAdImageView::initWithFrame(const Rect& frame, const std::string& key) {
    View::initWithFrame(frame);
    // Must precede the test below, which reads the flag it sets. The background is built either
    // way; without a valid advert there is no tap handling, button or timer.
    setInitADValid(key);
    backGroundView(frame);
    if (!bValidInitAD_) return;
    // The view owns the recognizer, so a strong capture would form a cycle and the destructor
    // would never run.
    std::weak_ptr<UQ_InitStartAdImageView> weak = sharedAs<UQ_InitStartAdImageView>();
    addGestureRecognizer(ui::TapGestureRecognizer::create([weak](ui::GestureRecognizer& recognizer) {
        auto self = weak.lock();
        if (self && recognizer.state() == ui::GestureRecognizerState::Ended) self->clickAD();
    }));
    jumpADButton_TimerLabel();
}

void UQ_InitStartAdImageView::setInitADValid(const std::string& key) {
    bValidInitAD_ = false;
    auto text = platform::UserDefaults::standard().string(key);
    // The text is "start_end" with days of ten characters; a shorter one names no end day.
    if (!text || !NUV_SupportFunManager::shareInstance()->binitAD || text->size() < 11) return;
    // For "yyyy-MM-dd_yyyy-MM-dd", characters 0 to 9 are the start, 10 is the separator and 11 to
    // 20 the end. A text of exactly 11 characters passes the length test and yields an empty end
    // day.
    bValidInitAD_ = isAdValidWithStartTime(text->substr(0, 10), text->substr(11));
}

bool UQ_InitStartAdImageView::isAdValidWithStartTime(const std::optional<std::string>& start,
                                                     const std::optional<std::string>& end) {
    return NUV_InitLoginRes::isAdValidWithStartTime(start, end);
}

void UQ_InitStartAdImageView::backGroundView(const Rect& frame) {
    // The launch picture comes on the view's first layout in a window: a launch that hands over within its
    // launch call, before any layout pass, decodes none.
    background_ = ui::ImageView::create(frame);
    addSubview(background_);
}

void UQ_InitStartAdImageView::layoutSubviews() {
    View::layoutSubviews();
    // Layout can run many times. The image test loads the launch image once and keeps a later pass
    // from covering an advert picture that has already arrived.
    if (window() && background_ && !background_->image()) background_->setImage(NUV_Category::nuv_getAppLaunchImage());
}

void UQ_InitStartAdImageView::didMoveToWindow() {
    View::didMoveToWindow();
    if (!bValidInitAD_ || adImageAsked_ || !window()) return;
    // Set before posting, so that leaving and re-entering a window within the same turn does not
    // queue a second load.
    adImageAsked_ = true;
    std::weak_ptr<UQ_InitStartAdImageView> weak = sharedAs<UQ_InitStartAdImageView>();
    platform::RunLoop::main().post([weak] {
        if (auto self = weak.lock()) self->loadAdImage();
    });
}

void UQ_InitStartAdImageView::loadAdImage() {
    // Handed over in the turn it came: asked again should it come back.
    if (!window()) {
        adImageAsked_ = false;
        return;
    }
    // Path, size and scale are read here on the main thread, so the queue's work touches no view.
    // The weak pointer lets the view go while a decode is still running.
    std::weak_ptr<ui::ImageView> background = background_;
    adImageQueue().async(
        [background, path = adImagePath(), size = background_->bounds().size, scale = ui::Screen::main().scale()] {
            auto picture = platform::imageFromFileAtDrawnSize(path, size, scale);
            // A missing or unreadable file ends here and the launch image simply stays.
            if (!picture) return;
            platform::DispatchQueue::toMain([background, picture] {
                if (auto view = background.lock()) view->setImage(picture);
            });
        });
}

void UQ_InitStartAdImageView::jumpADButton_TimerLabel() {
    // The immediate fire() below takes the first step, so the label goes from 4 to 3 at once, then
    // 2, 1 and 0 at one-second intervals. The tick after 0 removes it.
    nADTimeCount_ = 4;
    const double width = ui::Screen::main().bounds().size.width;
    const auto font = platform::Font::systemFont(13);

    jumpBtn_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    // On a screen 375 points wide the button spans 300 to 380 and the label, placed from the
    // button's right edge, 250 to 330.
    jumpBtn_->setFrame(Rect(width - 75, 15, 80, 40));
    jumpBtn_->setTag(kJumpButtonTag);
    jumpBtn_->setTitle(NUV_LocalizedText("Init_ADJump"), ui::ControlStateNormal);
    jumpBtn_->setTitleColor(platform::Color::whiteColor(), ui::ControlStateNormal);
    jumpBtn_->titleLabel()->setFont(font);
    std::weak_ptr<UQ_InitStartAdImageView> weak = sharedAs<UQ_InitStartAdImageView>();
    jumpBtn_->addAction(
        [weak](ui::Control& sender, const ui::Event*) {
            auto self = weak.lock();
            if (auto button = dynamic_cast<ui::Button*>(&sender); self && button) self->buttonAction(*button);
        },
        ui::ControlEventTouchUpInside);
    addSubview(jumpBtn_);

    countText_ = ui::Label::create(Rect(jumpBtn_->frame().maxX() - 130, 15, 80, 40));
    countText_->setFont(font);
    countText_->setTextColor(platform::Color::whiteColor());
    countText_->setText(std::to_string(nADTimeCount_));
    addSubview(countText_);

    // The timer only holds the view weakly; the view ends it when it goes.
    timer_ = platform::RunLoop::main().scheduleTimer(1.0, true, [weak](platform::Timer&) {
        if (auto self = weak.lock()) self->countDownTimer();
    });
    timer_->fire();
}

void UQ_InitStartAdImageView::countDownTimer() {
    // Tests the count from before the decrement, so 0 is still shown for one full tick. The ending
    // tick leaves nADTimeCount_ at -1. The skip button stays, and the delegate is not told.
    const int64_t taken = nADTimeCount_--;
    if (taken != 0) {
        showTimeNumber();
        return;
    }
    if (timer_) timer_->invalidate();
    timer_.reset();
    if (countText_) countText_->removeFromSuperview();
}

void UQ_InitStartAdImageView::showTimeNumber() {
    if (countText_) countText_->setText(std::to_string(nADTimeCount_) + "秒后进入");
}

void UQ_InitStartAdImageView::clickAD() {
    // The flag and the clean-up come before the delegate call, so the delegate finds the tap
    // recorded and the countdown stopped, whatever it then does with this view.
    NUV_SupportFunManager::shareInstance()->bClickAD = true;
    if (timer_) timer_->invalidate();
    timer_.reset();
    if (countText_) countText_->removeFromSuperview();
    if (jumpBtn_) jumpBtn_->removeFromSuperview();
    if (auto delegate = uq_delegate.lock()) delegate->uq_clickAD();
}

void UQ_InitStartAdImageView::buttonAction(ui::Button& button) {
    if (button.tag() != kJumpButtonTag) return;
    // Skipping leaves the timer running; it stops when the count runs out or the view is
    // destroyed.
    if (auto delegate = uq_delegate.lock()) delegate->uq_jumpAD();
}

std::string UQ_InitStartAdImageView::adImagePath() {
    // Must name the same file that UQ_DownLoadADImage::dowLoadImage writes.
    return NUV_PublicMethod::getDocumentPathWithFileName(kADPicDir) + "/" + kADPicName;
}

void UQ_InitStartAdImageView::waitForAdImages() { adImageQueue().waitUntilIdle(); }
