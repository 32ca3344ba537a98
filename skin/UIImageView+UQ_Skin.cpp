/*
 * Binds an image view's normal and highlighted images to skin collectors, each a plain entry under
 * its property name. The creating functions build the view and then go through the same setters,
 * so a view made from collectors follows a switch like one bound later. The update tells images
 * from colours by the entry's name alone.
 */
#include "skin/UIImageView+UQ_Skin.h"

#include "platform/ui/ImageView.h"
#include "skin/NSObject+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"

using platform::ui::ImageView;

namespace UQ_Skin {

void setUq_imageCollector(ImageView& self, const std::shared_ptr<UQ_SkinCollector>& collector) {
    bindImage(self, "image", collector, [&](const auto& image) { self.setImage(image); });
}

std::shared_ptr<UQ_SkinCollector> uq_imageCollector(ImageView& self) { return recordedCollector(self, "image"); }

void setUq_highlightedImageCollector(ImageView& self, const std::shared_ptr<UQ_SkinCollector>& collector) {
    // The name must match the one tested in uq_skinUpdate, or the entry would be applied as a
    // colour.
    bindImage(self, "highlightedImage", collector, [&](const auto& image) { self.setHighlightedImage(image); });
}

std::shared_ptr<UQ_SkinCollector> uq_highlightedImageCollector(ImageView& self) {
    return recordedCollector(self, "highlightedImage");
}

std::shared_ptr<ImageView> uq_initWithImageCollector(const std::shared_ptr<UQ_SkinCollector>& collector) {
    auto view = ImageView::create(collector ? collector->uq_image() : nullptr);
    // Creation only shows the image; this call binds the collector, so that an update finds it.
    setUq_imageCollector(*view, collector);
    return view;
}

std::shared_ptr<ImageView>
uq_initWithImageCollector(const std::shared_ptr<UQ_SkinCollector>& collector,
                          const std::shared_ptr<UQ_SkinCollector>& highlightedImageCollector) {
    auto view = uq_initWithImageCollector(collector);
    setUq_highlightedImageCollector(*view, highlightedImageCollector);
    return view;
}

void uq_skinUpdate(ImageView& self) {
    const auto entries = collectors(self).entries();
    for (const auto& [key, entry] : *entries) {
        auto* collector = std::get_if<std::shared_ptr<UQ_SkinCollector>>(&entry);
        // State records are passed over; only plain collector entries apply here.
        if (!collector) continue;
        if (key == "image" || key == "highlightedImage")
            applyImageEntry(self, key, **collector);
        else
            applyColorEntry(self, key, **collector, false);
    }
}

} // namespace UQ_Skin
