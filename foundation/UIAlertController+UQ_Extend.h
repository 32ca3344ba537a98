#pragma once

#include <memory>
#include <string>

namespace platform::ui {
class ViewController;
}

// One-call message alerts with a single "OK" button.
namespace UQ_Extend {

// A system alert view: no title, the message, one "OK" button.
void uq_showAlert(const std::string& message);
// An alert controller with the message and one "OK" action, presented by the screen, animated.
void uq_showAlert(const std::string& message, platform::ui::ViewController& viewController);

} // namespace UQ_Extend
