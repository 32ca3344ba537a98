/*
 * Forwards to NUV_Category's solid-colour image, so both names give the same result.
 */
#include "foundation/UIImage+UQ_Color.h"

#include "foundation/UIImage+NUV_Category.h"

namespace UQ_Color {

std::shared_ptr<platform::Image> uq_imageWithColor(const platform::Color& color) {
    return NUV_Category::nuv_imageWithColor(color);
}

} // namespace UQ_Color
