#pragma once

#include "platform/ui/PanGestureRecognizer.h"

namespace platform::ui {

class NavigationController;

// The pan every navigation controller keeps on its view for the swipe back (SwipeBackGesture): it fails at once
// unless the swipe back is on, the stack holds more than its root, the top screen's view does not switch it off and
// the finger came down at the left screen edge; it begins on a drag more to the right than up or down, and its end
// pops the top screen when the swipe went far or fast enough.
class SwipeBackGestureRecognizer : public PanGestureRecognizer {
    APP_OBJECT(SwipeBackGestureRecognizer, PanGestureRecognizer)

public:
    void touchesBegan(const TouchSet& touches, const Event& event) override;

protected:
    SwipeBackGestureRecognizer() = default;
    void init(const std::weak_ptr<NavigationController>& navigationController);

    bool shouldBeginWithTranslation(Point translation) override;

private:
    void finish();

    std::weak_ptr<NavigationController> navigationController_;
};

} // namespace platform::ui
