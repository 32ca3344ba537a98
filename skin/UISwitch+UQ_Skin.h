#pragma once

#include <memory>

class UQ_SkinCollector;
namespace platform::ui {
class Switch;
}

// Skin bindings of a switch's on and thumb tints; re-applied by the generic rule.
namespace UQ_Skin {

void setUq_onTintColorCollector(platform::ui::Switch& self, const std::shared_ptr<UQ_SkinCollector>& collector);
std::shared_ptr<UQ_SkinCollector> uq_onTintColorCollector(platform::ui::Switch& self);
void setUq_thumbTintColorCollector(platform::ui::Switch& self, const std::shared_ptr<UQ_SkinCollector>& collector);
std::shared_ptr<UQ_SkinCollector> uq_thumbTintColorCollector(platform::ui::Switch& self);

} // namespace UQ_Skin
