#include "home/TavShortHeaderReusableView.h"

#include "platform/ui/Label.h"
#include "skin/NUV_Skin.h"

namespace ui = platform::ui;

void TavShortHeaderReusableView::initWithFrame(const platform::Rect& frame) {
    CollectionReusableView::initWithFrame(frame);
    const double W = frame.size.width, H = frame.size.height, half = (W - 30) / 2;
    setBackgroundColor(platform::Color::clearColor());
    titleLabel = ui::Label::create(platform::Rect(15, H - 35, half, 29));
    titleLabel->setFont(platform::Font::systemFont(24));
    if (auto color = NUV_Skin::color("Gen_Label_Text_level1")) titleLabel->setTextColor(*color);
    addSubview(titleLabel);
    subTitleLabel = ui::Label::create(platform::Rect(15 + half, H - 26, half, 20));
    subTitleLabel->setTextAlignment(platform::TextAlignment::Right);
    subTitleLabel->setFont(platform::Font::systemFont(17));
    if (auto color = NUV_Skin::color("Gen_Label_Text_level2")) subTitleLabel->setTextColor(*color);
    addSubview(subTitleLabel);
    separator = ui::View::create(platform::Rect(0, H - 1, W - 30, 0.5));
    if (auto color = NUV_Skin::color("General_Seperator")) separator->setBackgroundColor(*color);
    addSubview(separator);
}

void TavShortHeaderReusableView::setTitle(const std::string& title) {
    title_ = title;
    titleLabel->setText(title);
}

void TavShortHeaderReusableView::setSubTitle(const std::string& subTitle) {
    subTitle_ = subTitle;
    subTitleLabel->setText(subTitle);
}
