#pragma once

#include "platform/core/Device.h"
#include "platform/core/Object.h"
#include "platform/ui/InterfaceOrientation.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace platform::ui {

class ViewController;
class Window;

// Posted (object none) when the device turns, or is turned with the interface.
inline constexpr const char* kDeviceOrientationDidChangeNotification = "UIDeviceOrientationDidChangeNotification";

// Turns the interface between portrait and landscape as the toolkit does: when a screen presented or uncovered full
// screen does not support the current orientation, and when the device turns (or the app asks to follow it) and
// the screen that decides allows it. A turn posts the status bar's will-change notification, turns the device
// and the screen's bounds, resizes every window that covered the screen (their views follow by autoresizing),
// lays the windows out, and posts the did-change notification; each notification goes out once per turn.
// One per launch; main thread only.
class InterfaceRotation : public Object {
    APP_OBJECT(InterfaceRotation, Object)

public:
    static std::shared_ptr<InterfaceRotation> shared();

    // The device's own orientation: the screen's, unless the device was turned while the interface stayed.
    Orientation deviceOrientation() const;
    // The device turns: the notification goes out, then the interface follows when the deciding screen allows.
    void deviceDidTurn(Orientation orientation);
    // Follows the device when the deciding screen autorotates and supports its orientation.
    void attemptRotationToDeviceOrientation();
    // Turns to what `decider` prefers when it does not support the current orientation (presentation and
    // dismissal, before the screens coming on top appear).
    void turnForScreen(const ViewController& decider);
    // Presentation: turnForScreen, remembering the orientation the interface left for `presented`.
    void turnForPresentation(const ViewController& presented);
    // Dismissal of `dismissed`: turnForScreen for the screen coming back; when `dismissed` had turned the interface
    // at its presentation, the interface goes back to the orientation it had before: the device is still held that
    // way, and the screens under it were shown so.
    void turnForDismissal(const ViewController& decider, const ViewController& dismissed);
    void turn(InterfaceOrientation to);

    // The screen that decides in the window: its root, or the screen presented over it full screen, up to (and
    // including) `upTo` when given.
    static std::shared_ptr<ViewController> decidingScreen(const Window& window, const ViewController* upTo = nullptr);
    static InterfaceOrientation interfaceOrientationFor(Orientation device);
    static Orientation deviceOrientationFor(InterfaceOrientation interface);
    static unsigned maskFor(InterfaceOrientation interface);

protected:
    InterfaceRotation() = default;

private:
    std::optional<Orientation> device_;
    // Screens presented over a turn, with the orientation the interface had before it (identity only).
    std::vector<std::pair<const ViewController*, InterfaceOrientation>> turnedFor_;
};

} // namespace platform::ui
