/*
 * Routes an event's touches, first to gesture recognisers and then to the touched views. A touch
 * gets a record at touch-down, which remembers what its view has been told and what is still held
 * back. Dispatching updates the records, and a flush later releases held touches once no
 * recogniser delays them. Recognisers call back in when they recognise, fail or finish, which can
 * cancel view touches, wake waiting recognisers or start a flush. Resets and pruning wait until
 * the outermost dispatch is over, because raw record pointers are in use before that.
 */
#include "platform/ui/TouchDispatcher.h"

#include "platform/core/LaunchScope.h"
#include "platform/ui/Event.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/GestureRecognizerDelegate.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace platform::ui {

namespace {
// A touch-down this close in time and place to the last lift-off continues its tap count.
constexpr double kMultiTapInterval = 0.35;
constexpr double kMultiTapDistance = 45;

// These values index the four touch sets in dispatch. Stationary touches have no entry because
// they are not delivered.
enum Phase { kBegan, kMoved, kEnded, kCancelled };

// In these states a recogniser receives no more touches from dispatch, and it becomes due for a
// reset.
bool terminal(GestureRecognizerState s) {
    return s == GestureRecognizerState::Ended || s == GestureRecognizerState::Cancelled ||
           s == GestureRecognizerState::Failed;
}
} // namespace

TouchDispatcher& TouchDispatcher::shared() { return *LaunchScope::shared<TouchDispatcher>(); }

// Gives null for a touch that was never begun here or whose record has been pruned.
TouchDispatcher::Record* TouchDispatcher::find(const Touch* touch) {
    for (auto& r : records_)
        if (r->touch.get() == touch) return r.get();
    return nullptr;
}

void TouchDispatcher::begin(Window& window, Event& event, const std::shared_ptr<Touch>& touch) {
    auto record = std::make_unique<Record>();
    record->touch = touch;
    Point location = touch->locationInView(nullptr);
    auto hit = window.hitTest(location, &event);

    double dx = location.x - lastTapLocation_.x, dy = location.y - lastTapLocation_.y;
    // With a single tap lifted at 10.0, a touch-down at 10.3 that lies 27 across and 36 down is
    // 0.3 later and exactly 45 away, so its count is 2. At 10.4 it would start again at 1. A time
    // before the last lift-off also starts again.
    bool continues = lastTapWindow_.lock().get() == &window && touch->timestamp() >= lastTapTime_ &&
                     touch->timestamp() - lastTapTime_ <= kMultiTapInterval && std::hypot(dx, dy) <= kMultiTapDistance;
    // Attached before the delegates are asked, so they can already read the touch's view, window
    // and tap count.
    touch->attach({}, std::static_pointer_cast<Window>(window.shared_from_this()), hit,
                  continues ? lastTapCount_ + 1 : 1);

    // Walks from the hit view up to the root. With no hit there are no recognisers, but the touch
    // still gets its record.
    for (auto v = hit; v; v = v->superview()) {
        // A copy, because a delegate's answer may run code that changes the view's own list.
        auto recognizers = v->gestureRecognizers();
        for (auto& gr : recognizers) {
            if (!gr->enabled() || gr->isPending({})) continue;
            if (auto d = gr->delegate(); d && !d->gestureRecognizerShouldReceiveTouch(*gr, *touch)) continue;
            touch->addGestureRecognizer({}, gr);
            gr->addTouch({}, touch);
        }
    }
    // Each record sits behind its own pointer, so Record pointers stay valid when the list grows.
    records_.push_back(std::move(record));
}

