#pragma once

// Image decoding (gdk-pixbuf: PNG, JPEG, GIF) and encoding (PNG through cairo, JPEG through gdk-pixbuf), on
// premultiplied ARGB32 pixels. Only the graphics backend includes this header.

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

// The frames of the picture (one for a still image); nothing for data that is not PNG, JPEG or GIF, or that
// does not decode.
std::optional<std::vector<DecodedFrame>> decodeImage(const uint8_t* data, size_t size);
std::optional<std::vector<uint8_t>> encodePng(int width, int height, const std::vector<uint32_t>& argb);
std::optional<std::vector<uint8_t>> encodeJpeg(int width, int height, const std::vector<uint32_t>& argb, int quality);

} // namespace platform::detail
