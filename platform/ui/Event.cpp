#include "platform/ui/Event.h"

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace platform::ui {

std::shared_ptr<Event> Event::create(TouchSet touches, double timestamp) {
    auto event = std::make_shared<Event>();
    event->touches_ = std::move(touches);
    event->timestamp_ = timestamp;
    return event;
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

TouchSet Event::touchesForGestureRecognizer(const GestureRecognizer* recognizer) const {
    TouchSet out;
    for (auto& t : touches_) {
        auto rs = t->gestureRecognizers();
        if (std::any_of(rs.begin(), rs.end(), [&](auto& r) { return r.get() == recognizer; })) out.push_back(t);
    }
    return out;
}

} // namespace platform::ui
