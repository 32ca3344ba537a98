#pragma once

#include "platform/core/Object.h"
#include "platform/graphics/Geometry.h"

#include <memory>
#include <vector>

namespace platform {
struct Notification;
class ObserverToken;
} // namespace platform

namespace platform::ui {

class GestureRecognizer;
class View;
class Window;

// The app-wide keyboard manager: while on, it keeps the focused text field (or text view) above the keyboard by
// moving the key window's top screen up as far as needed and back when the keyboard goes (on a page a navigation
// shows under its bar, the page alone slides under the bar), never so far that the field's top passes under the
// status bar or that bar; with
// shouldResignOnTouchOutside, a tap outside the field (not on a control) ends editing. The start-up configuration
// switches it on; it is off by default. The automatic toolbar above the keyboard is a setting only: this stand-in
// draws no toolbar. One per launch; main thread only.
class KeyboardManager : public Object {
    APP_OBJECT(KeyboardManager, Object)

public:
    static constexpr double kDefaultDistanceFromTextField = 10;

    static std::shared_ptr<KeyboardManager> shared();
    ~KeyboardManager() override;

    bool enable() const { return enable_; }
    void setEnable(bool enable);
    bool enableAutoToolbar() const { return enableAutoToolbar_; }
    void setEnableAutoToolbar(bool enable) { enableAutoToolbar_ = enable; }
    bool shouldResignOnTouchOutside() const { return shouldResignOnTouchOutside_; }
    void setShouldResignOnTouchOutside(bool resign);
    // The gap kept between the field's bottom and the keyboard's top, in points.
    double keyboardDistanceFromTextField() const { return distance_; }
    void setKeyboardDistanceFromTextField(double distance) { distance_ = distance; }

protected:
    KeyboardManager() = default;

private:
    void observe();
    void keyboardWillShow(const Notification& notification);
    void keyboardWillHide();
    void editingBegan();
    // Moves the top screen (or the navigation's page) so the focused field sits `distance_` above a keyboard whose top
    // is at keyboardTop, as far as the field's top may rise.
    void adjust(double keyboardTop);
    void restore();
    void installTap();
    void removeTap();
    void tapped();

    bool enable_ = false;
    bool enableAutoToolbar_ = true;
    bool shouldResignOnTouchOutside_ = false;
    double distance_ = kDefaultDistanceFromTextField;
    std::vector<std::shared_ptr<ObserverToken>> tokens_;
    // The screen or page view moved up, and where it stood before.
    std::weak_ptr<View> movedView_;
    Rect originalFrame_;
    std::shared_ptr<GestureRecognizer> tap_;
    std::weak_ptr<Window> tapWindow_;
};

} // namespace platform::ui
