#pragma once

#include "platform/graphics/Color.h"

#include <memory>

namespace platform {
class Image;
}

namespace UQ_Color {

// The same 1 x 1 image as NUV_Category::nuv_imageWithColor.
std::shared_ptr<platform::Image> uq_imageWithColor(const platform::Color& color);

} // namespace UQ_Color
