#pragma once

#include "platform/graphics/Geometry.h"

#include <memory>
#include <string>

namespace platform {
struct Notification;
class Timer;
} // namespace platform

namespace platform::ui {

class Responder;
class View;
class Window;

// Notification names and user-info keys of the keyboard, the toolkit's own.
inline constexpr const char* kKeyboardWillShowNotification = "UIKeyboardWillShowNotification";
inline constexpr const char* kKeyboardDidShowNotification = "UIKeyboardDidShowNotification";
inline constexpr const char* kKeyboardWillHideNotification = "UIKeyboardWillHideNotification";
inline constexpr const char* kKeyboardDidHideNotification = "UIKeyboardDidHideNotification";
inline constexpr const char* kKeyboardWillChangeFrameNotification = "UIKeyboardWillChangeFrameNotification";
inline constexpr const char* kKeyboardDidChangeFrameNotification = "UIKeyboardDidChangeFrameNotification";
// Frames are given in screen coordinates in the rectangle text form "{{x, y}, {w, h}}".
inline constexpr const char* kKeyboardFrameBeginUserInfoKey = "UIKeyboardFrameBeginUserInfoKey";
inline constexpr const char* kKeyboardFrameEndUserInfoKey = "UIKeyboardFrameEndUserInfoKey";
inline constexpr const char* kKeyboardAnimationDurationUserInfoKey = "UIKeyboardAnimationDurationUserInfoKey";
inline constexpr const char* kKeyboardAnimationCurveUserInfoKey = "UIKeyboardAnimationCurveUserInfoKey";

// The on-screen keyboard. It follows the key window's first responder: a responder that takes text or has an
// input view shows it (its input view, or the system keyboard, with its accessory view on top) at the bottom of
// the screen; otherwise it hides. Showing, changing and hiding post the will- notifications at once and the did-
// notifications after the animation duration on the clock. The keyboard's views live in a window of their own
// above the app's windows. One per launch; main thread only.
class Keyboard {
public:
    static constexpr double kAnimationDuration = 0.25;
    static constexpr int kAnimationCurve = 7;

    static Keyboard& shared();
    ~Keyboard();

    bool visible() const { return visible_; }
    // The keyboard's frame in screen coordinates while visible (below the screen when hidden).
    Rect frame() const { return frame_; }
    // The system keyboard's height on the current screen: 216 points (226 on 414-point-wide screens, 162 in
    // landscape), plus the home-indicator area on a notch screen (34 points, 21 in landscape).
    static double systemKeyboardHeight();
    // Below an input view on a notch screen: the home indicator's band (34 points, 21 in landscape; none
    // elsewhere). The keyboard is that much taller than the input view, which sits above the band.
    static double inputViewBand();

    // The views shown now: the responder's input view (null for the system keyboard) and accessory view.
    std::shared_ptr<View> inputView() const { return inputView_; }
    std::shared_ptr<View> accessoryView() const { return accessoryView_; }
    // The window that holds the keyboard's views, while visible.
    std::shared_ptr<Window> hostWindow() const { return host_; }

    // Brings the keyboard in line with the window's first responder.
    void update(const std::shared_ptr<Window>& window);

    // Reads the frames and duration from a keyboard notification.
    static Rect frameEnd(const Notification& notification);
    static Rect frameBegin(const Notification& notification);
    static double animationDuration(const Notification& notification);

    // Passkey (see Clock.h): an update scope holds updates back while it lives.
    class KeyboardUpdateScopeKey {
        friend class KeyboardUpdateScope;
        KeyboardUpdateScopeKey() = default;
    };
    void holdUpdates(KeyboardUpdateScopeKey) { ++scopeDepth_; }
    // Ends one hold; the last one brings the keyboard in line with the window's first responder.
    void releaseUpdates(KeyboardUpdateScopeKey, const std::shared_ptr<Window>& window) {
        if (--scopeDepth_ == 0) update(window);
    }

private:
    // Hides without notifications and forgets everything.
    void forget();
    void show(const std::shared_ptr<Responder>& responder, const std::shared_ptr<View>& input,
              const std::shared_ptr<View>& accessory, double height);
    void hide();
    void post(const char* name, const Rect& begin, const Rect& end);
    void scheduleDid(const char* name, const Rect& begin, const Rect& end);

    bool visible_ = false;
    Rect frame_;
    std::shared_ptr<View> inputView_;
    std::shared_ptr<View> accessoryView_;
    std::shared_ptr<View> systemKeyboard_;
    std::shared_ptr<Window> host_;
    std::weak_ptr<Window> shownFor_;
    std::weak_ptr<Responder> responder_;
    std::shared_ptr<Timer> didTimer_;
    int scopeDepth_ = 0;
};

} // namespace platform::ui
