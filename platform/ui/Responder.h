#pragma once

#include "platform/core/Object.h"

#include <memory>
#include <vector>

namespace platform::ui {

class Event;
class Touch;
class View;
class Window;

using TouchSet = std::vector<std::shared_ptr<Touch>>;

// An object in the responder chain: it can take touches (passing them on to the next responder by default) and
// can become the first responder of its window, which is where typed text and the keyboard go.
class Responder : public Object {
    APP_OBJECT(Responder, Object, "UIResponder")

public:
    // The next object in the chain: a view's view controller or superview, a controller's parent view, ...
    virtual std::shared_ptr<Responder> nextResponder() const { return nullptr; }

    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool canResignFirstResponder() const { return true; }
    // Asks to become the first responder of its window: fails when it cannot, when it is in no window or when
    // the current first responder refuses to resign.
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;

    // The window whose first responder this can be (a view's window; a controller's view's window).
    virtual std::shared_ptr<Window> responderWindow() const { return nullptr; }

    // Touches; each passes them on to the next responder unless overridden.
    virtual void touchesBegan(const TouchSet& touches, const Event* event);
    virtual void touchesMoved(const TouchSet& touches, const Event* event);
    virtual void touchesEnded(const TouchSet& touches, const Event* event);
    virtual void touchesCancelled(const TouchSet& touches, const Event* event);

    // Text input: the views shown in place of the system keyboard and above it while this is first responder.
    virtual std::shared_ptr<View> inputView() const { return nullptr; }
    virtual std::shared_ptr<View> inputAccessoryView() const { return nullptr; }
    // True for responders that take typed text and so show the system keyboard (text fields and views).
    virtual bool wantsKeyboard() const { return false; }
    // Shows the current input view and accessory again after they were replaced while first responder.
    virtual void reloadInputViews();

    // Passkey (see Clock.h): the window tells a responder when it gains or loses first-responder status.
    class WindowKey {
        friend class Window;
        WindowKey() = default;
    };
    void notifyFirstResponderStatus(WindowKey, bool isFirstResponder) { firstResponderStatusChanged(isFirstResponder); }

protected:
    Responder() = default;

    // Called by the window when this responder gains or loses first-responder status, however that came about
    // (asked, handed over, or forced when it left the window).
    virtual void firstResponderStatusChanged(bool /*isFirstResponder*/) {}

private:
};

} // namespace platform::ui
