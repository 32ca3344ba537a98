/*
 * Connects a view's background and tint colours to skin collectors. Each colour has its own key,
 * used by both its setter and its getter, so the two bindings are recorded apart and a key must
 * change in both places.
 */
#include "skin/UIView+UQ_Skin.h"

#include "platform/ui/View.h"
#include "skin/NSObject+UQ_Skin.h"

using platform::ui::View;

namespace UQ_Skin {

void setUq_backgroundColorCollector(View& self, const std::shared_ptr<UQ_SkinCollector>& collector) {
    bindColor(self, "backgroundColor", collector, [&](const auto& color) { self.setBackgroundColor(color); });
}

std::shared_ptr<UQ_SkinCollector> uq_backgroundColorCollector(View& self) {
    return recordedCollector(self, "backgroundColor");
}

void setUq_tintColorCollector(View& self, const std::shared_ptr<UQ_SkinCollector>& collector) {
    bindColor(self, "tintColor", collector, [&](const auto& color) { self.setTintColor(color); });
}

std::shared_ptr<UQ_SkinCollector> uq_tintColorCollector(View& self) { return recordedCollector(self, "tintColor"); }

} // namespace UQ_Skin
