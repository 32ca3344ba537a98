#pragma once

#include <memory>

namespace platform::ui {

class Window;

// Holds keyboard updates back while first responders change hands, then brings the keyboard in line once.
class KeyboardUpdateScope {
public:
    explicit KeyboardUpdateScope(std::shared_ptr<Window> window);
    ~KeyboardUpdateScope();
    KeyboardUpdateScope(const KeyboardUpdateScope&) = delete;
    KeyboardUpdateScope& operator=(const KeyboardUpdateScope&) = delete;

private:
    std::shared_ptr<Window> window_;
};

} // namespace platform::ui
