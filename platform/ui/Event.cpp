/*
 * Holds the touches of one moment and filters them by view, window or recogniser, each result
 * being a new set that keeps the original order and is empty when nothing matches.
 */
#include "platform/ui/Event.h"

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace platform::ui {

void Event::init(TouchSet touches, double timestamp) {
    touches_ = std::move(touches);
    timestamp_ = timestamp;
}

TouchSet Event::touchesForView(const View* view) const {
    TouchSet out;
    for (auto& t : touches_)
        if (t->view().get() == view) out.push_back(t);
    return out;
}

TouchSet Event::touchesForWindow(const Window* window) const {
    TouchSet out;
    for (auto& t : touches_)
        if (t->window().get() == window) out.push_back(t);
    return out;
}

// A touch can belong to several recognisers at once, so the same touch may appear in the results
// for different recognisers.
TouchSet Event::touchesForGestureRecognizer(const GestureRecognizer* recognizer) const {
    TouchSet out;
    for (auto& t : touches_) {
        auto rs = t->gestureRecognizers();
        if (std::any_of(rs.begin(), rs.end(), [&](auto& r) { return r.get() == recognizer; })) out.push_back(t);
    }
    return out;
}

} // namespace platform::ui
