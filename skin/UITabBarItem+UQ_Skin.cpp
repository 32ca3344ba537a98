/*
 * Connects a tab bar item's selected image to a skin collector; setter and getter share the key
 * "selectedImage", so both must change together.
 */
#include "skin/UITabBarItem+UQ_Skin.h"

#include "platform/ui/TabBarItem.h"
#include "skin/NSObject+UQ_Skin.h"

using platform::ui::TabBarItem;

namespace UQ_Skin {

void setUq_selectedImageCollector(TabBarItem& self, const std::shared_ptr<UQ_SkinCollector>& collector) {
    bindImage(self, "selectedImage", collector, [&](const auto& image) { self.setSelectedImage(image); });
}

std::shared_ptr<UQ_SkinCollector> uq_selectedImageCollector(TabBarItem& self) {
    return recordedCollector(self, "selectedImage");
}

} // namespace UQ_Skin
