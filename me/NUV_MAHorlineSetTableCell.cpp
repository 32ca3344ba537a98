#include "me/NUV_MAHorlineSetTableCell.h"

#include "me/NUV_MAHorlineSetTableCellDelegate.h"
#include "platform/ui/Screen.h"

namespace {
// The landscape keyboard.
constexpr int32_t kLandscapeKeyDirection = 0;
} // namespace

void NUV_MAHorlineSetTableCell::init(platform::ui::TableViewCellStyle style,
                                     const std::optional<std::string>& reuseIdentifier,
                                     const std::shared_ptr<platform::Object>& delegate) {
    buildRow(style, reuseIdentifier, delegate, kLandscapeKeyDirection);
}

double NUV_MAHorlineSetTableCell::fieldLeft() const {
    return platform::ui::Screen::hasNotch(platform::ui::Screen::main().bounds().size) ? kNotchFieldLeft : kFieldLeft;
}

void NUV_MAHorlineSetTableCell::forwardSwitch(platform::ui::Switch& sender) {
    if (auto delegate = MAlineDelegate.lock()) delegate->klineSwitchChange(sender);
}
