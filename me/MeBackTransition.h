#pragma once

namespace platform::ui {
class ViewController;
}

// How several Me screens leave: the screen below slides in sideways through a push transition on the layer of the
// navigation controller's view, and the pop itself runs without the standard animation, so only the transition is
// seen.
enum class MeBackTransitionSide {
    FromLeft,
    // No side set: the platform's default direction.
    PlatformDefault,
};

inline constexpr double kMeBackTransitionSeconds = 0.37;
// The key a transition added without one is listed under.
inline constexpr const char* kMeBackTransitionKey = "transition";

// Pops the screen from its navigation controller behind the transition; nothing happens outside a navigation stack.
void popWithMeBackTransition(platform::ui::ViewController& screen,
                             MeBackTransitionSide side = MeBackTransitionSide::FromLeft);
