/*
 * Binds a label's three text colours to skin collectors, each under its property name, which the
 * getter uses to find the collector again. Each setter hands the shared binding code a small
 * function that puts a resolved colour on the label.
 */
#include "skin/UILabel+UQ_Skin.h"

#include "platform/ui/Label.h"
#include "skin/NSObject+UQ_Skin.h"

using platform::ui::Label;

namespace UQ_Skin {

void setUq_textColorCollector(Label& self, const std::shared_ptr<UQ_SkinCollector>& collector) {
    // The text colour falls back to black when there is none, while the shadow and highlighted
    // colours are passed on as none.
    bindColor(self, "textColor", collector,
              [&](const auto& color) { self.setTextColor(color.value_or(platform::Color::blackColor())); });
}

std::shared_ptr<UQ_SkinCollector> uq_textColorCollector(Label& self) { return recordedCollector(self, "textColor"); }

void setUq_shadowColorCollector(Label& self, const std::shared_ptr<UQ_SkinCollector>& collector) {
    bindColor(self, "shadowColor", collector, [&](const auto& color) { self.setShadowColor(color); });
}

std::shared_ptr<UQ_SkinCollector> uq_shadowColorCollector(Label& self) {
    return recordedCollector(self, "shadowColor");
}

void setUq_highlightedTextColorCollector(Label& self, const std::shared_ptr<UQ_SkinCollector>& collector) {
    bindColor(self, "highlightedTextColor", collector, [&](const auto& color) { self.setHighlightedTextColor(color); });
}

std::shared_ptr<UQ_SkinCollector> uq_highlightedTextColorCollector(Label& self) {
    return recordedCollector(self, "highlightedTextColor");
}

} // namespace UQ_Skin
