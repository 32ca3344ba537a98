#pragma once

#include "platform/graphics/Geometry.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::ui {

class Event;
class GestureRecognizer;
class Touch;
class Window;

// Delivers touch events: hit testing at touch-down, the gesture recognisers of the touched view and its
// ancestors first, then the touched views — held back while a recogniser that delays them is still deciding,
// and cancelled when a recogniser that cancels them recognises. It also settles the recognisers among
// themselves (failure requirements, one recogniser per touch unless a delegate allows more). One per launch;
// used by Window::sendEvent and by the recognisers, on the main thread.
class TouchDispatcher {
public:
    static TouchDispatcher& shared();

    void dispatch(Window& window, Event& event);

    // From recognisers.
    void recognized(GestureRecognizer& recognizer);
    void failed(GestureRecognizer& recognizer);
    void finished(GestureRecognizer& recognizer);
    void addPending(const std::shared_ptr<GestureRecognizer>& recognizer);

private:
    struct Record {
        std::shared_ptr<Touch> touch;
        std::shared_ptr<Event> event;
        bool beganDelivered = false;
        bool endedDelivered = false;
        bool beganQueued = false;
        bool movedQueued = false;
        bool endedQueued = false;
        bool cancelled = false;
        bool done = false; // the finger has lifted (or the touch was cancelled)
    };
    Record* find(const Touch* touch);
    void begin(Window& window, Event& event, const std::shared_ptr<Touch>& touch);
    void cancelViewTouches(GestureRecognizer& recognizer);
    void flush();
    void resetIfFinished(GestureRecognizer& recognizer);
    static bool delaysBegan(const Touch& touch);
    static bool delaysEnded(const Touch& touch);
    void deliver(int phase, const std::vector<Record*>& records);
    void prune();

    std::vector<std::unique_ptr<Record>> records_;
    std::vector<std::weak_ptr<GestureRecognizer>> pending_;
    bool dispatching_ = false;
    bool flushing_ = false;
    bool flushAgain_ = false;
    Point lastTapLocation_;
    double lastTapTime_ = -1e9;
    int64_t lastTapCount_ = 0;
    std::weak_ptr<Window> lastTapWindow_;
};

} // namespace platform::ui
