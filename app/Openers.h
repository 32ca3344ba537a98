#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform::ui {
class ViewController;
}

namespace app {

// How a screen's opener shows it. Presented in a navigation controller unless its class has a row in the openers'
// table.
enum class Opening {
    InNavigation, // presented in the app's navigation controller
    Bare,         // presented full screen, without a bar
    Pushed,       // pushed on the shown tab with the tab bar hidden
    InCardHost,   // a home card's body: in a host pushed on the shown tab, at the card's place and size
};

// What the runner's `present CLASS [ARG]` does as the screen's opener would: how the screen is shown and, when the
// opener sets the screen up first, that set-up with the step's argument ("" when the step has none). A set-up answers
// what is wrong with the argument, or nothing.
struct Opener {
    using SetUp =
        std::function<std::optional<std::string>(platform::ui::ViewController& screen, const std::string& argument)>;
    Opening opening = Opening::InNavigation;
    SetUp setUp;
};

// The row kept for a class, or null: presented in a navigation controller, as made.
const Opener* openerOf(const std::string& className);

// Where a home card's body stands in its host's view.
inline constexpr double kCardHostBodyY = 64;
inline constexpr double kCardHostBodyHeight = 280;

} // namespace app
