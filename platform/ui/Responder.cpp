#include "platform/ui/Responder.h"

#include "platform/ui/Keyboard.h"
#include "platform/ui/KeyboardUpdateScope.h"
#include "platform/ui/Window.h"

namespace platform::ui {

bool Responder::becomeFirstResponder() {
    auto window = responderWindow();
    if (!window) return false;
    if (window->firstResponder().get() == this) return true;
    if (!canBecomeFirstResponder()) return false;
    // One keyboard update for the whole hand-over, so moving between fields does not hide the keyboard.
    KeyboardUpdateScope scope(window);
    if (auto current = window->firstResponder()) {
        if (!current->resignFirstResponder()) return false;
    }
    window->setFirstResponder(std::static_pointer_cast<Responder>(shared_from_this()));
    return true;
}

bool Responder::resignFirstResponder() {
    auto window = responderWindow();
    if (!window || window->firstResponder().get() != this) return true;
    if (!canResignFirstResponder()) return false;
    KeyboardUpdateScope scope(window);
    window->setFirstResponder(nullptr);
    return true;
}

bool Responder::isFirstResponder() const {
    auto window = responderWindow();
    return window && window->firstResponder().get() == this;
}

void Responder::touchesBegan(const TouchSet& touches, const Event* event) {
    if (auto next = nextResponder()) next->touchesBegan(touches, event);
}

void Responder::touchesMoved(const TouchSet& touches, const Event* event) {
    if (auto next = nextResponder()) next->touchesMoved(touches, event);
}

void Responder::touchesEnded(const TouchSet& touches, const Event* event) {
    if (auto next = nextResponder()) next->touchesEnded(touches, event);
}

void Responder::touchesCancelled(const TouchSet& touches, const Event* event) {
    if (auto next = nextResponder()) next->touchesCancelled(touches, event);
}

void Responder::reloadInputViews() {
    if (isFirstResponder()) Keyboard::shared().update(responderWindow());
}

} // namespace platform::ui
