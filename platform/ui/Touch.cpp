/*
 * Holds one finger's phase, time, tap count and window points, with weak links to its window, view
 * and recognisers. Each update moves the current point into the previous one, and both location
 * queries share one conversion. Attaching and changing recognisers needs a key that
 * TouchDispatcher alone can make.
 */
#include "platform/ui/Touch.h"

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Window.h"

namespace platform::ui {

void Touch::init(const std::shared_ptr<Window>& window, Point location, double timestamp) {
    window_ = window;
    // Equal points mean a new touch reports no movement until its first update.
    location_ = previous_ = location;
    timestamp_ = timestamp;
}

void Touch::update(TouchPhase phase, Point location, double timestamp) {
    phase_ = phase;
    previous_ = location_;
    location_ = location;
    timestamp_ = timestamp;
}

void Touch::attach(TouchDispatcherKey, const std::shared_ptr<Window>& window, const std::shared_ptr<View>& view,
                   int64_t tapCount) {
    window_ = window;
    view_ = view;
    tapCount_ = tapCount;
}

void Touch::addGestureRecognizer(TouchDispatcherKey, const std::shared_ptr<GestureRecognizer>& recognizer) {
    recognizers_.push_back(recognizer);
}

void Touch::removeGestureRecognizer(TouchDispatcherKey, const GestureRecognizer* recognizer) {
    std::erase_if(recognizers_, [&](auto& w) { return w.lock().get() == recognizer; });
}

Point Touch::convert(Point windowPoint, const View* view) const {
    // The points are stored in window coordinates, so a null view needs no conversion.
    if (!view) return windowPoint;
    auto w = window_.lock();
    return view->convertPointFromView(windowPoint, w.get());
}

Point Touch::locationInView(const View* view) const { return convert(location_, view); }
Point Touch::previousLocationInView(const View* view) const { return convert(previous_, view); }

std::vector<std::shared_ptr<GestureRecognizer>> Touch::gestureRecognizers() const {
    std::vector<std::shared_ptr<GestureRecognizer>> out;
    // Recognisers that have gone are skipped here, though their dead links stay in the list.
    for (auto& weak : recognizers_)
        if (auto r = weak.lock()) out.push_back(r);
    return out;
}

} // namespace platform::ui
