/*
 * Binds a navigation bar's colours, images and title to skin collectors and applies them again on
 * a switch. Bar tint, shadow image and overlay colour are plain entries. The title colour has one
 * record with its attributes, and each bar metrics has a record under its number as text, holding
 * a background taken either from an image or from a colour. The update uses the kind of entry and
 * then its key to choose how to apply it, so keys written by the setters and keys tested there
 * must agree.
 */
#include "skin/UINavigationBar+UQ_Skin.h"

#include "platform/core/Text.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "skin/NSObject+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinUtilities.h"

using platform::ui::BarMetrics;
using platform::ui::NavigationBar;

namespace {

constexpr const char* kOverlayColor = "uq_skin_NavigationBarOverlayColor";
// The title record sits under the name of the foreground-colour attribute.
constexpr const char* kTitleRecord = "NSForegroundColorAttributeName";
constexpr const char* kTitleColor = "uq_setTitleTextAttributes:andTitleTextColorCollector:";
constexpr const char* kBackgroundImage = "setBackgroundImage:forBarMetrics:";
constexpr const char* kBackgroundFromColor = "uq_setBackgroundImageFromColorCollector:forBarMetrics:";
// Only the address matters: it is the key under which the overlay view is attached to the bar.
const char kOverlayViewKey = 0;

std::string metricsKey(BarMetrics metrics) { return std::to_string(static_cast<int>(metrics)); }

// No colour gives a null image, which clears the background instead of painting one.
std::shared_ptr<platform::Image> imageOfColor(const std::optional<platform::Color>& color) {
    return color ? UQ_SkinUtilities::uq_skinImageFromColor(*color) : nullptr;
}

// Stores (or removes) the collector in the metrics record; one record holds one kind of background.
void recordBackground(NavigationBar& self, BarMetrics metrics, const char* name,
                      const std::shared_ptr<UQ_SkinCollector>& collector) {
    const std::string key = metricsKey(metrics);
    SkinStateRecord record = UQ_Skin::collectors(self).stateRecord(key);
    // Both kinds go before the new one is stored. If a colour binding stayed beside a newer image
    // binding, the update would apply both, and the colour, applied second, would win.
    record.removeCollector(kBackgroundImage);
    record.removeCollector(kBackgroundFromColor);
    if (collector) record.setCollector(name, collector);
    // Without a collector nothing is left after the two removals, so the whole entry goes.
    if (record.collectors.empty())
        UQ_Skin::collectors(self).remove(key);
    else
        UQ_Skin::collectors(self).set(key, std::move(record));
}

} // namespace

