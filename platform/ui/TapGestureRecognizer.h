#pragma once

#include "platform/ui/GestureRecognizer.h"

namespace platform {
class Timer;
}

namespace platform::ui {

// Recognises a number of taps with a number of fingers. It fails when a finger moves more than 10 points, or
// when the next tap of a multi-tap does not come down within 0.35 s.
class TapGestureRecognizer : public GestureRecognizer {
    APP_OBJECT(TapGestureRecognizer, GestureRecognizer, "UITapGestureRecognizer")

public:
    ~TapGestureRecognizer() override;

    int64_t numberOfTapsRequired() const { return tapsRequired_; }
    void setNumberOfTapsRequired(int64_t taps) { tapsRequired_ = taps; }
    int64_t numberOfTouchesRequired() const { return touchesRequired_; }
    void setNumberOfTouchesRequired(int64_t touches) { touchesRequired_ = touches; }

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void reset() override;

protected:
    TapGestureRecognizer() = default;

private:
    void cancelWait();

    int64_t tapsRequired_ = 1;
    int64_t touchesRequired_ = 1;
    int64_t taps_ = 0;
    size_t fingersThisTap_ = 0;
    Point start_;
    std::shared_ptr<Timer> wait_;
};

} // namespace platform::ui
