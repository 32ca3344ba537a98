#pragma once

#include <memory>

class UQ_SkinCollector;
struct SkinStateRecord;
namespace platform::ui {
class Button;
}

// Skin bindings of a button's title colour, image and background image per control state. Each state has a
// record under the state's number as text, holding the collectors under the names of their binding methods.
namespace UQ_Skin {

void uq_setTitleColorCollector(platform::ui::Button& self, const std::shared_ptr<UQ_SkinCollector>& collector,
                               unsigned state);
std::shared_ptr<UQ_SkinCollector> uq_titleColorCollector(platform::ui::Button& self, unsigned state);
void uq_setImageCollector(platform::ui::Button& self, const std::shared_ptr<UQ_SkinCollector>& collector,
                          unsigned state);
std::shared_ptr<UQ_SkinCollector> uq_imageCollector(platform::ui::Button& self, unsigned state);
void uq_setBackgroundImageCollector(platform::ui::Button& self, const std::shared_ptr<UQ_SkinCollector>& collector,
                                    unsigned state);
std::shared_ptr<UQ_SkinCollector> uq_backgroundImageCollector(platform::ui::Button& self, unsigned state);
// The record of a state, or an empty one (not yet stored).
SkinStateRecord dictionaryForStateKey(platform::ui::Button& self, unsigned state);
// Each state's colour and images again, then plain entries (background, tint) as colours; nothing animates.
void uq_skinUpdate(platform::ui::Button& self);

} // namespace UQ_Skin
