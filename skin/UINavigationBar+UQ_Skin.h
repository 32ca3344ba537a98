#pragma once

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Color.h"

#include <memory>
#include <optional>

class UQ_SkinCollector;
namespace platform::ui {
class NavigationBar;
class View;
enum class BarMetrics;
} // namespace platform::ui

// Skin bindings of a navigation bar: bar tint, shadow image, title colour (placed in the title attributes),
// background image per bar metrics (from an image or as a 1 x 1 image of a colour) and the overlay colour,
// which also paints the status-bar strip above the bar.
namespace UQ_Skin {

void setUq_barTintColorCollector(platform::ui::NavigationBar& self, const std::shared_ptr<UQ_SkinCollector>& collector);
std::shared_ptr<UQ_SkinCollector> uq_barTintColorCollector(platform::ui::NavigationBar& self);
void setUq_shadowImageCollector(platform::ui::NavigationBar& self, const std::shared_ptr<UQ_SkinCollector>& collector);
std::shared_ptr<UQ_SkinCollector> uq_shadowImageCollector(platform::ui::NavigationBar& self);
// With a collector: an empty background image, then the colour on the bar's layer and the overlay view. With
// none: no background image, and the overlay view leaves the bar.
void setUq_overlayColorCollector(platform::ui::NavigationBar& self, const std::shared_ptr<UQ_SkinCollector>& collector);
std::shared_ptr<UQ_SkinCollector> uq_overlayColorCollector(platform::ui::NavigationBar& self);
void uq_setTitleTextAttributes(platform::ui::NavigationBar& self,
                               const std::optional<platform::TextAttributes>& attributes,
                               const std::shared_ptr<UQ_SkinCollector>& titleTextColorCollector);
std::shared_ptr<UQ_SkinCollector> uq_titleTextColorCollector(platform::ui::NavigationBar& self);
void uq_setBackgroundImageCollector(platform::ui::NavigationBar& self,
                                    const std::shared_ptr<UQ_SkinCollector>& collector,
                                    platform::ui::BarMetrics metrics);
std::shared_ptr<UQ_SkinCollector> uq_backgroundImageCollector(platform::ui::NavigationBar& self,
                                                              platform::ui::BarMetrics metrics);
void uq_setBackgroundImageFromColorCollector(platform::ui::NavigationBar& self,
                                             const std::shared_ptr<UQ_SkinCollector>& collector,
                                             platform::ui::BarMetrics metrics);
std::shared_ptr<UQ_SkinCollector> uq_backgroundImageFromColorCollector(platform::ui::NavigationBar& self,
                                                                       platform::ui::BarMetrics metrics);

// The strip over the status bar, made on first use: (0, -20, screen width, 20), no touches, flexible size.
std::shared_ptr<platform::ui::View> overlayView(platform::ui::NavigationBar& self);
void uq_setNavOverlayColor(platform::ui::NavigationBar& self, const std::optional<platform::Color>& color);

// Background images per metrics, the title colour, the shadow image, the overlay and plain colours again; the
// overlay and plain colours animate per collector.
void uq_skinUpdate(platform::ui::NavigationBar& self);

} // namespace UQ_Skin
