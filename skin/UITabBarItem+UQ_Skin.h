#pragma once

#include <memory>

class UQ_SkinCollector;
namespace platform::ui {
class TabBarItem;
}

// Skin binding of a tab item's selected image; the item re-applies its record as every bar item does.
namespace UQ_Skin {

void setUq_selectedImageCollector(platform::ui::TabBarItem& self, const std::shared_ptr<UQ_SkinCollector>& collector);
std::shared_ptr<UQ_SkinCollector> uq_selectedImageCollector(platform::ui::TabBarItem& self);

} // namespace UQ_Skin
