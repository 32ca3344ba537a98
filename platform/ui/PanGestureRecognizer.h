#pragma once

#include "platform/ui/GestureRecognizer.h"

#include <limits>

namespace platform::ui {

// Recognises fingers dragged across the screen: began once they have moved 10 points, changed on every move,
// ended when they lift. Translation counts from the touch-down point (or from what setTranslation set); velocity
// in points per second comes from the last two samples, the lift-off included, so a finger that rests before it
// lifts ends with no velocity.
class PanGestureRecognizer : public GestureRecognizer {
    APP_OBJECT(PanGestureRecognizer, GestureRecognizer, "UIPanGestureRecognizer")

public:
    int64_t minimumNumberOfTouches() const { return minimumTouches_; }
    void setMinimumNumberOfTouches(int64_t touches) { minimumTouches_ = touches; }
    int64_t maximumNumberOfTouches() const { return maximumTouches_; }
    void setMaximumNumberOfTouches(int64_t touches) { maximumTouches_ = touches; }

    Point translationInView(const View* view) const;
    void setTranslation(Point translation, const View* view);
    Point velocityInView(const View* view) const;

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void reset() override;

protected:
    PanGestureRecognizer() = default;

    // Asked once the movement passes the threshold (window coordinates); false makes the recogniser fail.
    virtual bool shouldBeginWithTranslation(Point /*translation*/) { return true; }
    static constexpr double kHysteresis = 10;

private:
    Point centroid() const;
    void sample(double timestamp);

    int64_t minimumTouches_ = 1;
    int64_t maximumTouches_ = std::numeric_limits<int64_t>::max();
    Point base_;
    Point last_, previous_;
    double lastTime_ = 0, previousTime_ = 0;
    int samples_ = 0;
};

} // namespace platform::ui
