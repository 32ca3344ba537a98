#pragma once

#include <memory>

class UQ_SkinCollector;
namespace platform::ui {
class TableView;
}

// Skin bindings of a table's separator colour; re-applied by the generic rule.
namespace UQ_Skin {

void setUq_separatorColorCollector(platform::ui::TableView& self, const std::shared_ptr<UQ_SkinCollector>& collector);
std::shared_ptr<UQ_SkinCollector> uq_separatorColorCollector(platform::ui::TableView& self);

} // namespace UQ_Skin
