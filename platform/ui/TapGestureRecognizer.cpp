#include "platform/ui/TapGestureRecognizer.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/Touch.h"

#include <cmath>

namespace platform::ui {

namespace {
constexpr double kAllowableMovement = 10;
constexpr double kNextTapInterval = 0.35;
constexpr double kNextTapDistance = 45;
} // namespace

TapGestureRecognizer::~TapGestureRecognizer() { cancelWait(); }

void TapGestureRecognizer::cancelWait() {
    if (wait_) wait_->invalidate();
    wait_.reset();
}

void TapGestureRecognizer::touchesBegan(const TouchSet& touches, const Event&) {
    cancelWait();
    Point p = touches.front()->locationInView(nullptr);
    if (taps_ == 0 && fingersThisTap_ == 0) {
        start_ = p;
    } else if (std::hypot(p.x - start_.x, p.y - start_.y) > kNextTapDistance) {
        setState(State::Failed);
        return;
    }
    fingersThisTap_ += touches.size();
    if (static_cast<int64_t>(activeTouches().size()) > touchesRequired_) setState(State::Failed);
}

void TapGestureRecognizer::touchesMoved(const TouchSet& touches, const Event&) {
    for (auto& t : touches) {
        Point p = t->locationInView(nullptr);
        if (std::hypot(p.x - start_.x, p.y - start_.y) > kAllowableMovement) {
            setState(State::Failed);
            return;
        }
    }
}

void TapGestureRecognizer::touchesEnded(const TouchSet&, const Event&) {
    if (!activeTouches().empty()) return;
    if (static_cast<int64_t>(fingersThisTap_) != touchesRequired_) {
        setState(State::Failed);
        return;
    }
    fingersThisTap_ = 0;
    if (++taps_ >= tapsRequired_) {
        setState(kGestureRecognized);
        return;
    }
    std::weak_ptr<TapGestureRecognizer> weak = std::static_pointer_cast<TapGestureRecognizer>(shared_from_this());
    wait_ = RunLoop::main().postDelayed(kNextTapInterval, [weak] {
        if (auto self = weak.lock()) {
            self->wait_.reset();
            if (self->state() == State::Possible) self->setState(State::Failed);
        }
    });
}

void TapGestureRecognizer::reset() {
    cancelWait();
    taps_ = 0;
    fingersThisTap_ = 0;
}

} // namespace platform::ui
