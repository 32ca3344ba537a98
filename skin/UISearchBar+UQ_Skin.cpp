/*
 * Binds a search bar's tint to a collector and its keyboard appearance to a set of values. Binding
 * and update share one function for the appearance, so both have the same effect on the bar.
 */
#include "skin/UISearchBar+UQ_Skin.h"

#include "platform/ui/SearchBar.h"
#include "skin/NSObject+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"

using platform::ui::SearchBar;

namespace {

void applyKeyboardAppearance(SearchBar& self, int64_t appearance) {
    self.setKeyboardAppearance(static_cast<platform::ui::KeyboardAppearance>(appearance));
    // A keyboard already on screen keeps its old look until the input views are reloaded.
    self.reloadInputViews();
}

} // namespace

namespace UQ_Skin {

void setUq_barTintColorCollector(SearchBar& self, const std::shared_ptr<UQ_SkinCollector>& collector) {
    bindColor(self, "barTintColor", collector, [&](const auto& color) { self.setBarTintColor(color); });
}

std::shared_ptr<UQ_SkinCollector> uq_barTintColorCollector(SearchBar& self) {
    return recordedCollector(self, "barTintColor");
}

void setUq_keyboardAppearanceSets(SearchBar& self, const std::optional<platform::ValueDictionary>& sets) {
    // The shared code picks the appearance from the sets; this function only puts it on the bar.
    bindKeyboardAppearanceSets(self, sets, [&](int64_t appearance) { applyKeyboardAppearance(self, appearance); });
}

std::optional<platform::ValueDictionary> uq_keyboardAppearanceSets(SearchBar& self) {
    return keyboardAppearanceSets(self);
}

void uq_skinUpdate(SearchBar& self) {
    reapplyTextInput(self, [&](int64_t appearance) { applyKeyboardAppearance(self, appearance); });
}

} // namespace UQ_Skin
