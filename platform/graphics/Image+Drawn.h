#pragma once

#include "platform/graphics/Geometry.h"

#include <memory>
#include <string>

namespace platform {

class Image;

// A still picture of a file decoded at the size it is drawn (points at the scale): a large picture shown smaller
// costs only the pixels it shows. Nothing when the file is missing or holds no still picture. Uncached; safe on
// any thread.
std::shared_ptr<Image> imageFromFileAtDrawnSize(const std::string& path, Size drawnSize, double scale);

} // namespace platform
