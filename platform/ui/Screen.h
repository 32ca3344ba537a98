#pragma once

#include "platform/graphics/Geometry.h"

#include <string>

namespace platform::ui {

// A screen profile: the size in points (portrait or landscape as given) and the pixel scale.
struct ScreenProfile {
    double width = 375;
    double height = 667;
    double scale = 2;

    static ScreenProfile iPhone5() { return {320, 568, 2}; }    // 320 × 568 @2x
    static ScreenProfile iPhone8() { return {375, 667, 2}; }    // the default
    static ScreenProfile iPhoneX() { return {375, 812, 3}; }    // the notch screen
    static ScreenProfile iPhonePlus() { return {414, 736, 3}; } // 414 × 736 @3x
    static ScreenProfile iPhoneXR() { return {414, 896, 2}; }   // the wide notch screen
    // The same screen turned on its side.
    ScreenProfile landscape() const { return {height, width, scale}; }
    // Reads "375x667@2" (the scale may be left out: 2).
    static bool parse(const std::string& text, ScreenProfile& out);

    bool operator==(const ScreenProfile&) const = default;
};

// The device's screen. The profile is settable (tests and the app runner choose one); views read bounds and
// scale from here.
class Screen {
public:
    static Screen& main();

    Rect bounds() const { return Rect(0, 0, profile_.width, profile_.height); }
    double scale() const { return profile_.scale; }
    Rect nativeBounds() const; // in pixels, portrait
    const ScreenProfile& profile() const { return profile_; }
    void setProfile(const ScreenProfile& profile) { profile_ = profile; }
    // A screen with a notch and a home indicator: 375 × 812 or 414 × 896, either way round.
    bool hasNotch() const;
    bool isLandscape() const { return profile_.width > profile_.height; }
    // Rounds a length up to the pixel grid.
    double ceilToPixels(double value) const;

private:
    ScreenProfile profile_;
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
