/*
 * Makes a plain image from a colour by handing it to Image::withColor.
 */
#include "search/keyboard/UIImage+UQ_KeyBoard.h"

#include "platform/graphics/Image.h"

namespace UQ_KeyBoard {

std::shared_ptr<platform::Image> uq_imageWithColor(const platform::Color& color) {
    return platform::Image::withColor(color);
}

} // namespace UQ_KeyBoard
