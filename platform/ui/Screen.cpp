#include "platform/ui/Screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform::ui {

ScreenProfile ScreenProfiles::landscape(const ScreenProfile& p) {
    ScreenProfile turned = p;
    turned.width = std::max(p.width, p.height);
    turned.height = std::min(p.width, p.height);
    turned.orientation = Orientation::LandscapeLeft;
    return turned;
}

bool ScreenProfiles::parse(const std::string& text, ScreenProfile& out) {
    double w = 0, h = 0, s = 2;
    char tail = 0;
    int n = std::sscanf(text.c_str(), "%lfx%lf@%lf%c", &w, &h, &s, &tail);
    if (n < 2 || n > 3 || w <= 0 || h <= 0 || s <= 0) return false;
    out = ScreenProfile{w, h, s, w > h ? Orientation::LandscapeLeft : Orientation::Portrait};
    return true;
}

Screen& Screen::main() {
    static Screen screen;
    return screen;
}

ScreenProfile Screen::profile() const { return Device::screen(); }
void Screen::setProfile(const ScreenProfile& profile) { Device::setScreen(profile); }

Rect Screen::bounds() const {
    ScreenProfile p = Device::screen();
    return Rect(0, 0, p.width, p.height);
}

double Screen::scale() const { return Device::screen().scale; }

Rect Screen::nativeBounds() const {
    ScreenProfile p = Device::screen();
    double w = std::min(p.width, p.height), h = std::max(p.width, p.height);
    return Rect(0, 0, w * p.scale, h * p.scale);
}

bool Screen::hasNotch() const {
    ScreenProfile p = Device::screen();
    return hasNotch(Size{p.width, p.height});
}

bool Screen::hasNotch(Size size) {
    double w = std::min(size.width, size.height), h = std::max(size.width, size.height);
    return (w == 375 && h == 812) || (w == 414 && h == 896);
}

bool Screen::isLandscape() const {
    ScreenProfile p = Device::screen();
    return p.width > p.height;
}

double Screen::notchSideBand(double viewWidth) const {
    if (!hasNotch() || !isLandscape() || viewWidth < bounds().size.width) return 0;
    return 44;
}

double Screen::ceilToPixels(double value) const {
    double s = scale();
    // A tiny tolerance keeps values that are already on the grid (up to rounding noise) where they are.
    return std::ceil(value * s - 1e-9) / s;
}

ScopedScreenProfile::ScopedScreenProfile(const ScreenProfile& profile) : previous_(Device::screen()) {
    Device::setScreen(profile);
}

ScopedScreenProfile::~ScopedScreenProfile() { Device::setScreen(previous_); }

} // namespace platform::ui
