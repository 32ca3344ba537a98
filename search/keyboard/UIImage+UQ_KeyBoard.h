#pragma once

#include "platform/graphics/Color.h"

#include <memory>

namespace platform {
class Image;
}

namespace UQ_KeyBoard {

// A 1 × 1 image of the colour.
std::shared_ptr<platform::Image> uq_imageWithColor(const platform::Color& color);

} // namespace UQ_KeyBoard
