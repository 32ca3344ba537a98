#include "platform/ui/Screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform::ui {

bool ScreenProfile::parse(const std::string& text, ScreenProfile& out) {
    double w = 0, h = 0, s = 2;
    char tail = 0;
    int n = std::sscanf(text.c_str(), "%lfx%lf@%lf%c", &w, &h, &s, &tail);
    if (n < 2 || n > 3 || w <= 0 || h <= 0 || s <= 0) return false;
    out = {w, h, s};
    return true;
}

Screen& Screen::main() {
    static Screen screen;
    return screen;
}

Rect Screen::nativeBounds() const {
    double w = std::min(profile_.width, profile_.height), h = std::max(profile_.width, profile_.height);
    return Rect(0, 0, w * profile_.scale, h * profile_.scale);
}

bool Screen::hasNotch() const {
    double w = std::min(profile_.width, profile_.height), h = std::max(profile_.width, profile_.height);
    return (w == 375 && h == 812) || (w == 414 && h == 896);
}

double Screen::ceilToPixels(double value) const {
    // A tiny tolerance keeps values that are already on the grid (up to rounding noise) where they are.
    return std::ceil(value * profile_.scale - 1e-9) / profile_.scale;
}

ScopedScreenProfile::ScopedScreenProfile(const ScreenProfile& profile) : previous_(Screen::main().profile()) {
    Screen::main().setProfile(profile);
}

ScopedScreenProfile::~ScopedScreenProfile() { Screen::main().setProfile(previous_); }

} // namespace platform::ui
