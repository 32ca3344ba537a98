/*
 * Makes images by drawing into offscreen bitmaps, captures the key window and finds the launch
 * picture. The drawing helpers share one path: create a context, draw into it, and take the image
 * from it. A missing source image, context or window leads to a null result in the helpers that
 * test for it, so callers must check.
 */
#include "foundation/UIImage+NUV_Category.h"

#include "platform/graphics/CairoContext.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/Window.h"
#include "shell/language/NUV_LanguageManager.h"

namespace NUV_Category {

std::shared_ptr<platform::Image> nuv_imageWithColor(const platform::Color& color) {
    auto context = platform::CairoContext::bitmap({1, 1});
    context->setFillColor(color);
    context->fillRect({0, 0, 1, 1});
    return context->makeImage();
}

std::shared_ptr<platform::Image> nuv_circleImage(const std::shared_ptr<platform::Image>& image, double margin) {
    if (!image) return nullptr;
    const platform::Size size = image->size();
    auto context = platform::CairoContext::bitmap(size);
    if (!context) return nullptr;
    // The margin is taken off both sides: a 100 x 80 image with margin 10 is drawn into 80 x 60 at
    // (10, 10).
    const platform::Rect inner{margin, margin, size.width - 2 * margin, size.height - 2 * margin};
    context->beginPath();
    context->addEllipse(inner);
    // The clip must be set before the image is drawn, since it limits only later drawing; the area
    // outside the ellipse stays untouched.
    context->clip();
    context->drawImage(*image, inner);
    return context->makeImage();
}

std::shared_ptr<platform::Image> nuv_compressImage(const std::shared_ptr<platform::Image>& image, platform::Size size) {
    if (!image) return nullptr;
    auto context = platform::CairoContext::bitmap(size);
    if (!context) return nullptr;
    context->drawImage(*image, {0, 0, size.width, size.height});
    return context->makeImage();
}

std::shared_ptr<platform::Image> nuv_TransformtoSize(const std::shared_ptr<platform::Image>& self,
                                                     platform::Size size) {
    // Another name for nuv_compressImage, with the same result for a null image.
    return nuv_compressImage(self, size);
}

std::shared_ptr<platform::Image> nuv_screenshot() {
    auto window = platform::ui::Window::keyWindow();
    if (!window) return nullptr;
    const double scale = platform::ui::Screen::main().scale();
    // A scale of zero or less is replaced by 1, so the snapshot keeps a usable pixel size.
    return platform::ui::snapshotImage(*window, scale > 0 ? scale : 1.0);
}

std::string launchImageName(platform::Size s) {
    // Both notch screens share the 1125 x 2436 image's shape.
    if (platform::ui::Screen::hasNotch(s)) return "LaunchImage-1100-Portrait-2436h.png";
    // Sizes are compared exactly, in portrait points. Any size that matches no case, such as 736 x
    // 414, gets the general name at the end.
    if (s.width == 414 && s.height == 736) return "LaunchImage-800-Portrait-736h@3x.png";
    if (s.width == 375 && s.height == 667) return "LaunchImage-800-667h@2x.png";
    if (s.width == 320 && s.height == 568) return "LaunchImage-568h@2x.png";
    return "LaunchImage@2x.png";
}

std::shared_ptr<platform::Image> nuv_getAppLaunchImage() {
    // The picture carries the broker's name: the chosen language's form first.
    if (auto image = NUV_LanguageManager::imageNamed(launchImageName(platform::ui::Screen::main().bounds().size)))
        return image;
    // Reached when no image was found under the first name. This result is returned unchecked, so
    // it can be null too.
    return NUV_LanguageManager::imageNamed("Default-568h@2x.png");
}

} // namespace NUV_Category
