#include "me/NUV_MAlineSetTableCell.h"

#include "me/NUV_MAlineSetTableCellDelegate.h"

void NUV_MAlineSetTableCell::forwardSwitch(platform::ui::Switch& sender) {
    if (auto delegate = MAlineDelegate.lock()) delegate->klineSwitchChange(sender);
}
