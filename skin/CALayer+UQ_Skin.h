#pragma once

#include <memory>

class UQ_SkinCollector;
namespace platform::ui {
class Layer;
}

// Skin bindings of a layer's colours (set as the layer's colours, re-applied as colours).
namespace UQ_Skin {

void setUq_backgroundColorCollector(platform::ui::Layer& self, const std::shared_ptr<UQ_SkinCollector>& collector);
std::shared_ptr<UQ_SkinCollector> uq_backgroundColorCollector(platform::ui::Layer& self);
void setUq_borderColorCollector(platform::ui::Layer& self, const std::shared_ptr<UQ_SkinCollector>& collector);
std::shared_ptr<UQ_SkinCollector> uq_borderColorCollector(platform::ui::Layer& self);
void setUq_shadowColorCollector(platform::ui::Layer& self, const std::shared_ptr<UQ_SkinCollector>& collector);
std::shared_ptr<UQ_SkinCollector> uq_shadowColorCollector(platform::ui::Layer& self);
// Every entry resolved as a colour and set under its key, animated per collector.
void uq_skinUpdate(platform::ui::Layer& self);

} // namespace UQ_Skin
