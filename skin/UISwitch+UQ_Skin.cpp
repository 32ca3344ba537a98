/*
 * Binds a switch's on tint and thumb tint to skin collectors, each under its property name, by
 * which the getter finds it again.
 */
#include "skin/UISwitch+UQ_Skin.h"

#include "platform/ui/Switch.h"
#include "skin/NSObject+UQ_Skin.h"

using platform::ui::Switch;

namespace UQ_Skin {

void setUq_onTintColorCollector(Switch& self, const std::shared_ptr<UQ_SkinCollector>& collector) {
    // No colour is passed on as none, without a fallback colour; the thumb tint does the same.
    bindColor(self, "onTintColor", collector, [&](const auto& color) { self.setOnTintColor(color); });
}

std::shared_ptr<UQ_SkinCollector> uq_onTintColorCollector(Switch& self) {
    return recordedCollector(self, "onTintColor");
}

void setUq_thumbTintColorCollector(Switch& self, const std::shared_ptr<UQ_SkinCollector>& collector) {
    bindColor(self, "thumbTintColor", collector, [&](const auto& color) { self.setThumbTintColor(color); });
}

std::shared_ptr<UQ_SkinCollector> uq_thumbTintColorCollector(Switch& self) {
    return recordedCollector(self, "thumbTintColor");
}

} // namespace UQ_Skin
