#include "me/personal/NUV_MeChangeImageCell.h"

#include "me/personal/PersonalCellLabel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "widgets/DesignScale.h"
#include "widgets/UIView+NUV_Category.h"

using design_scale::scaled;
using platform::Rect;

void NUV_MeChangeImageCell::initWithStyle(platform::ui::TableViewCellStyle style,
                                          const std::optional<std::string>& reuseIdentifier) {
    TableViewCell::initWithStyle(style, reuseIdentifier);
    auto frame = this->frame();
    frame.size.height = scaled(80);
    setFrame(frame);
    const double W = design_scale::screenWidth(), H = frame.size.height;
    text = PersonalCellLabel::make(Rect(scaled(15), 0, scaled(40), H));
    text->setTextColor(platform::Color::blackColor());
    headImage = platform::ui::ImageView::create(Rect(W - scaled(105), (H - scaled(60)) / 2, scaled(60), scaled(60)));
    NUV_Category::nuv_setCornerRadius(scaled(60) / 2, std::nullopt, headImage);
    contentView()->addSubview(text);
    contentView()->addSubview(headImage);
}
