#include "platform/ui/Window.h"

#include "platform/core/LaunchScope.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TouchDispatcher.h"
#include "platform/ui/ViewController.h"

#include <algorithm>

namespace platform::ui {

namespace {
// The launch's windows, in creation order, and its key window.
struct Windows {
    std::vector<std::weak_ptr<Window>> all;
    std::weak_ptr<Window> key;
};

Windows& windowsOfLaunch() { return *LaunchScope::shared<Windows>(); }
std::vector<std::weak_ptr<Window>>& registry() { return windowsOfLaunch().all; }
uint64_t gNextOrder = 1;
} // namespace

Window::Window() = default;
Window::~Window() = default;

void Window::init() { initWithFrame(Screen::main().bounds()); }

void Window::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    setHidden(true);
    if (order_ == 0) {
        order_ = gNextOrder++;
        auto& all = registry();
        std::erase_if(all, [](auto& w) { return w.expired(); });
        all.push_back(std::static_pointer_cast<Window>(shared_from_this()));
    }
}

std::vector<std::shared_ptr<Window>> Window::windows() {
    std::vector<std::shared_ptr<Window>> result;
    for (auto& weak : registry())
        if (auto w = weak.lock()) result.push_back(w);
    std::stable_sort(result.begin(), result.end(), [](auto& a, auto& b) {
        return a->windowLevel_ != b->windowLevel_ ? a->windowLevel_ < b->windowLevel_ : a->order_ < b->order_;
    });
    return result;
}

std::shared_ptr<Window> Window::keyWindow() { return windowsOfLaunch().key.lock(); }

bool Window::isKeyWindow() const { return windowsOfLaunch().key.lock().get() == this; }

void Window::makeKeyWindow() {
    auto old = windowsOfLaunch().key.lock();
    if (old.get() == this) return;
    auto self = std::static_pointer_cast<Window>(shared_from_this());
    windowsOfLaunch().key = self;
    if (old) old->resignKeyWindow();
    becomeKeyWindow();
    ViewController::updateStatusBarAppearance();
}

void Window::makeKeyAndVisible() {
    setHidden(false);
    makeKeyWindow();
}

void Window::setWindowLevel(double level) {
    windowLevel_ = level;
    Layer::markChanged();
}

void Window::setRootViewController(const std::shared_ptr<ViewController>& controller) {
    if (controller == rootViewController_) return;
    auto old = rootViewController_;
    rootViewController_ = controller;
    // The old root leaves first, so it has disappeared before the new one starts to appear.
    if (old) {
        if (auto oldView = old->viewIfLoaded(); oldView && oldView->superview().get() == this)
            oldView->removeFromSuperview();
    }
    if (controller) {
        auto view = controller->view();
        // A root that hands over while its view loads (a launch screen) has set another root meanwhile: its own
        // view stays out, or it would lie under the new root, laid out and drawn for nothing.
        if (rootViewController_ != controller) return;
        view->setFrame(bounds());
        view->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
        insertSubview(view, 0);
    }
    ViewController::updateStatusBarAppearance();
}

void Window::setHidden(bool hidden) {
    bool was = this->hidden();
    View::setHidden(hidden);
    if (was == hidden) return;
    auto keep = shared_from_this();
    auto subs = subviews();
    for (auto& sub : subs) {
        auto controller = sub->viewController();
        if (auto owner = dynamic_cast<ViewOwner*>(controller.get())) owner->ownedViewWindowVisibilityChanged(!hidden);
    }
    if (!hidden) ViewController::updateStatusBarAppearance();
}

void Window::setFirstResponder(const std::shared_ptr<Responder>& responder) {
    auto old = firstResponder_.lock();
    if (old == responder) return;
    firstResponder_ = responder;
    if (old) old->notifyFirstResponderStatus({}, false);
    if (responder) responder->notifyFirstResponderStatus({}, true);
}

} // namespace platform::ui

namespace platform::ui {

void Window::sendEvent(Event& event) { TouchDispatcher::shared().dispatch(*this, event); }

} // namespace platform::ui
