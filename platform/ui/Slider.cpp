/*
 * Maps a value to a thumb position for drawing and a finger position back to a value for dragging.
 * A drag starts only near the thumb, remembers where the thumb was gripped, and then updates the
 * value and sends the change events. Drawing and hit testing use the same track and thumb
 * rectangles, so what is seen is what can be grabbed.
 */
#include "platform/ui/Slider.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Touch.h"

#include <algorithm>

namespace platform::ui {

namespace {
constexpr double kTrackHeight = 2;
constexpr double kHeight = 31;
// How far around the thumb a touch still grabs it.
constexpr double kGrabSlop = 10;
constexpr Color kMaximumTrack = Color::white(0.71);
} // namespace

void Slider::initWithFrame(const Rect& frame) {
    Control::initWithFrame(frame);
    // Drawn for the bounds: a new size draws it anew.
    layer()->setNeedsDisplayOnBoundsChange(true);
}

void Slider::setValue(float value, bool) {
    // The upper bound is raised to at least the minimum because std::clamp is undefined when its
    // bounds are reversed.
    float v = std::clamp(value, minimum_, std::max(minimum_, maximum_));
    if (v == value_) return;
    value_ = v;
    setNeedsDisplay();
}

// A minimum above the maximum pulls the maximum up with it. The redraw is asked for here as well
// because setValue returns early when the value stays the same, though the thumb still moves: at
// 0.5 in 0 to 1, a minimum of 0.25 shifts it from a half to a third of its travel.
void Slider::setMinimumValue(float value) {
    minimum_ = value;
    if (maximum_ < minimum_) maximum_ = minimum_;
    setValue(value_);
    setNeedsDisplay();
}

void Slider::setMaximumValue(float value) {
    maximum_ = value;
    if (minimum_ > maximum_) minimum_ = maximum_;
    setValue(value_);
    setNeedsDisplay();
}

void Slider::setMinimumTrackTintColor(const std::optional<Color>& color) {
    minimumTrackTint_ = color;
    setNeedsDisplay();
}

void Slider::setMaximumTrackTintColor(const std::optional<Color>& color) {
    maximumTrackTint_ = color;
    setNeedsDisplay();
}

void Slider::setThumbTintColor(const std::optional<Color>& color) {
    thumbTint_ = color;
    setNeedsDisplay();
}

void Slider::setThumbImage(const std::shared_ptr<Image>& image, unsigned state) {
    if (image)
        thumbImages_[state] = image;
    else
        thumbImages_.erase(state);
    setNeedsDisplay();
}

std::shared_ptr<Image> Slider::thumbImageForState(unsigned state) const {
    // An exact match on the state bits wins, then the normal image; null means the thumb is drawn
    // as a circle.
    if (auto it = thumbImages_.find(state); it != thumbImages_.end()) return it->second;
    if (auto it = thumbImages_.find(ControlStateNormal); it != thumbImages_.end()) return it->second;
    return nullptr;
}

Size Slider::thumbSize() const {
    auto image = currentThumbImage();
    return image ? image->size() : Size{kThumbSize, kThumbSize};
}

Rect Slider::trackRectForBounds(const Rect& bounds) const {
    return Rect(bounds.origin.x, bounds.midY() - kTrackHeight / 2, bounds.size.width, kTrackHeight);
}

// The thumb travels the track's width less its own. On a 200 wide track at x 0 with a 28 wide
// thumb, the travel is 172, so 0.5 in 0 to 1 gives x 86. An empty range puts the thumb at the left
// end instead of dividing by zero.
Rect Slider::thumbRectForBounds(const Rect& bounds, const Rect& track, float value) const {
    Size t = thumbSize();
    double span = maximum_ > minimum_ ? (value - minimum_) / (maximum_ - minimum_) : 0;
    double x = track.origin.x + span * std::max(0.0, track.size.width - t.width);
    return Rect(x, bounds.midY() - t.height / 2, t.width, t.height);
}

// Reverses thumbRectForBounds: it takes the thumb's left edge, not its centre, so 86 in that
// example gives 0.5 again. The tiny lower limit avoids a division by zero when the thumb fills the
// track.
float Slider::valueAt(double thumbX) const {
    Rect b = bounds();
    Rect track = trackRectForBounds(b);
    double span = std::max(1e-9, track.size.width - thumbSize().width);
    double f = std::clamp((thumbX - track.origin.x) / span, 0.0, 1.0);
    return static_cast<float>(minimum_ + f * (maximum_ - minimum_));
}

Size Slider::sizeThatFits(Size size) const { return {size.width, kHeight}; }

bool Slider::beginTrackingWithTouch(const Touch& touch, const Event*) {
    Rect b = bounds();
    Rect thumb = thumbRectForBounds(b, trackRectForBounds(b), value_);
    Point p = touch.locationInView(this);
    moved_ = false;
    if (!thumb.insetBy(-kGrabSlop, -kGrabSlop).contains(p)) return false;
    // Keeps the grip point, so the thumb does not jump under the finger: a touch at 96 on a thumb
    // at 86 stores 10.
    grabOffset_ = p.x - thumb.origin.x;
    return true;
}

bool Slider::continueTrackingWithTouch(const Touch& touch, const Event* event) {
    float next = valueAt(touch.locationInView(this).x - grabOffset_);
    if (next != value_) {
        // Written directly, as valueAt already stays in the range.
        value_ = next;
        moved_ = true;
        setNeedsDisplay();
        if (continuous_) sendActionsForControlEvents(ControlEventValueChanged, event);
    }
    return true;
}

void Slider::endTrackingWithTouch(const Touch* touch, const Event* event) {
    Control::endTrackingWithTouch(touch, event);
    // A drag that never changed the value sends nothing here.
    if (!continuous_ && moved_) sendActionsForControlEvents(ControlEventValueChanged, event);
}

void Slider::drawRect(const Rect&) {
    GraphicsContext* c = GraphicsContext::current();
    if (!c) return;
    Rect b = bounds();
    Rect track = trackRectForBounds(b);
    Rect thumb = thumbRectForBounds(b, track, value_);
    // The two track colours meet at the thumb's centre.
    double split = thumb.midX();
    c->setFillColor(minimumTrackTint_.value_or(tintColor()));
    c->fillRect(Rect(track.origin.x, track.origin.y, split - track.origin.x, track.size.height));
    c->setFillColor(maximumTrackTint_.value_or(kMaximumTrack));
    c->fillRect(Rect(split, track.origin.y, track.maxX() - split, track.size.height));
    if (auto image = currentThumbImage()) {
        c->drawImage(*image, thumb);
        return;
    }
    // The saved state confines the shadow to the thumb.
    c->saveGState();
    c->setShadow({0, 2}, 3, Color::blackColor().withAlpha(0.25));
    c->setFillColor(thumbTint_.value_or(Color::whiteColor()));
    c->fillEllipse(thumb);
    c->restoreGState();
}

} // namespace platform::ui
