#pragma once

namespace platform::ui {
class Switch;
}

// Hears a landscape moving-average row's switch change.
class NUV_MAHorlineSetTableCellDelegate {
public:
    virtual ~NUV_MAHorlineSetTableCellDelegate() = default;
    virtual void klineSwitchChange(platform::ui::Switch& sender) = 0;
};
