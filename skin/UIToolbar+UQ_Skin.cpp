/*
 * Connects a toolbar's bar tint to a skin collector; setter and getter share the key
 * "barTintColor", so both must change together.
 */
#include "skin/UIToolbar+UQ_Skin.h"

#include "platform/ui/Toolbar.h"
#include "skin/NSObject+UQ_Skin.h"

using platform::ui::Toolbar;

namespace UQ_Skin {

void setUq_barTintColorCollector(Toolbar& self, const std::shared_ptr<UQ_SkinCollector>& collector) {
    bindColor(self, "barTintColor", collector, [&](const auto& color) { self.setBarTintColor(color); });
}

std::shared_ptr<UQ_SkinCollector> uq_barTintColorCollector(Toolbar& self) {
    return recordedCollector(self, "barTintColor");
}

} // namespace UQ_Skin
