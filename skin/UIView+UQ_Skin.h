#pragma once

#include <memory>

class UQ_SkinCollector;
namespace platform::ui {
class View;
}

// Skin bindings of a view's background and tint colours; a view re-applies its record by the generic rule.
namespace UQ_Skin {

void setUq_backgroundColorCollector(platform::ui::View& self, const std::shared_ptr<UQ_SkinCollector>& collector);
std::shared_ptr<UQ_SkinCollector> uq_backgroundColorCollector(platform::ui::View& self);
void setUq_tintColorCollector(platform::ui::View& self, const std::shared_ptr<UQ_SkinCollector>& collector);
std::shared_ptr<UQ_SkinCollector> uq_tintColorCollector(platform::ui::View& self);

} // namespace UQ_Skin
