#pragma once

#include "me/MALineSetRowCell.h"

#include <memory>
#include <optional>
#include <string>

class NUV_MAlineSetTableCellDelegate;

// One moving-average line in the portrait settings: the period field's keyboard is the portrait one and the field
// sits 11 from the left. Main thread only.
class NUV_MAlineSetTableCell : public MALineSetRowCell {
    APP_OBJECT(NUV_MAlineSetTableCell, MALineSetRowCell)

public:
    std::weak_ptr<NUV_MAlineSetTableCellDelegate> MAlineDelegate;

protected:
    NUV_MAlineSetTableCell() = default;
    // The field's editing and its keyboard's keys go to `delegate`, for the protocols it adopts.
    void init(platform::ui::TableViewCellStyle style, const std::optional<std::string>& reuseIdentifier,
              const std::shared_ptr<platform::Object>& delegate) {
        buildRow(style, reuseIdentifier, delegate, std::nullopt);
    }
    void forwardSwitch(platform::ui::Switch& sender) override;
};
