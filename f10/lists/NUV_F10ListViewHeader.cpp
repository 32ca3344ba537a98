/*
 * Builds and lays out a list section header from two labels and a thin line. initWithFrame creates
 * the three subviews, and the title setters and layoutSubviews use them without a null check, so
 * it has to run first. Each setter keeps the title as given and updates its label.
 */
#include "f10/lists/NUV_F10ListViewHeader.h"

#include "f10/lists/F10ListRows.h"
#include "platform/ui/Label.h"
#include "skin/NUV_Skin.h"
#include "widgets/UIFont+NUV_FontHandle.h"
#include "widgets/UILabel+NUV_Category.h"

void NUV_F10ListViewHeader::initWithFrame(const platform::Rect& frame) {
    View::initWithFrame(frame);
    const auto font =
        NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName("FontName_Four"), NUV_Skin::FontSize("FontSize_7"));
    const auto color = NUV_Skin::color("F10_FontColor_Header");
    leftLabel_ = NUV_Category::nuv_createLable({}, "", platform::TextAlignment::Left, font, color, std::nullopt);
    rightLabel_ = NUV_Category::nuv_createLable({}, "", platform::TextAlignment::Right, font, color, std::nullopt);
    line_ = platform::ui::View::create();
    line_->setBackgroundColor(NUV_Skin::color("F10_Color_HeaderSepe"));
    line_->setAlpha(0.5);
    addSubview(leftLabel_);
    addSubview(rightLabel_);
    addSubview(line_);
    layoutSubviews();
}

void NUV_F10ListViewHeader::setLeftTitle(const std::optional<std::string>& title) {
    leftTitle_ = title;
    // An absent title clears the label, while leftTitle() still tells absent from empty.
    leftLabel_->setText(title.value_or(""));
}

void NUV_F10ListViewHeader::setRightTitle(const std::optional<std::string>& title) {
    rightTitle_ = title;
    rightLabel_->setText(title.value_or(""));
}

void NUV_F10ListViewHeader::layoutSubviews() {
    const double width = bounds().size.width, height = bounds().size.height;
    const double m = F10ListRows::margin();
    leftLabel_->setFrame({m, 0, (width - 2 * m) / 2, height});
    // Ends m short of the right edge: with width 320 and m 10 the labels span 10 to 160 and 160 to
    // 310, meeting without overlap.
    rightLabel_->setFrame({width / 2, 0, (width - 2 * m) / 2, height});
    const double hairline = F10ListRows::S(1);
    line_->setFrame({0, height - hairline, width, hairline});
}
