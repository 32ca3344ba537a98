#pragma once

#include "platform/graphics/AttributedString.h"
#include <memory>
#include <optional>

class UQ_SkinCollector;
namespace platform::ui {
class BarItem;
}

// Skin bindings of a bar item's image and of its title colour per control state (placed in the state's title
// attributes).
namespace UQ_Skin {

void setUq_imageCollector(platform::ui::BarItem& self, const std::shared_ptr<UQ_SkinCollector>& collector);
std::shared_ptr<UQ_SkinCollector> uq_imageCollector(platform::ui::BarItem& self);
// The caller's attributes (or none) with the resolved colour as the foreground colour, applied for the state.
void uq_setTitleTextAttributes(platform::ui::BarItem& self, const std::optional<platform::TextAttributes>& attributes,
                               unsigned state, const std::shared_ptr<UQ_SkinCollector>& titleTextColorCollector);
std::shared_ptr<UQ_SkinCollector> uq_titleTextColorCollector(platform::ui::BarItem& self, unsigned state);
// The title attributes of each bound state with the new colour; the images ("image", "selectedImage") again.
void uq_skinUpdate(platform::ui::BarItem& self);

} // namespace UQ_Skin
