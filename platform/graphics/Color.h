#pragma once

#include <string>

namespace platform {

// A colour as four components between 0 and 1 (device RGB). Values outside that range are kept as given and
// clamped only when drawn.
struct Color {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 0;

    static constexpr Color rgba(double r, double g, double b, double a = 1) { return {r, g, b, a}; }
    static constexpr Color white(double w, double a = 1) { return {w, w, w, a}; }

    // The phone system's named colours (its names), with its exact values.
    static constexpr Color clearColor() { return white(0, 0); }
    static constexpr Color blackColor() { return white(0); }
    static constexpr Color darkGrayColor() { return white(1.0 / 3); }
    static constexpr Color grayColor() { return white(0.5); }
    static constexpr Color lightGrayColor() { return white(2.0 / 3); }
    static constexpr Color whiteColor() { return white(1); }
    static constexpr Color redColor() { return rgba(1, 0, 0); }
    static constexpr Color greenColor() { return rgba(0, 1, 0); }
    static constexpr Color blueColor() { return rgba(0, 0, 1); }
    static constexpr Color cyanColor() { return rgba(0, 1, 1); }
    static constexpr Color yellowColor() { return rgba(1, 1, 0); }
    static constexpr Color magentaColor() { return rgba(1, 0, 1); }
    static constexpr Color orangeColor() { return rgba(1, 0.5, 0); }
    static constexpr Color purpleColor() { return rgba(0.5, 0, 0.5); }
    static constexpr Color brownColor() { return rgba(0.6, 0.4, 0.2); }

    constexpr Color withAlpha(double a) const { return {red, green, blue, a}; }
    // Components as 0–255 bytes (each × 255, rounded, clamped): what pixels and packed values hold.
    unsigned redByte() const;
    unsigned greenByte() const;
    unsigned blueByte() const;
    unsigned alphaByte() const;

    // "rgba(1, 0.5, 0, 1)", for logs and drawing records.
    std::string description() const;

    bool operator==(const Color&) const = default;
};

} // namespace platform
