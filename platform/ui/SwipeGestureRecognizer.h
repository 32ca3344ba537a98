#pragma once

#include "platform/ui/GestureRecognizer.h"

namespace platform::ui {

// Swipe directions (flags, the toolkit's values).
enum SwipeDirection : unsigned {
    SwipeDirectionRight = 1 << 0,
    SwipeDirectionLeft = 1 << 1,
    SwipeDirectionUp = 1 << 2,
    SwipeDirectionDown = 1 << 3,
};

// Recognises a quick stroke in one of the allowed directions: at least 50 points along it, mostly straight,
// within 0.5 s of touch-down. A discrete gesture.
class SwipeGestureRecognizer : public GestureRecognizer {
    APP_OBJECT(SwipeGestureRecognizer, GestureRecognizer, "UISwipeGestureRecognizer")

public:
    unsigned direction() const { return direction_; }
    void setDirection(unsigned direction) { direction_ = direction; }
    int64_t numberOfTouchesRequired() const { return touchesRequired_; }
    void setNumberOfTouchesRequired(int64_t touches) { touchesRequired_ = touches; }

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;

protected:
    SwipeGestureRecognizer() = default;

private:
    unsigned direction_ = SwipeDirectionRight;
    int64_t touchesRequired_ = 1;
    Point start_;
    double startTime_ = 0;
};

} // namespace platform::ui
