#pragma once

// Image decoding (gdk-pixbuf: PNG, JPEG, GIF) and encoding (PNG through cairo, JPEG through gdk-pixbuf), on
// premultiplied ARGB32 pixels. Only the graphics backend includes this header.

#include "platform/core/Error.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform::detail {

struct DecodedFrame {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;
    double delay = 0; // seconds this frame shows (animations)
};

// What a picture may hold, checked on its declared size before any pixel is decoded: every pixel costs
// 4 bytes, so a few hundred bytes of hostile header could otherwise ask for gigabytes.
inline constexpr int64_t kMaxStillPixels = 40'000'000;
inline constexpr int64_t kMaxAnimationFrames = 1'000;
inline constexpr int64_t kMaxAnimationPixels = 64'000'000; // all frames together

inline constexpr const char* kImageErrorDomain = "platform.image";
enum ImageErrorCode : int64_t { kNotAnImage = 1, kImageTooLarge = 2 };

// The frames of the picture (one for a still image). An error for data that is not PNG, JPEG or GIF, that
// does not decode, or that declares more pixels or frames than the budgets above. Given a width and height, a
// still picture comes out scaled to them (an animation keeps its size).
Result<std::vector<DecodedFrame>> decodeImage(const uint8_t* data, size_t size, int width = 0, int height = 0);
std::optional<std::vector<uint8_t>> encodePng(int width, int height, const std::vector<uint32_t>& argb);
std::optional<std::vector<uint8_t>> encodeJpeg(int width, int height, const std::vector<uint32_t>& argb, int quality);

} // namespace platform::detail
