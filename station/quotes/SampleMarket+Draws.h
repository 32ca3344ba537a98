#pragma once

// The seeded draws and the rounding every part of the sample market shares: a draw is a pure function of its keys,
// so the same seed gives the same world however it is asked.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace station::draws {

inline uint64_t mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

inline uint64_t hashOf(uint64_t a, uint64_t b = 0, uint64_t c = 0, uint64_t d = 0) {
    return mix(mix(mix(mix(a) ^ b) ^ c) ^ d);
}

// Uniform in [0, 1).
inline double unit(uint64_t h) { return double(h >> 11) * (1.0 / 9007199254740992.0); }
// Uniform in [-1, 1).
inline double signedUnit(uint64_t h) { return unit(h) * 2 - 1; }

inline double normal(uint64_t h) {
    double u1 = std::max(unit(mix(h)), 1e-12), u2 = unit(mix(h ^ 0xABCDEFull));
    return std::sqrt(-2 * std::log(u1)) * std::cos(2 * std::numbers::pi * u2);
}

// Nearly normal from one draw (the sum of four uniforms): cheap enough for the points of a day's path.
inline double quickNormal(uint64_t h) {
    const double sum = double(h & 0xFFFF) + double(h >> 16 & 0xFFFF) + double(h >> 32 & 0xFFFF) + double(h >> 48);
    return (sum / 65536.0 - 2) * std::numbers::sqrt3;
}

inline double roundTo(double v, int digits) {
    static constexpr double kScales[] = {1, 10, 100, 1000, 10000};
    const double s = digits >= 0 && digits < 5 ? kScales[digits] : std::pow(10.0, digits);
    return std::round(v * s) / s;
}

} // namespace station::draws
