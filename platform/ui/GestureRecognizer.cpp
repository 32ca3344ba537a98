/*
 * Runs the state machine shared by gesture recognisers. Subclasses ask for a state through
 * setState, which checks required failures, rival recognisers and delegates before it lets a
 * gesture leave the possible state. The touch dispatcher is told of each outcome and calls back
 * through the passkey methods to fail rivals, release a waiting recogniser or reset a finished
 * one. Actions run only after a state has been accepted and stored.
 */
#include "platform/ui/GestureRecognizer.h"

#include "platform/ui/GestureRecognizerDelegate.h"
#include "platform/ui/Touch.h"
#include "platform/ui/TouchDispatcher.h"
#include "platform/ui/View.h"

#include <algorithm>

namespace platform::ui {

GestureRecognizer::GestureRecognizer() = default;
GestureRecognizer::~GestureRecognizer() = default;

void GestureRecognizer::addAction(Action action, const void* target) { addEntry({std::move(action), target, {}}); }

// The key holds the bytes of the method pointer. Actions added without a method have an empty key
// and are never merged.
void GestureRecognizer::addEntry(Entry entry) {
    // The same target and method added twice is kept once, as the toolkit does.
    if (!entry.key.empty()) {
        for (auto& e : actions_)
            if (e.target == entry.target && e.key == entry.key) return;
    }
    actions_.push_back(std::move(entry));
}

void GestureRecognizer::removeTarget(const void* target) {
    if (!target) {
        actions_.clear();
        return;
    }
    std::erase_if(actions_, [&](auto& e) { return e.target == target; });
}

// Works on a copy of the list, because an action may add or remove targets while it runs, and
// holds the recogniser in case an action drops its last owner.
void GestureRecognizer::sendActions() {
    auto keep = shared_from_this();
    auto actions = actions_;
    for (auto& e : actions)
        if (e.action) e.action(*this);
}

// A recogniser that has already ended, been cancelled or failed keeps that state here, as only a
// reset leaves it.
void GestureRecognizer::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    if (!enabled) {
        if (state_ == State::Began || state_ == State::Changed)
            setState(State::Cancelled);
        else if (state_ == State::Possible)
            setState(State::Failed);
    }
    enabled_ = enabled;
}

// A recogniser requiring itself would wait on its own possible state, so that request is ignored,
// as is null.
void GestureRecognizer::requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other) {
    if (other && other.get() != this) failureRequirements_.push_back(other);
}

bool GestureRecognizer::shouldBegin() {
    if (auto d = delegate(); d && !d->gestureRecognizerShouldBegin(*this)) return false;
    auto own = view();
    if (own && !own->gestureRecognizerShouldBegin(*this)) return false;
    // The touched views have a say too: a control keeps a single tap on its ancestors from taking its touch.
    for (auto& touch : touches_) {
        auto hit = touch->view();
        if (hit && hit != own && !hit->gestureRecognizerShouldBegin(*this)) return false;
    }
    return true;
}

// Returns strong references, each recogniser once even when it shares several touches with this
// one.
std::vector<std::shared_ptr<GestureRecognizer>> GestureRecognizer::sharingTouches() const {
    std::vector<std::shared_ptr<GestureRecognizer>> out;
    for (auto& touch : touches_)
        for (auto& gr : touch->gestureRecognizers())
            if (gr.get() != this && std::find(out.begin(), out.end(), gr) == out.end()) out.push_back(gr);
    return out;
}

bool GestureRecognizer::canRecognizeWith(GestureRecognizer& other) {
    if (auto d = delegate(); d && d->gestureRecognizerShouldRecognizeSimultaneously(*this, other)) return true;
    if (auto d = other.delegate(); d && d->gestureRecognizerShouldRecognizeSimultaneously(other, *this)) return true;
    return false;
}

// Ended counts as active: a rival that has recognised keeps blocking on the shared touches until
// it is reset.
bool GestureRecognizer::blockedByOther() const {
    for (auto& other : sharingTouches()) {
        auto s = other->state_;
        bool active = s == State::Began || s == State::Changed || s == State::Ended;
        if (active && !const_cast<GestureRecognizer*>(this)->canRecognizeWith(*other)) return true;
    }
    return false;
}

// A requirement without touches is not taking part in the gesture, so waiting for it could hold
// this one back with nothing to settle it.
bool GestureRecognizer::waitingForFailures() const {
    for (auto& weak : failureRequirements_) {
        auto req = weak.lock();
        if (req && req->state_ == State::Possible && !req->touches_.empty()) return true;
    }
    return false;
}

