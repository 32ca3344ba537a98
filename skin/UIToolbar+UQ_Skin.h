#pragma once

#include <memory>

class UQ_SkinCollector;
namespace platform::ui {
class Toolbar;
}

// Skin bindings of a toolbar's bar tint; re-applied by the generic rule.
namespace UQ_Skin {

void setUq_barTintColorCollector(platform::ui::Toolbar& self, const std::shared_ptr<UQ_SkinCollector>& collector);
std::shared_ptr<UQ_SkinCollector> uq_barTintColorCollector(platform::ui::Toolbar& self);

} // namespace UQ_Skin
