#pragma once

#include "platform/core/Object.h"

#include <memory>
#include <vector>

namespace platform::ui {

class GestureRecognizer;
class Touch;
class View;
class Window;

using TouchSet = std::vector<std::shared_ptr<Touch>>;

// A touch event: every touch on the screen at one moment, each in its own phase.
class Event : public Object {
    APP_OBJECT(Event, Object, "UIEvent")

public:
    double timestamp() const { return timestamp_; }
    const TouchSet& allTouches() const { return touches_; }
    TouchSet touchesForView(const View* view) const;
    TouchSet touchesForWindow(const Window* window) const;
    TouchSet touchesForGestureRecognizer(const GestureRecognizer* recognizer) const;

protected:
    Event() = default;
    // create(touches, timestamp): the touches on the screen at that moment.
    void init(TouchSet touches, double timestamp);

private:
    TouchSet touches_;
    double timestamp_ = 0;
};

} // namespace platform::ui
