#pragma once

#include "platform/ui/GestureRecognizer.h"

namespace platform::ui {

// Recognises two fingers moving apart or together: began once their distance changed by 5 points, scale is the
// distance over the distance at the start (times the scale set last), velocity in scale per second.
class PinchGestureRecognizer : public GestureRecognizer {
    APP_OBJECT(PinchGestureRecognizer, GestureRecognizer, "UIPinchGestureRecognizer")

public:
    double scale() const { return scale_; }
    // Sets the scale to continue from (an action that applies the scale as it goes sets it back to 1).
    void setScale(double scale);
    double velocity() const { return velocity_; }

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void reset() override;

protected:
    PinchGestureRecognizer() = default;

private:
    double distance() const;

    double scale_ = 1;
    double startDistance_ = 0;
    double baseScale_ = 1;
    double lastTime_ = 0;
    double velocity_ = 0;
};

} // namespace platform::ui
