#include "widgets/NUV_Switch.h"

#include "platform/graphics/AffineTransform.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

using platform::Color;
using platform::Point;
using platform::Rect;
using platform::ui::View;

namespace {

constexpr double kToggleDuration = 0.3;
// The off track starts to shrink a little after the thumb starts to slide.
constexpr double kTrackDelay = 0.075;
constexpr double kBorderWidth = 1.75;

Color rgb(int r, int g, int b) { return Color::rgba(r / 255.0, g / 255.0, b / 255.0); }

std::shared_ptr<View> makeTrack(const Rect& frame, const Color& color) {
    auto track = View::create(frame);
    track->setBackgroundColor(color);
    track->layer()->setCornerRadius(frame.size.height / 2);
    track->layer()->setShouldRasterize(true);
    track->layer()->setRasterizationScale(platform::ui::Screen::main().scale());
    return track;
}

} // namespace

void NUV_Switch::initWithFrame(const Rect& frame) {
    Control::initWithFrame(frame);
    setupUI();
}

void NUV_Switch::setupUI() {
    const double W = frame().size.width, H = frame().size.height;
    shape_ = 0;
    setBackgroundColor(Color::clearColor());

    onBackgroundView_ = makeTrack({0, 0, W, H}, rgb(19, 121, 208));
    addSubview(onBackgroundView_);
    offBackgroundView_ = makeTrack({0, 0, W, H}, Color::whiteColor());
    addSubview(offBackgroundView_);

    thumbView_ = View::create(Rect{0, 0, H - 1, H - 1});
    thumbView_->setBackgroundColor(Color::whiteColor());
    thumbView_->setUserInteractionEnabled(true);
    auto& thumbLayer = *thumbView_->layer();
    thumbLayer.setCornerRadius((H - 3) / 2);
    thumbLayer.setShadowOffset({0, 1});
    thumbLayer.setShadowOpacity(0.3);
    thumbLayer.setShouldRasterize(true);
    thumbLayer.setRasterizationScale(platform::ui::Screen::main().scale());
    addSubview(thumbView_);

    setShadow(true);
    thumbView_->setCenter({thumbView_->bounds().size.width / 2, H / 2});

    auto self = sharedAs<NUV_Switch>();
    auto tap = platform::ui::TapGestureRecognizer::create();
    tap->addTarget(self, &NUV_Switch::handleBgTap);
    tap->setDelegate(self);
    addGestureRecognizer(tap);
    auto pan = platform::ui::PanGestureRecognizer::create();
    pan->addTarget(self, &NUV_Switch::handlePan);
    pan->setDelegate(self);
    thumbView_->addGestureRecognizer(pan);

    setOn(false);
}

double NUV_Switch::offPosition() const { return (thumbView_->bounds().size.width + 3) / 2; }

double NUV_Switch::onPosition() const {
    return onBackgroundView_->frame().size.width - (thumbView_->bounds().size.width + 3) / 2;
}

void NUV_Switch::setOn(bool on) {
    on_ = on;
    const double y = thumbView_->center().y;
    if (on) {
        onBackgroundView_->setAlpha(1);
        offBackgroundView_->setTransform(platform::AffineTransform::scale(0, 0));
        thumbView_->setCenter({onPosition(), y});
    } else {
        onBackgroundView_->setAlpha(0);
        offBackgroundView_->setTransform(platform::AffineTransform::identity());
        thumbView_->setCenter({offPosition(), y});
    }
}

void NUV_Switch::setShape(int shape) {
    shape_ = shape;
    const double H = frame().size.height;
    double track = 0, thumb = 0;
    switch (shape) {
    case 0:
        track = H / 2;
        thumb = (H - 3) / 2;
        break;
    case 1: track = thumb = 4; break;
    case 2: track = thumb = 0; break;
    default: return;
    }
    onBackgroundView_->layer()->setCornerRadius(track);
    offBackgroundView_->layer()->setCornerRadius(track);
    thumbView_->layer()->setCornerRadius(thumb);
}

