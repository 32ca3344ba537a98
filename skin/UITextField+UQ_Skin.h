#pragma once

#include "platform/core/Value.h"

#include <memory>
#include <optional>

class UQ_SkinCollector;
namespace platform::ui {
class TextField;
}

// Skin bindings of a text field: text and placeholder colours, keyboard appearance per style.
namespace UQ_Skin {

void setUq_textColorCollector(platform::ui::TextField& self, const std::shared_ptr<UQ_SkinCollector>& collector);
std::shared_ptr<UQ_SkinCollector> uq_textColorCollector(platform::ui::TextField& self);
void setUq_placeholderTextColorCollector(platform::ui::TextField& self,
                                         const std::shared_ptr<UQ_SkinCollector>& collector);
std::shared_ptr<UQ_SkinCollector> uq_placeholderTextColorCollector(platform::ui::TextField& self);
void setUq_keyboardAppearanceSets(platform::ui::TextField& self, const std::optional<platform::ValueDictionary>& sets);
std::optional<platform::ValueDictionary> uq_keyboardAppearanceSets(platform::ui::TextField& self);
// The keyboard set (input views reloaded), the placeholder colour at once, other colours animated per collector.
void uq_skinUpdate(platform::ui::TextField& self);

} // namespace UQ_Skin
