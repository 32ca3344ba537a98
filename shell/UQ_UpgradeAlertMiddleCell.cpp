#include "shell/UQ_UpgradeAlertMiddleCell.h"

#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "platform/ui/Label.h"
#include "widgets/DesignScale.h"
#include "widgets/UIFont+NUV_FontHandle.h"

using design_scale::scaled;

void UQ_UpgradeAlertMiddleCell::initWithStyle(platform::ui::TableViewCellStyle style,
                                              const std::optional<std::string>& reuseIdentifier) {
    TableViewCell::initWithStyle(style, reuseIdentifier);
    createUI();
}

void UQ_UpgradeAlertMiddleCell::createUI() {
    if (titleLabel) return;
    titleLabel = platform::ui::Label::create(
        platform::Rect{scaled(10), scaled(10), design_scale::screenWidth() - scaled(30), scaled(18)});
    titleLabel->setTextAlignment(platform::TextAlignment::Left);
    titleLabel->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 14));
    titleLabel->setTextColor(NUV_HexToUIColor::nuv_colorWithHexString("#444444"));
    titleLabel->setBackgroundColor(platform::Color::clearColor());
    titleLabel->setNumberOfLines(0);
    addSubview(titleLabel);
}