void NUV_Switch::setShadow(bool shadow) {
    shadow_ = shadow;
    auto& layer = *thumbView_->layer();
    if (shadow) {
        layer.setShadowOffset({0, 1});
        layer.setShadowRadius(0.5);
        layer.setShadowOpacity(0.3);
    } else {
        layer.setShadowRadius(0);
        layer.setShadowOpacity(0);
    }
}

void NUV_Switch::setOnTintColor(const std::optional<Color>& color) {
    onTintColor_ = color;
    onBackgroundView_->setBackgroundColor(color);
}

void NUV_Switch::setTintColor(const std::optional<Color>& color) {
    tintColor_ = color;
    offBackgroundView_->setBackgroundColor(color);
}

void NUV_Switch::setThumbTintColor(const std::optional<Color>& color) {
    thumbTintColor_ = color;
    thumbView_->setBackgroundColor(color);
}

void NUV_Switch::setBorder(View& track, const std::optional<Color>& color) {
    if (color) track.layer()->setBorderColor(*color);
    track.layer()->setBorderWidth(color ? kBorderWidth : 0);
}

void NUV_Switch::setOnTintBorderColor(const std::optional<Color>& color) {
    onTintBorderColor_ = color;
    setBorder(*onBackgroundView_, color);
}

void NUV_Switch::setTintBorderColor(const std::optional<Color>& color) {
    tintBorderColor_ = color;
    setBorder(*offBackgroundView_, color);
}

void NUV_Switch::animateToDestination(Point centerPoint, double duration, bool on) {
    std::weak_ptr<NUV_Switch> weak = sharedAs<NUV_Switch>();
    View::animateWithDuration(
        duration, 0, platform::ui::ViewAnimationOptionCurveEaseOut,
        [&] {
            thumbView_->setCenter(centerPoint);
            onBackgroundView_->setAlpha(on ? 1 : 0);
        },
        [weak, on](bool finished) {
            // A newer slide that cut this one short decides the state instead.
            if (!finished) return;
            if (auto self = weak.lock()) self->updateSwitch(on);
        });
    View::animateWithDuration(duration, kTrackDelay, platform::ui::ViewAnimationOptionCurveEaseOut, [&] {
        offBackgroundView_->setTransform(on ? platform::AffineTransform::scale(0, 0)
                                            : platform::AffineTransform::identity());
    });
}

void NUV_Switch::updateSwitch(bool on) {
    if (on != on_) setOn(on);
    // Sent even when the state did not change: a drag that snaps back still reports.
    sendActionsForControlEvents(platform::ui::ControlEventValueChanged);
}

void NUV_Switch::handleBgTap(platform::ui::TapGestureRecognizer& recognizer) {
    if (recognizer.state() != platform::ui::kGestureRecognized) return;
    const double y = thumbView_->center().y;
    if (on_)
        animateToDestination({offPosition(), y}, kToggleDuration, false);
    else
        animateToDestination({onPosition(), y}, kToggleDuration, true);
}

void NUV_Switch::handlePan(platform::ui::PanGestureRecognizer& recognizer) {
    using State = platform::ui::GestureRecognizerState;
    const View* thumb = thumbView_.get();
    const Point translation = recognizer.translationInView(thumb);
    const Point velocity = recognizer.velocityInView(thumb);
    const double y = thumbView_->center().y;
    const double x = thumbView_->center().x + translation.x;
    const State state = recognizer.state();

    if (x >= offPosition() && x <= onPosition()) {
        thumbView_->setCenter({x, y});
        recognizer.setTranslation({0, 0}, thumb);
        if (state != State::Ended) return;
        if (velocity.x < 0) animateToDestination({offPosition(), y}, kToggleDuration, false);
        // A thumb let go right at the on end of an off switch must still turn it on, or it would show on while
        // reporting off.
        else if (thumbView_->center().x < onPosition() || !on_)
            animateToDestination({onPosition(), y}, kToggleDuration, true);
        return;
    }
    if (state == State::Began || state == State::Changed)
        animateToDestination(velocity.x >= 0 ? Point{onPosition(), y} : Point{offPosition(), y}, kToggleDuration,
                             velocity.x >= 0);
}
