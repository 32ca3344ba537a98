/*
 * Shows skin values on a bar item and records their collectors so that uq_skinUpdate can show them
 * again after a switch. The image is a plain entry under its property name. A title colour sits in
 * a record under the control state's number as text, beside the attributes it was applied with,
 * because the item takes title attributes as one set per state.
 */
#include "skin/UIBarItem+UQ_Skin.h"

#include "platform/core/Text.h"
#include "platform/graphics/AttributedString.h"
#include "platform/ui/BarItem.h"
#include "skin/NSObject+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"

using platform::ui::BarItem;

namespace {
constexpr const char* kTitleColor = "uq_setTitleTextAttributes:forState:andTitleTextColorCollector:";
}

namespace UQ_Skin {

void setUq_imageCollector(BarItem& self, const std::shared_ptr<UQ_SkinCollector>& collector) {
    bindImage(self, "image", collector, [&](const auto& image) { self.setImage(image); });
}

std::shared_ptr<UQ_SkinCollector> uq_imageCollector(BarItem& self) { return recordedCollector(self, "image"); }

void uq_setTitleTextAttributes(BarItem& self, const std::optional<platform::TextAttributes>& attributes, unsigned state,
                               const std::shared_ptr<UQ_SkinCollector>& collector) {
    const std::string key = std::to_string(state);
    platform::TextAttributes applied = attributes.value_or(platform::TextAttributes{});
    // The resolved colour replaces any foreground colour in the caller's attributes; without a
    // collector it is cleared, even if the caller gave one.
    applied.foregroundColor = collector ? collector->uq_color() : std::nullopt;
    self.setTitleTextAttributes(applied, state);
    SkinStateRecord record = collectors(self).stateRecord(key);
    if (!collector) {
        record.removeCollector(kTitleColor);
        if (record.collectors.empty())
            collectors(self).remove(key);
        else
            collectors(self).set(key, std::move(record));
        return;
    }
    record.setCollector(kTitleColor, collector);
    // Kept whole, so that an update can change the colour without losing the caller's other
    // attributes.
    record.attributes = applied;
    collectors(self).set(key, std::move(record));
}

std::shared_ptr<UQ_SkinCollector> uq_titleTextColorCollector(BarItem& self, unsigned state) {
    return collectors(self).stateRecord(std::to_string(state)).collector(kTitleColor);
}

void uq_skinUpdate(BarItem& self) {
    const auto entries = collectors(self).entries();
    for (const auto& [key, entry] : *entries) {
        // A plain entry is applied as an image; title colours come as records.
        if (auto* collector = std::get_if<std::shared_ptr<UQ_SkinCollector>>(&entry)) {
            applyImageEntry(self, key, **collector);
            continue;
        }
        auto* record = std::get_if<SkinStateRecord>(&entry);
        auto collector = record ? record->collector(kTitleColor) : nullptr;
        if (!collector) continue;
        platform::TextAttributes attributes = record->attributes.value_or(platform::TextAttributes{});
        attributes.foregroundColor = collector->uq_color();
        // The key turns back into the state: state 2 was stored as "2" and is read as 2.
        self.setTitleTextAttributes(attributes, static_cast<unsigned>(platform::text::integerValue(key)));
    }
}

} // namespace UQ_Skin
