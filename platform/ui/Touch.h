#pragma once

#include "platform/core/Object.h"
#include "platform/graphics/Geometry.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::ui {

class GestureRecognizer;
class View;
class Window;

// The toolkit's touch phases.
enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Cancelled = 4 };

// One finger on the screen from touch-down to lift-off. Its view is the view hit at touch-down, kept for the
// touch's life; its location is kept in window coordinates and converted on request.
class Touch : public Object {
    APP_OBJECT(Touch, Object, "UITouch")

public:
    TouchPhase phase() const { return phase_; }
    double timestamp() const { return timestamp_; }
    // 1 for a single tap, 2 for the second tap of a double tap, ...
    int64_t tapCount() const { return tapCount_; }
    std::shared_ptr<View> view() const { return view_.lock(); }
    std::shared_ptr<Window> window() const { return window_.lock(); }
    // Locations in a view's coordinates (null: the window's).
    Point locationInView(const View* view) const;
    Point previousLocationInView(const View* view) const;
    // The recognisers that receive this touch (those of its view and the view's ancestors, chosen at touch-down).
    std::vector<std::shared_ptr<GestureRecognizer>> gestureRecognizers() const;

    // Moves the touch for the next event (what a driver or the window system does).
    void update(TouchPhase phase, Point location, double timestamp);

    // Passkey (see Clock.h): the touch dispatcher settles where a new touch belongs and which recognisers see it.
    class TouchDispatcherKey {
        friend class TouchDispatcher;
        TouchDispatcherKey() = default;
    };
    void attach(TouchDispatcherKey, const std::shared_ptr<Window>& window, const std::shared_ptr<View>& view,
                int64_t tapCount);
    void addGestureRecognizer(TouchDispatcherKey, const std::shared_ptr<GestureRecognizer>& recognizer);
    void removeGestureRecognizer(TouchDispatcherKey, const GestureRecognizer* recognizer);

protected:
    Touch() = default;
    // create(window, location, timestamp): a new touch at a point of the window (window coordinates), in the
    // Began phase.
    void init(const std::shared_ptr<Window>& window, Point location, double timestamp);

private:
    Point convert(Point windowPoint, const View* view) const;

    TouchPhase phase_ = TouchPhase::Began;
    double timestamp_ = 0;
    int64_t tapCount_ = 1;
    Point location_;
    Point previous_;
    std::weak_ptr<View> view_;
    std::weak_ptr<Window> window_;
    std::vector<std::weak_ptr<GestureRecognizer>> recognizers_;
};

} // namespace platform::ui
