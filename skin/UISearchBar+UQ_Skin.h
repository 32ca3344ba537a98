#pragma once

#include "platform/core/Value.h"

#include <memory>
#include <optional>

class UQ_SkinCollector;
namespace platform::ui {
class SearchBar;
}

// Skin bindings of a search bar: bar tint and keyboard appearance per style.
namespace UQ_Skin {

void setUq_barTintColorCollector(platform::ui::SearchBar& self, const std::shared_ptr<UQ_SkinCollector>& collector);
std::shared_ptr<UQ_SkinCollector> uq_barTintColorCollector(platform::ui::SearchBar& self);
void setUq_keyboardAppearanceSets(platform::ui::SearchBar& self, const std::optional<platform::ValueDictionary>& sets);
std::optional<platform::ValueDictionary> uq_keyboardAppearanceSets(platform::ui::SearchBar& self);
// The keyboard set (input views reloaded), then plain colours, animated per collector.
void uq_skinUpdate(platform::ui::SearchBar& self);

} // namespace UQ_Skin
