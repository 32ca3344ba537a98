#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"

#include <memory>
#include <string>

namespace platform {
class Image;
}

// Image operations screens need again and again. Drawing is offscreen at one pixel per point unless said
// otherwise. The toolbox's image methods are these.
namespace NUV_Category {

// A 1 x 1 point image of the colour.
std::shared_ptr<platform::Image> nuv_imageWithColor(const platform::Color& color);
// The image scaled into the rectangle inset by the margin on every side and clipped to the ellipse inscribed in
// it, on a transparent image of the source's size.
std::shared_ptr<platform::Image> nuv_circleImage(const std::shared_ptr<platform::Image>& image, double margin);
// The image redrawn scaled into the size (the aspect ratio is not kept).
std::shared_ptr<platform::Image> nuv_compressImage(const std::shared_ptr<platform::Image>& image, platform::Size size);
std::shared_ptr<platform::Image> nuv_TransformtoSize(const std::shared_ptr<platform::Image>& self, platform::Size size);
// The key window as a person sees it, at the screen's scale; nothing without a key window.
std::shared_ptr<platform::Image> nuv_screenshot();
// The launch image for the main screen's size, or "Default-568h@2x.png" when the app has none for it.
std::shared_ptr<platform::Image> nuv_getAppLaunchImage();
// The name of the launch image for a screen size in points.
std::string launchImageName(platform::Size screenSize);

} // namespace NUV_Category
