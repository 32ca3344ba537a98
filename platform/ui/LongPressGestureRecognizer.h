#pragma once

#include "platform/ui/GestureRecognizer.h"

namespace platform {
class Timer;
}

namespace platform::ui {

// Recognises fingers held down for a minimum duration (0.5 s by default) without moving more than the allowable
// movement (10 points); a continuous gesture: began when the time is up, changed as the fingers move, ended when
// they lift.
class LongPressGestureRecognizer : public GestureRecognizer {
    APP_OBJECT(LongPressGestureRecognizer, GestureRecognizer, "UILongPressGestureRecognizer")

public:
    ~LongPressGestureRecognizer() override;

    double minimumPressDuration() const { return minimumPressDuration_; }
    void setMinimumPressDuration(double seconds) { minimumPressDuration_ = seconds; }
    double allowableMovement() const { return allowableMovement_; }
    void setAllowableMovement(double points) { allowableMovement_ = points; }
    int64_t numberOfTouchesRequired() const { return touchesRequired_; }
    void setNumberOfTouchesRequired(int64_t touches) { touchesRequired_ = touches; }

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void reset() override;

protected:
    LongPressGestureRecognizer() = default;

private:
    void cancelTimer();

    double minimumPressDuration_ = 0.5;
    double allowableMovement_ = 10;
    int64_t touchesRequired_ = 1;
    Point start_;
    std::shared_ptr<Timer> timer_;
};

} // namespace platform::ui
