#pragma once

#include "me/MALineSetRowCell.h"

#include <memory>
#include <optional>
#include <string>

class NUV_MAHorlineSetTableCellDelegate;

// One moving-average line in the landscape settings: the period field takes the landscape keyboard, and sits clear
// of the notch on a notched screen (49 from the left, else 11). Main thread only.
class NUV_MAHorlineSetTableCell : public MALineSetRowCell {
    APP_OBJECT(NUV_MAHorlineSetTableCell, MALineSetRowCell)

public:
    static constexpr double kNotchFieldLeft = 49;

    std::weak_ptr<NUV_MAHorlineSetTableCellDelegate> MAlineDelegate;

protected:
    NUV_MAHorlineSetTableCell() = default;
    // The field's editing and its keyboard's keys go to `delegate`, for the protocols it adopts.
    void init(platform::ui::TableViewCellStyle style, const std::optional<std::string>& reuseIdentifier,
              const std::shared_ptr<platform::Object>& delegate);
    double fieldLeft() const override;
    void forwardSwitch(platform::ui::Switch& sender) override;
};