void TouchDispatcher::dispatch(Window& window, Event& event) {
    auto keepWindow = window.shared_from_this();
    auto keepEvent = std::static_pointer_cast<Event>(event.shared_from_this());
    // A handler may dispatch another event. The nested call leaves the flag set and skips the
    // clean-up, so the records this call points at are not pruned under it.
    bool outer = !dispatching_;
    dispatching_ = true;

    for (auto& touch : event.allTouches())
        if (touch->phase() == TouchPhase::Began && !find(touch.get())) begin(window, event, touch);

    std::vector<Record*> records;
    for (auto& touch : event.allTouches()) {
        Record* r = find(touch.get());
        if (!r || touch->phase() == TouchPhase::Stationary) continue;
        // Kept for touches that are held back: a later flush delivers them with the last event
        // they changed in.
        r->event = keepEvent;
        records.push_back(r);
    }

    // Recognisers first, each with its share of the event's touches.
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers;
    // For one touch this puts the hit view's recognisers ahead of its ancestors'. A recogniser
    // shared by several touches is listed once and gets them together.
    for (Record* r : records)
        for (auto& gr : r->touch->gestureRecognizers())
            if (std::find(recognizers.begin(), recognizers.end(), gr) == recognizers.end()) recognizers.push_back(gr);
    for (auto& gr : recognizers) {
        TouchSet byPhase[4];
        for (Record* r : records) {
            auto rs = r->touch->gestureRecognizers();
            bool mine = std::find(rs.begin(), rs.end(), gr) != rs.end();
            if (!mine) continue;
            switch (r->touch->phase()) {
            case TouchPhase::Began: byPhase[kBegan].push_back(r->touch); break;
            case TouchPhase::Moved: byPhase[kMoved].push_back(r->touch); break;
            case TouchPhase::Ended: byPhase[kEnded].push_back(r->touch); break;
            case TouchPhase::Cancelled: byPhase[kCancelled].push_back(r->touch); break;
            case TouchPhase::Stationary: break;
            }
        }
        // Checked again before every call, since the previous one may have changed the state. A
        // recogniser that fails in touchesMoved gets no touchesEnded from the same event.
        auto live = [&] { return gr->enabled() && !gr->isPending({}) && !terminal(gr->state()); };
        if (!byPhase[kBegan].empty() && live()) gr->touchesBegan(byPhase[kBegan], event);
        if (!byPhase[kMoved].empty() && live()) gr->touchesMoved(byPhase[kMoved], event);
        if (!byPhase[kEnded].empty() && live()) gr->touchesEnded(byPhase[kEnded], event);
        if (!byPhase[kCancelled].empty() && live()) gr->touchesCancelled(byPhase[kCancelled], event);
    }

    // Then the views, unless a recogniser took the touches or holds them back.
    std::vector<Record*> began, moved, ended, cancelled;
    // Sorted after the recognisers have run, so a recognition during this event has already marked
    // its touches cancelled and the views miss this phase.
    for (Record* r : records) {
        auto& t = *r->touch;
        if (r->cancelled || !t.view()) continue;
        switch (t.phase()) {
        case TouchPhase::Began:
            if (delaysBegan(t))
                r->beganQueued = true;
            else
                began.push_back(r);
            break;
        case TouchPhase::Moved:
            // One flag stands for any number of held moves. The view gets a single move, showing
            // the touch where it is by then.
            if (r->beganQueued)
                r->movedQueued = true;
            else
                moved.push_back(r);
            break;
        case TouchPhase::Ended:
            // An end also waits when its begin is still held, otherwise the view would see the
            // lift before the touch-down.
            if (r->beganQueued || delaysEnded(t))
                r->endedQueued = true;
            else
                ended.push_back(r);
            break;
        case TouchPhase::Cancelled:
            // Held phases are dropped, and the view hears of the cancellation only if it heard of
            // the begin.
            r->beganQueued = r->movedQueued = r->endedQueued = false;
            if (r->beganDelivered) cancelled.push_back(r);
            r->cancelled = true;
            break;
        case TouchPhase::Stationary: break;
        }
    }
    deliver(kBegan, began);
    deliver(kMoved, moved);
    deliver(kEnded, ended);
    deliver(kCancelled, cancelled);

    for (Record* r : records) {
        auto phase = r->touch->phase();
        if (phase != TouchPhase::Ended && phase != TouchPhase::Cancelled) continue;
        r->done = true;
        // A cancelled touch is no tap, so it leaves the multi-tap memory alone.
        if (phase == TouchPhase::Ended) {
            lastTapLocation_ = r->touch->locationInView(nullptr);
            lastTapTime_ = r->touch->timestamp();
            lastTapCount_ = r->touch->tapCount();
            lastTapWindow_ = r->touch->window();
        }
    }
    if (!outer) return;
    dispatching_ = false;
    // Resets are refused while dispatching_ is set, so recognisers that finished during this event
    // are reset now.
    for (auto& gr : recognizers) resetIfFinished(*gr);
    flush();
}

bool TouchDispatcher::delaysBegan(const Touch& touch) {
    for (auto& gr : touch.gestureRecognizers())
        if (gr->delaysTouchesBegan() && gr->state() == GestureRecognizerState::Possible) return true;
    return false;
}

bool TouchDispatcher::delaysEnded(const Touch& touch) {
    for (auto& gr : touch.gestureRecognizers())
        if (gr->delaysTouchesEnded() && gr->state() == GestureRecognizerState::Possible && gr->enabled()) return true;
    return false;
}

void TouchDispatcher::deliver(int phase, const std::vector<Record*>& records) {
    // One call per view with all of its touches of the phase, as the toolkit groups them.
    std::vector<std::pair<std::shared_ptr<View>, std::pair<TouchSet, std::shared_ptr<Event>>>> groups;
    for (Record* r : records) {
        auto view = r->touch->view();
        if (!view) continue;
        auto it = std::find_if(groups.begin(), groups.end(), [&](auto& g) { return g.first == view; });
        if (it == groups.end()) {
            groups.push_back({view, {{}, r->event}});
            it = groups.end() - 1;
        }
        it->second.first.push_back(r->touch);
        // Set before the views are called, so a recogniser that cancels touches from inside a
        // handler sees what has been delivered.
        if (phase == kBegan) r->beganDelivered = true;
        if (phase == kEnded || phase == kCancelled) r->endedDelivered = true;
    }
    // The groups hold the views and events strongly, so a handler that removes its view does not
    // destroy it during the call.
    for (auto& [view, payload] : groups) {
        const Event* event = payload.second.get();
        switch (phase) {
        case kBegan: view->touchesBegan(payload.first, event); break;
        case kMoved: view->touchesMoved(payload.first, event); break;
        case kEnded: view->touchesEnded(payload.first, event); break;
        case kCancelled: view->touchesCancelled(payload.first, event); break;
        }
    }
}

