#include "me/TavMyFootSectionHeaderView.h"

#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "skin/NUV_Skin.h"

#include <algorithm>

namespace {
constexpr double kSide = 15;
constexpr double kHairline = 0.5;
} // namespace

void TavMyFootSectionHeaderView::initWithFrame(const platform::Rect& frame) {
    View::initWithFrame(frame);
    setBackgroundColor(NUV_Skin::color("General_View_BG_Color"));
    dateLabel = platform::ui::Label::create();
    dateLabel->setFont(platform::Font::systemFont(13));
    if (auto color = NUV_Skin::color("Gen_Label_Text_level1")) dateLabel->setTextColor(*color);
    addSubview(dateLabel);
    separatorLine = platform::ui::View::create();
    separatorLine->setBackgroundColor(NUV_Skin::color("General_Seperator"));
    addSubview(separatorLine);
}

void TavMyFootSectionHeaderView::layoutSubviews() {
    View::layoutSubviews();
    const double width = bounds().size.width, height = bounds().size.height;
    dateLabel->setFrame(platform::Rect(kSide, 0, std::max(0.0, width - 2 * kSide), height - kHairline));
    separatorLine->setFrame(platform::Rect(0, height - kHairline, width, kHairline));
}

void TavMyFootSectionHeaderView::setTitleStr(const std::string& title) {
    titleStr_ = title;
    dateLabel->setText(title);
}