namespace UQ_Skin {

void setUq_barTintColorCollector(NavigationBar& self, const std::shared_ptr<UQ_SkinCollector>& collector) {
    bindColor(self, "barTintColor", collector, [&](const auto& color) { self.setBarTintColor(color); });
}

std::shared_ptr<UQ_SkinCollector> uq_barTintColorCollector(NavigationBar& self) {
    return recordedCollector(self, "barTintColor");
}

void setUq_shadowImageCollector(NavigationBar& self, const std::shared_ptr<UQ_SkinCollector>& collector) {
    bindImage(self, "shadowImage", collector, [&](const auto& image) { self.setShadowImage(image); });
}

std::shared_ptr<UQ_SkinCollector> uq_shadowImageCollector(NavigationBar& self) {
    return recordedCollector(self, "shadowImage");
}

// The attached value makes this one view per bar: later calls return the first view until the
// overlay binding is cleared.
std::shared_ptr<platform::ui::View> overlayView(NavigationBar& self) {
    if (auto* view = self.attached<std::shared_ptr<platform::ui::View>>(&kOverlayViewKey)) return *view;
    const double width = platform::ui::Screen::main().bounds().size.width;
    // From y = -20 with height 20 the strip ends at y = 0, the bar's top edge, so it covers the
    // area just above the bar.
    auto view = platform::ui::View::create(platform::Rect{{0, -20}, {width, 20}});
    view->setUserInteractionEnabled(false);
    view->setAutoresizingMask(platform::ui::AutoresizingFlexibleWidth | platform::ui::AutoresizingFlexibleHeight);
    self.addSubview(view);
    // Without this, each call would add another strip.
    self.setAttachedValue(&kOverlayViewKey, view);
    return view;
}

void uq_setNavOverlayColor(NavigationBar& self, const std::optional<platform::Color>& color) {
    // The layer and the strip get the same colour, so bar and status area look like one surface;
    // the strip is made here if it does not exist yet.
    self.layer()->setBackgroundColor(color);
    overlayView(self)->setBackgroundColor(color);
}

void setUq_overlayColorCollector(NavigationBar& self, const std::shared_ptr<UQ_SkinCollector>& collector) {
    if (!collector) {
        self.setBackgroundImage(nullptr, BarMetrics::Default);
        // Looks the view up directly, since overlayView() would create a strip just to remove it.
        if (auto* view = self.attached<std::shared_ptr<platform::ui::View>>(&kOverlayViewKey)) {
            (*view)->removeFromSuperview();
            // Forgetting the view lets a later binding make and add a new one; otherwise
            // overlayView() would return the one taken off the bar.
            self.removeAttachedValue(&kOverlayViewKey);
        }
        collectors(self).remove(kOverlayColor);
        return;
    }
    // An empty image, not null: null is what clearing the overlay sets.
    self.setBackgroundImage(platform::Image::create(), BarMetrics::Default);
    uq_setNavOverlayColor(self, collector->uq_color());
    collectors(self).set(kOverlayColor, collector);
}

std::shared_ptr<UQ_SkinCollector> uq_overlayColorCollector(NavigationBar& self) {
    return recordedCollector(self, kOverlayColor);
}

void uq_setTitleTextAttributes(NavigationBar& self, const std::optional<platform::TextAttributes>& attributes,
                               const std::shared_ptr<UQ_SkinCollector>& collector) {
    platform::TextAttributes applied = attributes.value_or(platform::TextAttributes{});
    // The collector decides the foreground colour alone; a colour in the caller's attributes is
    // replaced, or cleared when there is no collector.
    applied.foregroundColor = collector ? collector->uq_color() : std::nullopt;
    self.setTitleTextAttributes(applied);
    if (!collector) {
        collectors(self).remove(kTitleRecord);
        return;
    }
    // A new record can replace the old one because the title record holds just this one collector.
    SkinStateRecord record;
    record.setCollector(kTitleColor, collector);
    // The update starts from these attributes and changes only the colour.
    record.attributes = applied;
    collectors(self).set(kTitleRecord, std::move(record));
}

std::shared_ptr<UQ_SkinCollector> uq_titleTextColorCollector(NavigationBar& self) {
    return collectors(self).stateRecord(kTitleRecord).collector(kTitleColor);
}

void uq_setBackgroundImageCollector(NavigationBar& self, const std::shared_ptr<UQ_SkinCollector>& collector,
                                    BarMetrics metrics) {
    self.setBackgroundImage(collector ? collector->uq_image() : nullptr, metrics);
    recordBackground(self, metrics, kBackgroundImage, collector);
}

// Null for metrics last bound to a colour, since recordBackground() drops the image's collector
// then.
std::shared_ptr<UQ_SkinCollector> uq_backgroundImageCollector(NavigationBar& self, BarMetrics metrics) {
    return collectors(self).stateRecord(metricsKey(metrics)).collector(kBackgroundImage);
}

void uq_setBackgroundImageFromColorCollector(NavigationBar& self, const std::shared_ptr<UQ_SkinCollector>& collector,
                                             BarMetrics metrics) {
    self.setBackgroundImage(collector ? imageOfColor(collector->uq_color()) : nullptr, metrics);
    recordBackground(self, metrics, kBackgroundFromColor, collector);
}

std::shared_ptr<UQ_SkinCollector> uq_backgroundImageFromColorCollector(NavigationBar& self, BarMetrics metrics) {
    return collectors(self).stateRecord(metricsKey(metrics)).collector(kBackgroundFromColor);
}

void uq_skinUpdate(NavigationBar& self) {
    const auto entries = collectors(self).entries();
    for (const auto& [key, entry] : *entries) {
        if (auto* record = std::get_if<SkinStateRecord>(&entry)) {
            // Tested before the key is read as a number: the title record's key is a name, not a
            // metrics value.
            if (key == kTitleRecord) {
                if (auto collector = record->collector(kTitleColor)) {
                    platform::TextAttributes attributes = record->attributes.value_or(platform::TextAttributes{});
                    attributes.foregroundColor = collector->uq_color();
                    self.setTitleTextAttributes(attributes);
                }
                continue;
            }
            // Reverses metricsKey(): metrics 1 was stored as "1" and is read as 1.
            const auto metrics = static_cast<BarMetrics>(platform::text::integerValue(key));
            // recordBackground() leaves at most one of the two kinds, so only one of these calls
            // runs for a record.
            if (auto collector = record->collector(kBackgroundImage))
                self.setBackgroundImage(collector->uq_image(), metrics);
            if (auto collector = record->collector(kBackgroundFromColor))
                self.setBackgroundImage(imageOfColor(collector->uq_color()), metrics);
            continue;
        }
        auto* collectorEntry = std::get_if<std::shared_ptr<UQ_SkinCollector>>(&entry);
        if (!collectorEntry) continue;
        UQ_SkinCollector& collector = **collectorEntry;
        if (key == "shadowImage") {
            applyImageEntry(self, key, collector);
        } else if (key == kOverlayColor) {
            // Resolved before the animation, so that the animated step only sets the colour on the
            // layer and the strip.
            const auto color = collector.uq_color();
            applyAnimated(collector, [&] { uq_setNavOverlayColor(self, color); });
        } else {
            // The bar tint, and any other plain entry not named above, is taken as a colour.
            applyColorEntry(self, key, collector, true);
        }
    }
}

} // namespace UQ_Skin
