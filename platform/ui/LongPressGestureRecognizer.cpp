/*
 * Turns a held touch into a continuous gesture by means of a delayed task on the main run loop.
 * The touch handlers and the task meet in the recogniser's state: while it is Possible, an extra
 * finger, too much movement or a lift makes it Failed, and if none of these happens the task moves
 * it to Began.
 */
#include "platform/ui/LongPressGestureRecognizer.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/Touch.h"

#include <cmath>

namespace platform::ui {

LongPressGestureRecognizer::~LongPressGestureRecognizer() { cancelTimer(); }

void LongPressGestureRecognizer::cancelTimer() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}

void LongPressGestureRecognizer::touchesBegan(const TouchSet&, const Event&) {
    auto active = activeTouches();
    if (static_cast<int64_t>(active.size()) > touchesRequired_) {
        if (state() == State::Possible) setState(State::Failed);
        return;
    }
    if (static_cast<int64_t>(active.size()) < touchesRequired_) return;
    start_ = locationInView(nullptr);
    cancelTimer();
    // The weak reference keeps a waiting task from prolonging the recogniser's life.
    std::weak_ptr<LongPressGestureRecognizer> weak =
        std::static_pointer_cast<LongPressGestureRecognizer>(shared_from_this());
    timer_ = RunLoop::main().postDelayed(minimumPressDuration_, [weak] {
        if (auto self = weak.lock()) {
            self->timer_.reset();
            if (self->state() == State::Possible) self->setState(State::Began);
        }
    });
}

void LongPressGestureRecognizer::touchesMoved(const TouchSet&, const Event&) {
    if (state() == State::Possible) {
        Point p = locationInView(nullptr);
        // Straight-line distance from the start: with the default of 10, a move by 6 and 8
        // measures exactly 10 and still passes.
        if (std::hypot(p.x - start_.x, p.y - start_.y) > allowableMovement_) setState(State::Failed);
    } else {
        setState(State::Changed);
    }
}

void LongPressGestureRecognizer::touchesEnded(const TouchSet&, const Event&) {
    if (state() == State::Possible) {
        setState(State::Failed);
    } else if (activeTouches().empty()) {
        setState(State::Ended);
    }
}

void LongPressGestureRecognizer::reset() { cancelTimer(); }

} // namespace platform::ui
