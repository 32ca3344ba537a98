/*
 * Binds a layer's background, border and shadow colours to collectors: each setter applies the
 * colour at once and records the collector under the property's name, which a later skin update
 * uses as the key path for setting the newly resolved colour.
 */
#include "skin/CALayer+UQ_Skin.h"

#include "platform/ui/Layer.h"
#include "skin/NSObject+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"

using platform::ui::Layer;

namespace UQ_Skin {

void setUq_backgroundColorCollector(Layer& self, const std::shared_ptr<UQ_SkinCollector>& collector) {
    bindColor(self, "backgroundColor", collector, [&](const auto& color) { self.setBackgroundColor(color); });
}

std::shared_ptr<UQ_SkinCollector> uq_backgroundColorCollector(Layer& self) {
    return recordedCollector(self, "backgroundColor");
}

void setUq_borderColorCollector(Layer& self, const std::shared_ptr<UQ_SkinCollector>& collector) {
    // A null collector, or one that resolves to no colour, gives a black border here.
    bindColor(self, "borderColor", collector,
              [&](const auto& color) { self.setBorderColor(color.value_or(platform::Color::blackColor())); });
}

std::shared_ptr<UQ_SkinCollector> uq_borderColorCollector(Layer& self) {
    return recordedCollector(self, "borderColor");
}

void setUq_shadowColorCollector(Layer& self, const std::shared_ptr<UQ_SkinCollector>& collector) {
    bindColor(self, "shadowColor", collector, [&](const auto& color) { self.setShadowColor(color); });
}

std::shared_ptr<UQ_SkinCollector> uq_shadowColorCollector(Layer& self) {
    return recordedCollector(self, "shadowColor");
}

void uq_skinUpdate(Layer& self) {
    // Holding the shared list makes a binding changed during the loop copy it first, so the
    // iterators stay valid.
    const auto entries = collectors(self).entries();
    for (const auto& [key, entry] : *entries) {
        auto* collector = std::get_if<std::shared_ptr<UQ_SkinCollector>>(&entry);
        if (!collector) continue;
        applyColorEntry(self, key, **collector, true);
    }
}

} // namespace UQ_Skin
