#include "platform/ui/InterfaceRotation.h"

#include "platform/core/LaunchScope.h"
#include "platform/core/MainThread.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace platform::ui {

namespace {
// The first orientation in the mask, in the toolkit's order of preference.
std::optional<InterfaceOrientation> firstIn(unsigned mask) {
    for (auto o : {InterfaceOrientation::Portrait, InterfaceOrientation::LandscapeRight,
                   InterfaceOrientation::LandscapeLeft, InterfaceOrientation::PortraitUpsideDown})
        if (mask & InterfaceRotation::maskFor(o)) return o;
    return std::nullopt;
}
} // namespace

std::shared_ptr<InterfaceRotation> InterfaceRotation::shared() { return LaunchScope::shared<InterfaceRotation>(); }

InterfaceOrientation InterfaceRotation::interfaceOrientationFor(Orientation device) {
    // The interface turns the opposite way to the device: a device turned left shows the interface turned right.
    switch (device) {
    case Orientation::Portrait: return InterfaceOrientation::Portrait;
    case Orientation::PortraitUpsideDown: return InterfaceOrientation::PortraitUpsideDown;
    case Orientation::LandscapeLeft: return InterfaceOrientation::LandscapeRight;
    case Orientation::LandscapeRight: return InterfaceOrientation::LandscapeLeft;
    }
    return InterfaceOrientation::Portrait;
}

Orientation InterfaceRotation::deviceOrientationFor(InterfaceOrientation interface) {
    switch (interface) {
    case InterfaceOrientation::PortraitUpsideDown: return Orientation::PortraitUpsideDown;
    case InterfaceOrientation::LandscapeRight: return Orientation::LandscapeLeft;
    case InterfaceOrientation::LandscapeLeft: return Orientation::LandscapeRight;
    default: return Orientation::Portrait;
    }
}

unsigned InterfaceRotation::maskFor(InterfaceOrientation interface) {
    return interface == InterfaceOrientation::Unknown ? 0 : 1u << unsigned(interface);
}

std::shared_ptr<ViewController> InterfaceRotation::decidingScreen(const Window& window, const ViewController* upTo) {
    auto top = window.rootViewController();
    while (top && top.get() != upTo) {
        auto presented = top->presentedViewController();
        if (!presented || !coversWholeScreen(presented->modalPresentationStyle())) break;
        top = presented;
    }
    return top;
}

Orientation InterfaceRotation::deviceOrientation() const { return device_.value_or(Device::screen().orientation); }

void InterfaceRotation::deviceDidTurn(Orientation orientation) {
    APP_ASSERT_MAIN_THREAD();
    if (orientation == deviceOrientation()) return;
    device_ = orientation;
    NotificationCenter::defaultCenter().post(kDeviceOrientationDidChangeNotification);
    attemptRotationToDeviceOrientation();
}

void InterfaceRotation::attemptRotationToDeviceOrientation() {
    APP_ASSERT_MAIN_THREAD();
    auto window = Window::keyWindow();
    auto decider = window ? decidingScreen(*window) : nullptr;
    if (!decider) return;
    InterfaceOrientation target = interfaceOrientationFor(deviceOrientation());
    if (decider->shouldAutorotate() && (decider->supportedInterfaceOrientations() & maskFor(target))) turn(target);
}

void InterfaceRotation::turnForScreen(const ViewController& decider) {
    unsigned mask = decider.supportedInterfaceOrientations();
    InterfaceOrientation current = Application::shared()->statusBarOrientation();
    if (mask == 0 || (mask & maskFor(current))) return;
    InterfaceOrientation preferred = decider.preferredInterfaceOrientationForPresentation();
    if (mask & maskFor(preferred)) return turn(preferred);
    if (auto first = firstIn(mask)) turn(*first);
}

void InterfaceRotation::turnForPresentation(const ViewController& presented) {
    const InterfaceOrientation before = Application::shared()->statusBarOrientation();
    std::erase_if(turnedFor_, [&](const auto& entry) { return entry.first == &presented; });
    turnForScreen(presented);
    if (Application::shared()->statusBarOrientation() != before) turnedFor_.emplace_back(&presented, before);
}

void InterfaceRotation::turnForDismissal(const ViewController& decider, const ViewController& dismissed) {
    std::optional<InterfaceOrientation> before;
    for (auto it = turnedFor_.begin(); it != turnedFor_.end(); ++it)
        if (it->first == &dismissed) {
            before = it->second;
            turnedFor_.erase(it);
            break;
        }
    turnForScreen(decider);
    if (before) turn(*before);
}

void InterfaceRotation::turn(InterfaceOrientation to) {
    APP_ASSERT_MAIN_THREAD();
    auto app = Application::shared();
    InterfaceOrientation from = app->statusBarOrientation();
    if (to == from || to == InterfaceOrientation::Unknown) return;
    auto& center = NotificationCenter::defaultCenter();
    center.post(kApplicationWillChangeStatusBarOrientationNotification, app,
                Value::dictionary({{kApplicationStatusBarOrientationUserInfoKey, Value(int64_t(to))}}));

    // The device turns with the interface (the app turns it when it forces an orientation).
    Orientation device = deviceOrientationFor(to);
    bool deviceTurns = device != deviceOrientation();
    Rect oldScreen = Screen::main().bounds();
    Device::setOrientation(device);
    device_ = device;
    Rect newScreen = Screen::main().bounds();
    auto windows = Window::windows();
    for (auto& window : windows)
        if (window->frame() == oldScreen) window->setFrame(newScreen);
    for (auto& window : windows) window->layoutIfNeeded();

    if (deviceTurns) center.post(kDeviceOrientationDidChangeNotification);
    center.post(kApplicationDidChangeStatusBarOrientationNotification, app,
                Value::dictionary({{kApplicationStatusBarOrientationUserInfoKey, Value(int64_t(from))}}));
}

} // namespace platform::ui
