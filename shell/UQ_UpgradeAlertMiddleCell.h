#pragma once

#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class Label;
}

// One line of an upgrade or new-feature note: a multi-line label whose height the middle view sets.
class UQ_UpgradeAlertMiddleCell : public platform::ui::TableViewCell {
    APP_OBJECT(UQ_UpgradeAlertMiddleCell, platform::ui::TableViewCell)

public:
    std::shared_ptr<platform::ui::Label> titleLabel;

protected:
    using platform::ui::TableViewCell::init;
    void initWithStyle(platform::ui::TableViewCellStyle style,
                       const std::optional<std::string>& reuseIdentifier) override;

private:
    void createUI();
};
