/*
 * Construction holds the shared keyboard's updates; destruction releases them, passing the window
 * that the scope has kept alive.
 */
#include "platform/ui/KeyboardUpdateScope.h"

#include "platform/ui/Keyboard.h"

namespace platform::ui {

KeyboardUpdateScope::KeyboardUpdateScope(std::shared_ptr<Window> window) : window_(std::move(window)) {
    Keyboard::shared().holdUpdates({});
}

KeyboardUpdateScope::~KeyboardUpdateScope() { Keyboard::shared().releaseUpdates({}, window_); }

} // namespace platform::ui
