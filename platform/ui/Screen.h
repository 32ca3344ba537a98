#pragma once

#include "platform/core/Device.h"
#include "platform/graphics/Geometry.h"

#include <string>

namespace platform::ui {

using ScreenProfile = platform::ScreenProfile;

// The screen profiles the app is tried on (portrait; Device::setOrientation turns them).
namespace ScreenProfiles {
inline ScreenProfile iPhone5() { return {320, 568, 2}; }    // 320 × 568 @2x
inline ScreenProfile iPhone8() { return {375, 667, 2}; }    // the default
inline ScreenProfile iPhoneX() { return {375, 812, 3}; }    // the notch screen
inline ScreenProfile iPhonePlus() { return {414, 736, 3}; } // 414 × 736 @3x
inline ScreenProfile iPhoneXR() { return {414, 896, 2}; }   // the wide notch screen
// The same screen turned on its side.
ScreenProfile landscape(const ScreenProfile& profile);
// Reads "375x667@2" (the scale may be left out: 2).
bool parse(const std::string& text, ScreenProfile& out);
} // namespace ScreenProfiles

// The device's screen as views see it: bounds in points and the pixel scale, from the device facts
// (Device::screen(), settable by tests and the app runner).
class Screen {
public:
    static Screen& main();

    Rect bounds() const;
    double scale() const;
    Rect nativeBounds() const; // in pixels, portrait
    ScreenProfile profile() const;
    void setProfile(const ScreenProfile& profile);
    // A screen with a notch and a home indicator: 375 × 812 or 414 × 896, either way round. The platform's own
    // bars and the app's layouts both follow it.
    bool hasNotch() const;
    // The same rule for a screen size in points (either way round).
    static bool hasNotch(Size size);
    bool isLandscape() const;
    // On a notch screen turned on its side, the width at each side that the keys and bar items of a view as wide as
    // the screen keep clear of the notch and the rounded corners (44 pt); 0 on any other screen or way up, and for a
    // narrower view.
    double notchSideBand(double viewWidth) const;
    // Rounds a length up to the pixel grid.
    double ceilToPixels(double value) const;
};

// Restores the screen profile at the end of a scope (a test).
class ScopedScreenProfile {
public:
    explicit ScopedScreenProfile(const ScreenProfile& profile);
    ~ScopedScreenProfile();
    ScopedScreenProfile(const ScopedScreenProfile&) = delete;
    ScopedScreenProfile& operator=(const ScopedScreenProfile&) = delete;

private:
    ScreenProfile previous_;
};

} // namespace platform::ui
