/*
 * Draws a centred box with a spinner, a text or both, and runs it through one show and one hide.
 * Setters store their value and ask for layout, and layoutSubviews() works out the sizes and the
 * box's place. Both kinds of hide end in done(), directly or after a fade, while a delayed hide
 * waits on a timer that a show or another hide cancels. hiding_ and finished_ are never cleared,
 * which makes the hide final.
 */
#include "platform/ui/ProgressOverlay.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {
constexpr double kBoxCornerRadius = 5;
constexpr double kSpacing = 4;
constexpr double kLabelFontSize = 16;
} // namespace

ProgressOverlay::~ProgressOverlay() { cancelDelayedHide(); }

void ProgressOverlay::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    setBackgroundColor(std::nullopt);
    setOpaque(false);
    setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    // A repeated init keeps the existing box instead of adding a second one.
    if (box_) return;
    box_ = View::create();
    box_->setBackgroundColor(Color::white(0, 0.8));
    box_->layer()->setCornerRadius(kBoxCornerRadius);
    box_->layer()->setMasksToBounds(true);
    addSubview(box_);
    spinner_ = ActivityIndicatorView::create(ActivityIndicatorViewStyle::WhiteLarge);
    box_->addSubview(spinner_);
    label_ = Label::create();
    label_->setFont(Font::boldSystemFont(kLabelFontSize));
    label_->setTextColor(Color::whiteColor());
    label_->setTextAlignment(TextAlignment::Center);
    label_->setNumberOfLines(0);
    label_->setBackgroundColor(std::nullopt);
    box_->addSubview(label_);
    // Must follow the creation of the spinner, which setMode() uses.
    setMode(ProgressOverlayMode::Indeterminate);
}

std::shared_ptr<ProgressOverlay> ProgressOverlay::showAddedTo(View& view, bool animated) {
    auto overlay = create(view.bounds());
    overlay->setRemoveFromSuperViewOnHide(true);
    view.addSubview(overlay);
    overlay->showAnimated(animated);
    return overlay;
}

void ProgressOverlay::setMode(ProgressOverlayMode mode) {
    mode_ = mode;
    bool spinning = mode == ProgressOverlayMode::Indeterminate;
    spinner_->setHidden(!spinning);
    if (spinning)
        spinner_->startAnimating();
    else
        spinner_->stopAnimating();
    setNeedsLayout();
}

void ProgressOverlay::setLabelText(const std::string& text) {
    labelText_ = text;
    label_->setText(text);
    setNeedsLayout();
}

void ProgressOverlay::setOffset(Point offset) {
    offset_ = offset;
    setNeedsLayout();
}

void ProgressOverlay::layoutSubviews() {
    View::layoutSubviews();
    const Size area = bounds().size;
    // A margin outside and inside the box on both sides makes four: a width of 320 leaves 240 for
    // the content.
    const double maxContentWidth = std::max(0.0, area.width - 4 * kMargin);
    const bool spinning = mode_ == ProgressOverlayMode::Indeterminate;
    const Size spinnerSize = spinning ? spinner_->bounds().size : Size{};
    Size labelSize;
    if (!labelText_.empty()) {
        labelSize = label_->sizeThatFits({maxContentWidth, area.height});
        // Rounded up so that the label does not get less room than its text measured.
        labelSize = {std::ceil(std::min(labelSize.width, maxContentWidth)), std::ceil(labelSize.height)};
    }
    label_->setHidden(labelText_.empty());
    const double gap = spinning && !labelText_.empty() ? kSpacing : 0;
    // A 40 x 40 spinner over a 100 x 20 text gives a width of 100 + 40 = 140 and a height of 40 +
    // 4 + 20 + 40 = 104.
    Size box{std::max(spinnerSize.width, labelSize.width) + 2 * kMargin,
             spinnerSize.height + gap + labelSize.height + 2 * kMargin};
    // A spinner box is at least square.
    if (spinning) box.width = std::max(box.width, box.height);

    // The offset moves the box from the middle but never past the margin of an edge.
    auto place = [](double extent, double size, double offset) {
        double lo = kMargin + size / 2, hi = extent - kMargin - size / 2;
        double c = extent / 2 + offset;
        // For extent 480 and size 100 the centre stays within 70 to 410, so kMaxOffset gives 410
        // and the box ends at 460. A box too big for the margins has hi below lo, which clamp does
        // not allow, and is centred without the offset.
        return hi < lo ? extent / 2 : std::clamp(c, lo, hi);
    };
    Point center{place(area.width, box.width, offset_.x), place(area.height, box.height, offset_.y)};
    box_->setFrame({center.x - box.width / 2, center.y - box.height / 2, box.width, box.height});
    double y = kMargin;
    if (spinning) {
        spinner_->setFrame({(box.width - spinnerSize.width) / 2, y, spinnerSize.width, spinnerSize.height});
        y += spinnerSize.height + gap;
    }
    label_->setFrame({(box.width - labelSize.width) / 2, y, labelSize.width, labelSize.height});
}

void ProgressOverlay::showAnimated(bool animated) {
    if (hiding_ || finished_) return;
    // Showing again before a delayed hide fires keeps the overlay up.
    cancelDelayedHide();
    setNeedsLayout();
    if (!animated) {
        setAlpha(1);
        return;
    }
    // The fade needs a start value, so the alpha drops to 0 before the animation sets it to 1.
    setAlpha(0);
    View::animateWithDuration(kFadeDuration, [this] { setAlpha(1); });
}

void ProgressOverlay::hideAnimated(bool animated) {
    // Cancelled before the check, so no timer stays pending whichever way the hide goes on.
    cancelDelayedHide();
    if (hiding_) return;
    hiding_ = true;
    if (!animated) {
        done();
        return;
    }
    // The completion owns the overlay, so it lives until done() has run even if everyone else lets
    // go during the fade.
    auto self = std::static_pointer_cast<ProgressOverlay>(shared_from_this());
    View::animateWithDuration(
        kFadeDuration, [this] { setAlpha(0); }, [self](bool) { self->done(); });
}

void ProgressOverlay::hideAnimated(bool animated, double delay) {
    // The latest delay wins: a hide in 2 s followed by one in 5 s leaves only the second.
    cancelDelayedHide();
    if (hiding_) return;
    std::weak_ptr<ProgressOverlay> weak = std::static_pointer_cast<ProgressOverlay>(shared_from_this());
    delayedHide_ = RunLoop::main().postDelayed(std::max(0.0, delay), [weak, animated] {
        if (auto self = weak.lock()) {
            // The timer is already firing; forgetting it first keeps hideAnimated() from
            // invalidating it in its own callback.
            self->delayedHide_.reset();
            self->hideAnimated(animated);
        }
    });
}

void ProgressOverlay::cancelDelayedHide() {
    if (delayedHide_) delayedHide_->invalidate();
    delayedHide_.reset();
}

void ProgressOverlay::done() {
    // Makes finishing a one-time step, so the removal is not repeated.
    if (finished_) return;
    finished_ = true;
    setAlpha(0);
    spinner_->stopAnimating();
    if (removeOnHide_) removeFromSuperview();
}

} // namespace platform::ui
