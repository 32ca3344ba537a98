#include "platform/ui/SwipeBackGestureRecognizer.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/SwipeBackGesture.h"
#include "platform/ui/Window.h"

#include <cmath>

namespace platform::ui {

void SwipeBackGestureRecognizer::init(const std::weak_ptr<NavigationController>& navigationController) {
    navigationController_ = navigationController;
    // Taps near the edge (the bar's back button) must reach their views without waiting for this pan to fail.
    setDelaysTouchesEnded(false);
    addAction([this](GestureRecognizer&) {
        if (state() == State::Ended) finish();
    });
}

void SwipeBackGestureRecognizer::touchesBegan(const TouchSet& touches, const Event& event) {
    PanGestureRecognizer::touchesBegan(touches, event);
    if (state() != State::Possible) return;
    auto nav = navigationController_.lock();
    // The window fills the screen, so window coordinates are screen coordinates.
    bool atEdge = locationInView(nullptr).x <= SwipeBackGesture::kEdgeWidth;
    auto top = nav ? nav->topViewController() : nullptr;
    auto topView = top ? top->viewIfLoaded() : nullptr;
    auto swipeBack = SwipeBackGesture::shared();
    if (!swipeBack->leftEdgeEnabled() || !nav || nav->viewControllers().size() < 2 || !atEdge ||
        numberOfTouches() > 1 || (topView && swipeBack->popDisabled(*topView)))
        setState(State::Failed);
}

bool SwipeBackGestureRecognizer::shouldBeginWithTranslation(Point translation) {
    return translation.x > 0 && std::fabs(translation.x) > std::fabs(translation.y);
}

void SwipeBackGestureRecognizer::finish() {
    auto nav = navigationController_.lock();
    auto view = this->view();
    if (!nav || !view || nav->viewControllers().size() < 2) return;
    double travelled = translationInView(nullptr).x;
    double width = view->bounds().width();
    if (travelled > width * SwipeBackGesture::kPopFraction ||
        velocityInView(nullptr).x > SwipeBackGesture::kPopVelocity)
        nav->popViewControllerAnimated(true);
}

} // namespace platform::ui
