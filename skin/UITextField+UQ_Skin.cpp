/*
 * Connects a text field's text colour, placeholder colour and keyboard appearance to the skin.
 * Colours go through bindColor under a key that the getter reuses, and the keyboard set goes
 * through bindKeyboardAppearanceSets. On an update, reapplyTextInput drives the work and calls
 * back into this code for the keyboard and for the placeholder entry.
 */
#include "skin/UITextField+UQ_Skin.h"

#include "platform/ui/TextField.h"
#include "skin/NSObject+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"

using platform::ui::TextField;

namespace {

// The placeholder colour is recorded under its binding's name and set through the placeholder's key path.
constexpr const char* kPlaceholderRecord = "setUq_placeholderTextColorCollector:";
constexpr const char* kPlaceholderKeyPath = "_placeholderLabel.textColor";

// Shared by binding and update so that both reload. The appearance is set first, so the reload
// already works with the new value.
void applyKeyboardAppearance(TextField& self, int64_t appearance) {
    self.setKeyboardAppearance(static_cast<platform::ui::KeyboardAppearance>(appearance));
    self.reloadInputViews();
}

} // namespace

namespace UQ_Skin {

void setUq_textColorCollector(TextField& self, const std::shared_ptr<UQ_SkinCollector>& collector) {
    // A collector that resolves to no colour gives black text.
    bindColor(self, "textColor", collector,
              [&](const auto& color) { self.setTextColor(color.value_or(platform::Color::blackColor())); });
}

std::shared_ptr<UQ_SkinCollector> uq_textColorCollector(TextField& self) {
    return recordedCollector(self, "textColor");
}

void setUq_placeholderTextColorCollector(TextField& self, const std::shared_ptr<UQ_SkinCollector>& collector) {
    bindColor(self, kPlaceholderRecord, collector, [&](const auto& color) { self.setPlaceholderColor(color); });
}

std::shared_ptr<UQ_SkinCollector> uq_placeholderTextColorCollector(TextField& self) {
    return recordedCollector(self, kPlaceholderRecord);
}

void setUq_keyboardAppearanceSets(TextField& self, const std::optional<platform::ValueDictionary>& sets) {
    bindKeyboardAppearanceSets(self, sets, [&](int64_t appearance) { applyKeyboardAppearance(self, appearance); });
}

std::optional<platform::ValueDictionary> uq_keyboardAppearanceSets(TextField& self) {
    return keyboardAppearanceSets(self);
}

void uq_skinUpdate(TextField& self) {
    // The placeholder colour goes through its own key path and changes at once.
    reapplyTextInput(
        self, [&](int64_t appearance) { applyKeyboardAppearance(self, appearance); },
        [&](const std::string& key, UQ_SkinCollector& collector) {
            // False leaves the entry to reapplyTextInput; true reports it as handled here.
            if (key != kPlaceholderRecord) return false;
            // The recorded key names the binding, not a property, so the key path is passed in its
            // place.
            applyColorEntry(self, kPlaceholderKeyPath, collector, false);
            return true;
        });
}

} // namespace UQ_Skin
