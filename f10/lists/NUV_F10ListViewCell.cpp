#include "f10/lists/NUV_F10ListViewCell.h"

#include "f10/lists/F10ListRows.h"
#include "foundation/NSString+NUV_Manage.h"
#include "platform/ui/Label.h"
#include "skin/NUV_Skin.h"
#include "widgets/UIFont+NUV_FontHandle.h"
#include "widgets/UILabel+NUV_Category.h"

namespace {

using platform::ui::Label;
using platform::ui::View;

platform::Font titleFont() {
    return NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName("FontName_Two"), NUV_Skin::FontSize("FontSize_7"));
}

std::shared_ptr<View> separator() {
    auto line = View::create();
    line->setBackgroundColor(NUV_Skin::color("F10_Color_HeaderSepe"));
    line->setAlpha(0.5);
    return line;
}

void show(Label& label, const std::optional<std::string>& text) {
    label.setText(text.value_or(""));
    label.setHidden(!text);
}

} // namespace

void NUV_F10ListViewCell::initWithStyle(platform::ui::TableViewCellStyle style,
                                        const std::optional<std::string>& reuseIdentifier) {
    TableViewCell::initWithStyle(style, reuseIdentifier);
    setBackgroundColor(NUV_Skin::color("F10_BackColor_ListCell"));
    auto makeLabel = [&] {
        auto label = NUV_Category::nuv_createLable(platform::Rect{}, "", platform::TextAlignment::Center, std::nullopt,
                                                   std::nullopt, std::nullopt, false);
        label->setNumberOfLines(0);
        label->setHidden(true);
        contentView()->addSubview(label);
        return label;
    };
    leftLabel_ = makeLabel();
    applyTitleStyle(*leftLabel_);
    middleLabel_ = makeLabel();
    applyValueStyle(*middleLabel_);
    rightLabel_ = makeLabel();
    applyValueStyle(*rightLabel_);
    bottomLine_ = separator();
    contentView()->addSubview(bottomLine_);
}

void NUV_F10ListViewCell::applyValueStyle(Label& label) const {
    label.setFont(F10ListRows::valueFont());
    if (auto color = NUV_Skin::color("F10_FontColor_ListCell")) label.setTextColor(*color);
}

void NUV_F10ListViewCell::applyTitleStyle(Label& label) const {
    label.setFont(titleFont());
    if (auto color = NUV_Skin::color("F10_FontColor_Header")) label.setTextColor(*color);
}

void NUV_F10ListViewCell::setLeftText(const std::optional<std::string>& text) {
    leftText = text;
    if (bTitleAlignmentUp) {
        auto frame = leftLabel_->frame();
        frame.size.height = NUV_Manage::nuv_stringSize(text, titleFont()).height + F10ListRows::S(5);
        leftLabel_->setFrame(frame);
    }
    show(*leftLabel_, text);
}

void NUV_F10ListViewCell::setMiddleText(const std::optional<std::string>& text) {
    middleText = text;
    show(*middleLabel_, text);
}

void NUV_F10ListViewCell::setRightText(const std::optional<std::string>& text) {
    rightText = text;
    show(*rightLabel_, text);
}

void NUV_F10ListViewCell::setLeftLabelTextAlignment(platform::TextAlignment alignment) {
    leftLabel_->setTextAlignment(alignment);
}

void NUV_F10ListViewCell::setMiddleLabelTextAlignment(platform::TextAlignment alignment) {
    middleLabel_->setTextAlignment(alignment);
}

void NUV_F10ListViewCell::setRightLabelTextAlignment(platform::TextAlignment alignment) {
    rightLabel_->setTextAlignment(alignment);
}

void NUV_F10ListViewCell::setBTitle(bool title) {
    bTitle_ = title;
    for (const auto& label : {middleLabel_, rightLabel_}) {
        if (title)
            applyTitleStyle(*label);
        else
            applyValueStyle(*label);
    }
}

void NUV_F10ListViewCell::configure(const F10ListRow& row, bool titleMiddleLine, bool bottomLine) {
    bTitleAlignmentUp = row.titleAlignmentUp;
    leftLabelWidth = row.leftWidth;
    middleLabelWidth = row.middleWidth;
    rightLabelWidth = row.rightWidth;
    setLeftLabelTextAlignment(row.leftAlignment);
    setMiddleLabelTextAlignment(row.middleAlignment);
    setRightLabelTextAlignment(row.rightAlignment);
    setLeftText(row.leftText);
    setMiddleText(row.middleText);
    setRightText(row.rightText);
    setBTitle(row.title);
    bTitleMiddLine = titleMiddleLine;
    bBottomLine = bottomLine;
    setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    setNeedsLayout();
}

void NUV_F10ListViewCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const double width = bounds().size.width, height = bounds().size.height;
    const double m = F10ListRows::margin();
    const double leftHeight = bTitleAlignmentUp ? leftLabel_->frame().size.height : height;
    leftLabel_->setFrame({m, 0, leftLabelWidth, leftHeight});
    middleLabel_->setFrame({m + leftLabelWidth, 0, middleLabelWidth, height});
    rightLabel_->setFrame({m + leftLabelWidth + middleLabelWidth, 0, rightLabelWidth, height});
    const double hairline = F10ListRows::S(1);
    bottomLine_->setFrame({0, height - hairline, width, hairline});
    bottomLine_->setHidden(!bBottomLine);

    if (bTitle_) {
        applyTitleStyle(*middleLabel_);
        applyTitleStyle(*rightLabel_);
        if (bTitleMiddLine && !middleLeftLine_) {
            // Made once, where the first title row puts them.
            const double lineHeight = NUV_Manage::nuv_stringSize(middleText, middleLabel_->font()).height;
            const double y = (middleLabel_->frame().size.height - lineHeight) / 2;
            middleLeftLine_ = separator();
            middleLeftLine_->setAlpha(1);
            middleLeftLine_->setFrame({0, y, hairline, lineHeight});
            middleRightLine_ = separator();
            middleRightLine_->setAlpha(1);
            middleRightLine_->setFrame({middleLabelWidth - hairline, y, hairline, lineHeight});
            middleLabel_->addSubview(middleLeftLine_);
            middleLabel_->addSubview(middleRightLine_);
        }
    }
    if (middleLeftLine_) {
        middleLeftLine_->setHidden(!(bTitle_ && bTitleMiddLine));
        middleRightLine_->setHidden(!(bTitle_ && bTitleMiddLine));
    }
}
