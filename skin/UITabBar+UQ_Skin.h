#pragma once

#include <memory>

class UQ_SkinCollector;
namespace platform::ui {
class TabBar;
}

// Skin bindings of a tab bar: bar tint and background image, from an image or as a 1 x 1 image of a colour.
namespace UQ_Skin {

void setUq_barTintColorCollector(platform::ui::TabBar& self, const std::shared_ptr<UQ_SkinCollector>& collector);
std::shared_ptr<UQ_SkinCollector> uq_barTintColorCollector(platform::ui::TabBar& self);
void setUq_backgroundImageCollector(platform::ui::TabBar& self, const std::shared_ptr<UQ_SkinCollector>& collector);
std::shared_ptr<UQ_SkinCollector> uq_backgroundImageCollector(platform::ui::TabBar& self);
void setUq_backgroundImageFromColorCollector(platform::ui::TabBar& self,
                                             const std::shared_ptr<UQ_SkinCollector>& collector);
std::shared_ptr<UQ_SkinCollector> uq_backgroundImageFromColorCollector(platform::ui::TabBar& self);
// The background images, then plain colours; nothing animates.
void uq_skinUpdate(platform::ui::TabBar& self);

} // namespace UQ_Skin
