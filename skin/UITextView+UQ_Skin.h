#pragma once

#include "platform/core/Value.h"

#include <memory>
#include <optional>

class UQ_SkinCollector;
namespace platform::ui {
class TextView;
}

// Skin bindings of a text view: text colour and keyboard appearance per style.
namespace UQ_Skin {

void setUq_textColorCollector(platform::ui::TextView& self, const std::shared_ptr<UQ_SkinCollector>& collector);
std::shared_ptr<UQ_SkinCollector> uq_textColorCollector(platform::ui::TextView& self);
void setUq_keyboardAppearanceSets(platform::ui::TextView& self, const std::optional<platform::ValueDictionary>& sets);
std::optional<platform::ValueDictionary> uq_keyboardAppearanceSets(platform::ui::TextView& self);
// The keyboard set (input views reloaded), then colours, animated per collector.
void uq_skinUpdate(platform::ui::TextView& self);

} // namespace UQ_Skin
