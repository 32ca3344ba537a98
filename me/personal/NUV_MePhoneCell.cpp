#include "me/personal/NUV_MePhoneCell.h"

#include "foundation/NUV_LocalizedText.h"
#include "me/personal/PersonalCellLabel.h"
#include "platform/ui/Label.h"
#include "widgets/DesignScale.h"

using design_scale::scaled;
using platform::Rect;

void NUV_MePhoneCell::initWithStyle(platform::ui::TableViewCellStyle style,
                                    const std::optional<std::string>& reuseIdentifier) {
    TableViewCell::initWithStyle(style, reuseIdentifier);
    auto frame = this->frame();
    frame.size.height = scaled(60);
    setFrame(frame);
    const double W = design_scale::screenWidth(), H = frame.size.height;
    bindPhone = PersonalCellLabel::make(Rect(scaled(15), (H - scaled(40)) / 2, scaled(100), scaled(35)));
    bindPhone->setTextColor(platform::Color::blackColor());
    phone = PersonalCellLabel::make(Rect(W - scaled(200), (H - scaled(40)) / 2, scaled(150), scaled(35)));
    phone->setTextAlignment(platform::TextAlignment::Right);
    phone->setTextColor(platform::Color::blackColor());
    message = PersonalCellLabel::make(Rect(scaled(15), H - scaled(20), scaled(250), scaled(20)));
    message->setText(NUV_LocalizedText("Me_SwitchPhoneMessage"));
    message->setTextColor(platform::Color::lightGrayColor());
    // The owner adds the hint when it wants it shown.
    contentView()->addSubview(bindPhone);
    contentView()->addSubview(phone);
}
