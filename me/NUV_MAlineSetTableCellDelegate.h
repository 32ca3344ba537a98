#pragma once

namespace platform::ui {
class Switch;
}

// Hears a moving-average row's switch change.
class NUV_MAlineSetTableCellDelegate {
public:
    virtual ~NUV_MAlineSetTableCellDelegate() = default;
    virtual void klineSwitchChange(platform::ui::Switch& sender) = 0;
};
