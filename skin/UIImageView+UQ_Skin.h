#pragma once

#include <memory>

class UQ_SkinCollector;
namespace platform::ui {
class ImageView;
}

// Skin bindings of an image view's images.
namespace UQ_Skin {

void setUq_imageCollector(platform::ui::ImageView& self, const std::shared_ptr<UQ_SkinCollector>& collector);
std::shared_ptr<UQ_SkinCollector> uq_imageCollector(platform::ui::ImageView& self);
void setUq_highlightedImageCollector(platform::ui::ImageView& self, const std::shared_ptr<UQ_SkinCollector>& collector);
std::shared_ptr<UQ_SkinCollector> uq_highlightedImageCollector(platform::ui::ImageView& self);
// A new image view showing the collector's image, bound to it (and to the highlighted one's).
std::shared_ptr<platform::ui::ImageView> uq_initWithImageCollector(const std::shared_ptr<UQ_SkinCollector>& collector);
std::shared_ptr<platform::ui::ImageView>
uq_initWithImageCollector(const std::shared_ptr<UQ_SkinCollector>& collector,
                          const std::shared_ptr<UQ_SkinCollector>& highlightedImageCollector);
// The two images as images; any other entry (a bound background or tint) as a colour; nothing animates.
void uq_skinUpdate(platform::ui::ImageView& self);

} // namespace UQ_Skin
