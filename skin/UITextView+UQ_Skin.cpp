/*
 * Connects a text view's text colour and keyboard appearance to the skin. The setters record
 * through the shared bind helpers, and uq_skinUpdate hands the re-application to reapplyTextInput
 * with just a keyboard callback, as no colour here needs a key path of its own.
 */
#include "skin/UITextView+UQ_Skin.h"

#include "platform/ui/TextView.h"
#include "skin/NSObject+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"

using platform::ui::TextView;

namespace {

void applyKeyboardAppearance(TextView& self, int64_t appearance) {
    // Set before the reload, so that the input views are reloaded with the new appearance.
    self.setKeyboardAppearance(static_cast<platform::ui::KeyboardAppearance>(appearance));
    self.reloadInputViews();
}

} // namespace

namespace UQ_Skin {

void setUq_textColorCollector(TextView& self, const std::shared_ptr<UQ_SkinCollector>& collector) {
    // Text falls back to black when the collector resolves to no colour.
    bindColor(self, "textColor", collector,
              [&](const auto& color) { self.setTextColor(color.value_or(platform::Color::blackColor())); });
}

std::shared_ptr<UQ_SkinCollector> uq_textColorCollector(TextView& self) { return recordedCollector(self, "textColor"); }

void setUq_keyboardAppearanceSets(TextView& self, const std::optional<platform::ValueDictionary>& sets) {
    bindKeyboardAppearanceSets(self, sets, [&](int64_t appearance) { applyKeyboardAppearance(self, appearance); });
}

std::optional<platform::ValueDictionary> uq_keyboardAppearanceSets(TextView& self) {
    return keyboardAppearanceSets(self);
}

void uq_skinUpdate(TextView& self) {
    reapplyTextInput(self, [&](int64_t appearance) { applyKeyboardAppearance(self, appearance); });
}

} // namespace UQ_Skin
