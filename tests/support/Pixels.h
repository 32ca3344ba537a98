#pragma once

// Sampling rendered snapshots: tests decide by the colours of a few pixels, given in points.

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/Image.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace testsupport {

// A colour written as 0xRRGGBB.
inline platform::Color hex(unsigned v) {
    return platform::Color::rgba(((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0);
}

// Equal within a tolerance per channel; alpha only when asked, since snapshots are opaque.
inline bool near(const platform::Color& a, const platform::Color& b, double tolerance = 0.02, bool withAlpha = false) {
    return std::fabs(a.red - b.red) <= tolerance && std::fabs(a.green - b.green) <= tolerance &&
           std::fabs(a.blue - b.blue) <= tolerance && (!withAlpha || std::fabs(a.alpha - b.alpha) <= tolerance);
}

// How far apart two colours read, as the web's accessibility guidelines measure it: from 1 (the same) to 21 (black on
// white); text needs 4.5.
inline double contrastRatio(const platform::Color& a, const platform::Color& b) {
    auto luminance = [](const platform::Color& c) {
        auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour at a point of an image rendered at `scale`.
inline platform::Color at(const platform::Image& image, double x, double y, double scale = 2) {
    return image.pixel(int(x * scale), int(y * scale));
}

// Pixels inside a rectangle in points that satisfy a test.
inline int count(const platform::Image& image, const platform::Rect& r,
                 const std::function<bool(const platform::Color&)>& match, double scale = 2) {
    int n = 0;
    for (int y = int(r.minY() * scale); y < int(r.maxY() * scale); ++y)
        for (int x = int(r.minX() * scale); x < int(r.maxX() * scale); ++x)
            if (match(image.pixel(x, y))) ++n;
    return n;
}

// Pixels inside a rectangle in points that match a colour.
inline int count(const platform::Image& image, const platform::Rect& r, const platform::Color& color,
                 double tolerance = 0.02, double scale = 2) {
    // A screen is mostly runs of one colour: a pixel like the one before it is judged by that one's answer.
    const auto& pixels = image.argb32();
    const int width = image.pixelWidth(), height = image.pixelHeight();
    const bool outsideMatches = near(platform::Color::clearColor(), color, tolerance);
    int n = 0;
    bool judged = false, matched = false;
    uint32_t last = 0;
    for (int y = int(r.minY() * scale); y < int(r.maxY() * scale); ++y)
        for (int x = int(r.minX() * scale); x < int(r.maxX() * scale); ++x) {
            if (x < 0 || y < 0 || x >= width || y >= height) {
                n += outsideMatches;
                continue;
            }
            const uint32_t px = pixels[size_t(y) * size_t(width) + size_t(x)];
            if (!judged || px != last) {
                matched = near(image.pixel(x, y), color, tolerance);
                last = px;
                judged = true;
            }
            n += matched;
        }
    return n;
}

} // namespace testsupport
