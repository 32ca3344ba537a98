#pragma once

#include "platform/graphics/Geometry.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class Image;
}
namespace platform::ui {
class ImageView;
}

namespace NUV_Category {

// An image view with the frame; the image only when given.
std::shared_ptr<platform::ui::ImageView> nuv_createImageViewWithFrame(const platform::Rect& frame,
                                                                      const std::shared_ptr<platform::Image>& image);
// The image loaded by name from the app's resources; no name gives an empty image view.
std::shared_ptr<platform::ui::ImageView> nuv_createImageViewWithFrame(const platform::Rect& frame,
                                                                      const std::optional<std::string>& imageName);

} // namespace NUV_Category
