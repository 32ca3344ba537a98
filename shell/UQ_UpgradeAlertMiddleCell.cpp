/*
 * Sets up a table cell with one wrapping text label, built during initialisation. The label's
 * frame is only a starting size, since the table's data source sets the width and height for each
 * line.
 */
#include "shell/UQ_UpgradeAlertMiddleCell.h"

#include "platform/ui/Label.h"
#include "skin/NUV_Skin.h"
#include "widgets/DesignScale.h"
#include "widgets/UIFont+NUV_FontHandle.h"

using design_scale::scaled;

void UQ_UpgradeAlertMiddleCell::initWithStyle(platform::ui::TableViewCellStyle style,
                                              const std::optional<std::string>& reuseIdentifier) {
    TableViewCell::initWithStyle(style, reuseIdentifier);
    createUI();
}

void UQ_UpgradeAlertMiddleCell::createUI() {
    // An existing label means the cell is already built, so a repeated call does not add a second
    // one.
    if (titleLabel) return;
    // The rows lie on the alert's panel, in either skin.
    setBackgroundColor(platform::Color::clearColor());
    titleLabel = platform::ui::Label::create(
        platform::Rect{scaled(10), scaled(10), design_scale::screenWidth() - scaled(30), scaled(18)});
    titleLabel->setTextAlignment(platform::TextAlignment::Left);
    titleLabel->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 14));
    if (auto color = NUV_Skin::color("AlertView_FontColor_Text_New")) titleLabel->setTextColor(*color);
    titleLabel->setBackgroundColor(platform::Color::clearColor());
    // Zero removes the line limit, which lets long text wrap.
    titleLabel->setNumberOfLines(0);
    addSubview(titleLabel);
}