// A delivery can end in another flush (a view disabling a recogniser that fails and flushes): that flush runs after
// this one's deliveries, and the records are pruned only at the end, so none goes while its pointer is held.
void TouchDispatcher::flush() {
    if (dispatching_) return;
    if (flushing_) {
        flushAgain_ = true;
        return;
    }
    flushing_ = true;
    do {
        flushAgain_ = false;
        std::vector<Record*> began, moved, ended;
        for (auto& r : records_) {
            if (r->cancelled || !r->touch->view()) continue;
            // A touch that began, moved and lifted while held gets all three calls in this round,
            // in that order.
            if (r->beganQueued && !delaysBegan(*r->touch)) {
                r->beganQueued = false;
                began.push_back(r.get());
                if (r->movedQueued) moved.push_back(r.get());
                r->movedQueued = false;
            }
            if (!r->beganQueued && r->endedQueued && !delaysEnded(*r->touch)) {
                r->endedQueued = false;
                ended.push_back(r.get());
            }
        }
        deliver(kBegan, began);
        deliver(kMoved, moved);
        deliver(kEnded, ended);
    } while (flushAgain_);
    flushing_ = false;
    prune();
}

// A record goes once the finger is up, no begin or end is held and no living recogniser still has
// the touch.
void TouchDispatcher::prune() {
    std::erase_if(records_, [](auto& r) {
        return r->done && !r->beganQueued && !r->endedQueued && r->touch->gestureRecognizers().empty();
    });
}

void TouchDispatcher::cancelViewTouches(GestureRecognizer& recognizer) {
    std::vector<Record*> cancelled;
    for (auto& touch : recognizer.touches({})) {
        Record* r = find(touch.get());
        if (!r || r->cancelled) continue;
        // Marked before delivery, so later dispatches and flushes pass this touch by. A view that
        // has already had its end gets no cancellation.
        r->cancelled = true;
        r->beganQueued = r->movedQueued = r->endedQueued = false;
        if (r->beganDelivered && !r->endedDelivered) cancelled.push_back(r);
    }
    deliver(kCancelled, cancelled);
}

void TouchDispatcher::recognized(GestureRecognizer& recognizer) {
    auto keep = recognizer.shared_from_this();
    // The other recognisers on these touches, and those waiting for this one to fail, fail now.
    recognizer.failOthersSharingTouches({});
    // A copy, because a recogniser that fails here can call back into failed(), which edits the
    // list.
    auto waiting = pending_;
    for (auto& weak : waiting)
        if (auto p = weak.lock()) p->failIfWaitingFor({}, recognizer);
    if (recognizer.cancelsTouchesInView()) cancelViewTouches(recognizer);
}

void TouchDispatcher::failed(GestureRecognizer& recognizer) {
    auto keep = recognizer.shared_from_this();
    auto waiting = pending_;
    for (auto& weak : waiting) {
        auto p = weak.lock();
        if (p) p->applyPendingIfReady({});
    }
    // Pruned after the waiting recognisers have had their chance to act, which may have ended
    // their wait.
    std::erase_if(pending_, [](auto& w) {
        auto p = w.lock();
        return !p || !p->isPending({});
    });
    resetIfFinished(recognizer);
    // A failure may have been what held touches back from the views.
    flush();
}

void TouchDispatcher::finished(GestureRecognizer& recognizer) {
    resetIfFinished(recognizer);
    flush();
}

void TouchDispatcher::addPending(const std::shared_ptr<GestureRecognizer>& recognizer) {
    pending_.push_back(recognizer);
}

void TouchDispatcher::resetIfFinished(GestureRecognizer& recognizer) {
    if (dispatching_ || !terminal(recognizer.state())) return;
    // A finished recogniser keeps its state while one of its fingers is still down. With two
    // fingers, lifting one does not reset it.
    for (auto& touch : recognizer.touches({})) {
        Record* r = find(touch.get());
        if (r && !r->done) return;
    }
    auto keep = recognizer.shared_from_this();
    // Letting go of the touches is what allows prune to drop their records.
    for (auto& touch : recognizer.touches({})) touch->removeGestureRecognizer({}, &recognizer);
    recognizer.resetAfterGesture({});
}

} // namespace platform::ui
