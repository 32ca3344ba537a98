#pragma once

#include <memory>

class UQ_SkinCollector;
namespace platform::ui {
class Label;
}

// Skin bindings of a label's text, shadow and highlighted text colours; re-applied by the generic rule.
namespace UQ_Skin {

void setUq_textColorCollector(platform::ui::Label& self, const std::shared_ptr<UQ_SkinCollector>& collector);
std::shared_ptr<UQ_SkinCollector> uq_textColorCollector(platform::ui::Label& self);
void setUq_shadowColorCollector(platform::ui::Label& self, const std::shared_ptr<UQ_SkinCollector>& collector);
std::shared_ptr<UQ_SkinCollector> uq_shadowColorCollector(platform::ui::Label& self);
void setUq_highlightedTextColorCollector(platform::ui::Label& self, const std::shared_ptr<UQ_SkinCollector>& collector);
std::shared_ptr<UQ_SkinCollector> uq_highlightedTextColorCollector(platform::ui::Label& self);

} // namespace UQ_Skin
