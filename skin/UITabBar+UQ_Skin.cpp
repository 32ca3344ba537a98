/*
 * Connects a tab bar's bar tint and background image to skin collectors and applies them again on
 * a skin update. Setters give bindColor or bindImage a key and a lambda that sets the property;
 * the matching getter passes the same key to recordedCollector. uq_skinUpdate compares recorded
 * keys with the two background keys to choose how to resolve each entry, so setter, getter and
 * update must agree on them.
 */
#include "skin/UITabBar+UQ_Skin.h"

#include "platform/ui/TabBar.h"
#include "skin/NSObject+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinUtilities.h"

using platform::ui::TabBar;

namespace {

// Both bindings end in setBackgroundImage, so the key is what tells an image collector (uq_image)
// from a colour one (uq_color).
constexpr const char* kBackgroundImage = "setUq_backgroundImageCollector:";
constexpr const char* kBackgroundFromColor = "setUq_backgroundImageFromColorCollector:";

// With no colour the result is null, which setBackgroundImage then receives in place of an image.
std::shared_ptr<platform::Image> imageOfColor(const std::optional<platform::Color>& color) {
    return color ? UQ_SkinUtilities::uq_skinImageFromColor(*color) : nullptr;
}

} // namespace

namespace UQ_Skin {

void setUq_barTintColorCollector(TabBar& self, const std::shared_ptr<UQ_SkinCollector>& collector) {
    bindColor(self, "barTintColor", collector, [&](const auto& color) { self.setBarTintColor(color); });
}

std::shared_ptr<UQ_SkinCollector> uq_barTintColorCollector(TabBar& self) {
    return recordedCollector(self, "barTintColor");
}

void setUq_backgroundImageCollector(TabBar& self, const std::shared_ptr<UQ_SkinCollector>& collector) {
    bindImage(self, kBackgroundImage, collector, [&](const auto& image) { self.setBackgroundImage(image); });
}

std::shared_ptr<UQ_SkinCollector> uq_backgroundImageCollector(TabBar& self) {
    return recordedCollector(self, kBackgroundImage);
}

void setUq_backgroundImageFromColorCollector(TabBar& self, const std::shared_ptr<UQ_SkinCollector>& collector) {
    bindColor(self, kBackgroundFromColor, collector,
              [&](const auto& color) { self.setBackgroundImage(imageOfColor(color)); });
}

std::shared_ptr<UQ_SkinCollector> uq_backgroundImageFromColorCollector(TabBar& self) {
    return recordedCollector(self, kBackgroundFromColor);
}

void uq_skinUpdate(TabBar& self) {
    const auto entries = collectors(self).entries();
    for (const auto& [key, entry] : *entries) {
        // A record can hold values other than collectors; get_if gives null for those and they are
        // skipped.
        auto* collector = std::get_if<std::shared_ptr<UQ_SkinCollector>>(&entry);
        if (!collector) continue;
        if (key == kBackgroundImage)
            self.setBackgroundImage((*collector)->uq_image());
        else if (key == kBackgroundFromColor)
            self.setBackgroundImage(imageOfColor((*collector)->uq_color()));
        else
            applyColorEntry(self, key, **collector, false);
    }
}

} // namespace UQ_Skin
