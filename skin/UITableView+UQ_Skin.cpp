/*
 * Connects a table's separator colour to a skin collector; setter and getter share the key
 * "separatorColor", so both must change together.
 */
#include "skin/UITableView+UQ_Skin.h"

#include "platform/ui/TableView.h"
#include "skin/NSObject+UQ_Skin.h"

using platform::ui::TableView;

namespace UQ_Skin {

void setUq_separatorColorCollector(TableView& self, const std::shared_ptr<UQ_SkinCollector>& collector) {
    bindColor(self, "separatorColor", collector, [&](const auto& color) { self.setSeparatorColor(color); });
}

std::shared_ptr<UQ_SkinCollector> uq_separatorColorCollector(TableView& self) {
    return recordedCollector(self, "separatorColor");
}

} // namespace UQ_Skin