// A single tap that requires a double tap to fail asks for Ended while the other is still
// Possible. The request is stored in pendingState_ and state_ stays Possible. Once the double tap
// has failed, applyPendingIfReady repeats the request, which then goes through the remaining
// checks.
void GestureRecognizer::setState(State state) {
    auto keep = shared_from_this();
    State old = state_;
    bool recognizing = old == State::Possible && (state == State::Began || state == State::Ended);
    if (recognizing) {
        // While one request waits, later ones to begin or end are dropped, so the first one stored
        // is the one applied.
        if (pending_) return;
        for (auto& weak : failureRequirements_) {
            auto req = weak.lock();
            if (req && (req->state_ == State::Began || req->state_ == State::Changed || req->state_ == State::Ended))
                state = State::Failed;
        }
        if (state != State::Failed && waitingForFailures()) {
            pending_ = true;
            pendingState_ = state;
            TouchDispatcher::shared().addPending(std::static_pointer_cast<GestureRecognizer>(keep));
            return;
        }
    }
    // shouldBegin comes last, so delegates and views are asked only when nothing else has ruled
    // the gesture out.
    if (recognizing && state != State::Failed && (!enabled_ || blockedByOther() || !shouldBegin()))
        state = State::Failed;
    // A repeated Changed passes, since every movement has to reach the actions.
    if (state == old && state != State::Changed) return;
    // Finished states change only by reset; a change needs a begun gesture.
    if (old == State::Ended || old == State::Cancelled || old == State::Failed) return;
    if (state == State::Changed && old == State::Possible) return;
    if (state == State::Possible) return;

    // Stored before the dispatcher and the actions run, so both read the new state. A failure goes
    // to the dispatcher alone and sends no actions.
    state_ = state;
    pending_ = false;
    auto& dispatcher = TouchDispatcher::shared();
    if (state == State::Failed) {
        dispatcher.failed(*this);
        return;
    }
    if (recognizing) dispatcher.recognized(*this);
    sendActions();
    if (state == State::Ended || state == State::Cancelled) dispatcher.finished(*this);
}

// The flag must be cleared first, because setState ignores a request to recognise while one is
// pending.
void GestureRecognizer::applyPending() {
    pending_ = false;
    setState(pendingState_);
}

// Only recognisers still in Possible are failed; a gesture already under way is left alone.
void GestureRecognizer::failOthersSharingTouches(TouchDispatcherKey) {
    for (auto& other : sharingTouches())
        if (other->state_ == State::Possible && !canRecognizeWith(*other)) {
            other->pending_ = false;
            other->setState(State::Failed);
        }
}

void GestureRecognizer::failIfWaitingFor(TouchDispatcherKey, const GestureRecognizer& other) {
    if (!pending_) return;
    for (auto& req : failureRequirements_)
        if (req.lock().get() == &other) {
            pending_ = false;
            setState(State::Failed);
            return;
        }
}

void GestureRecognizer::applyPendingIfReady(TouchDispatcherKey) {
    if (pending_ && !waitingForFailures()) applyPending();
}

// Writes state_ directly because setState refuses to return to Possible. reset runs last, so a
// subclass sees the base already cleared.
void GestureRecognizer::resetAfterGesture(TouchDispatcherKey) {
    touches_.clear();
    state_ = State::Possible;
    pending_ = false;
    reset();
}

TouchSet GestureRecognizer::activeTouches() const {
    TouchSet out;
    for (auto& t : touches_)
        if (t->phase() != TouchPhase::Ended && t->phase() != TouchPhase::Cancelled) out.push_back(t);
    return out;
}

// Touches at (10, 20) and (30, 40) give (20, 30). With no touches the result is the origin, which
// avoids dividing by zero.
Point GestureRecognizer::locationInView(const View* view) const {
    if (touches_.empty()) return {};
    double x = 0, y = 0;
    for (auto& t : touches_) {
        Point p = t->locationInView(view);
        x += p.x;
        y += p.y;
    }
    double n = static_cast<double>(touches_.size());
    return {x / n, y / n};
}

size_t GestureRecognizer::numberOfTouches() const { return activeTouches().size(); }

// The index counts active touches only, so when the first of two lifts, the second becomes index
// 0. An index past the end gives the origin.
Point GestureRecognizer::locationOfTouch(size_t index, const View* view) const {
    auto active = activeTouches();
    return index < active.size() ? active[index]->locationInView(view) : Point{};
}

void GestureRecognizer::touchesBegan(const TouchSet&, const Event&) {}
void GestureRecognizer::touchesMoved(const TouchSet&, const Event&) {}
void GestureRecognizer::touchesEnded(const TouchSet&, const Event&) {}
void GestureRecognizer::touchesCancelled(const TouchSet&, const Event&) {
    if (state_ == State::Began || state_ == State::Changed)
        setState(State::Cancelled);
    else if (state_ == State::Possible)
        setState(State::Failed);
}

} // namespace platform::ui
