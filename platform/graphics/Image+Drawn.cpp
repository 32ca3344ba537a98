/*
 * Decodes a file straight to the pixel size it will be drawn at, such as 33.3 points at scale 3 to
 * lround(99.9) = 100 pixels, and wraps the one frame as an image.
 */
#include "platform/graphics/Image+Drawn.h"

#include "platform/core/Files.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/backend/ImageCodec.h"

#include <cmath>

namespace platform {

std::shared_ptr<Image> imageFromFileAtDrawnSize(const std::string& path, Size drawnSize, double scale) {
    const int width = int(std::lround(drawnSize.width * scale)), height = int(std::lround(drawnSize.height * scale));
    if (width <= 0 || height <= 0) return nullptr;
    auto bytes = files::readFile(path);
    if (!bytes || bytes->empty()) return nullptr;
    auto frames = detail::decodeImage(bytes->data(), bytes->size(), width, height);
    // More than one frame means an animation, which is refused.
    if (!frames || frames->size() != 1) return nullptr;
    auto& frame = frames->front();
    return Image::fromPixels(frame.width, frame.height, std::move(frame.argb), scale);
}

} // namespace platform
