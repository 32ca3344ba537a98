/*
 * Creates image views from an image or a resource name, the name form resolving its image and
 * handing over to the other.
 */
#include "widgets/UIImageView+NUV_Category.h"

#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"

namespace NUV_Category {

std::shared_ptr<platform::ui::ImageView> nuv_createImageViewWithFrame(const platform::Rect& frame,
                                                                      const std::shared_ptr<platform::Image>& image) {
    auto view = platform::ui::ImageView::create(frame);
    if (image) view->setImage(image);
    return view;
}

std::shared_ptr<platform::ui::ImageView> nuv_createImageViewWithFrame(const platform::Rect& frame,
                                                                      const std::optional<std::string>& imageName) {
    // Both branches yield an image pointer, so this calls the image overload, not itself; null
    // leaves the view without an image.
    return nuv_createImageViewWithFrame(frame, imageName ? platform::Image::named(*imageName) : nullptr);
}

} // namespace NUV_Category
