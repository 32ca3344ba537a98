/*
 * Builds a station row from a mark and two labels and places them by arithmetic. initWithStyle
 * creates the views with empty frames, so nothing has a size until setFCellHeight is called. Both
 * setters use the views directly and therefore need initWithStyle to have run.
 */
#include "startup/stations/NUV_StationTableCell.h"

#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "skin/NUV_Skin.h"
#include "widgets/DesignScale.h"
#include "widgets/UIFont+NUV_FontHandle.h"

using design_scale::scaled;
using platform::Color;
using platform::Rect;

namespace {
std::shared_ptr<platform::ui::Label> makeLabel(const std::string& colorKey) {
    auto label = platform::ui::Label::create(Rect{});
    label->setFont(
        NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName("FontName_Two"), NUV_Skin::FontSize("FontSize_10")));
    // The skin may have no colour for the key; black then stands in.
    label->setTextColor(NUV_Skin::color(colorKey).value_or(Color::blackColor()));
    label->setBackgroundColor(Color::clearColor());
    return label;
}
} // namespace

void NUV_StationTableCell::initWithStyle(platform::ui::TableViewCellStyle style,
                                         const std::optional<std::string>& reuseIdentifier) {
    TableViewCell::initWithStyle(style, reuseIdentifier);
    selectImg = platform::ui::ImageView::create(Rect{});
    selectImg->setImage(platform::Image::named(kUnselectedImage));
    contentView()->addSubview(selectImg);
    nameLabel = makeLabel("Me_Color_SysSet_SwiteSite_TableCellFont");
    contentView()->addSubview(nameLabel);
    speedLabel = makeLabel("Me_FontColor_FeedBack_TextViewInput");
    contentView()->addSubview(speedLabel);
}

void NUV_StationTableCell::setBSelectCell(bool selected) {
    bSelectCell_ = selected;
    selectImg->setImage(platform::Image::named(selected ? kSelectedImage : kUnselectedImage));
}

void NUV_StationTableCell::setFCellHeight(double height) {
    fCellHeight_ = height;
    const double W = design_scale::screenWidth();
    const double side = scaled(10);
    const Rect image{scaled(22) - scaled(4), (height - side) / 2, side, side};
    selectImg->setFrame(image);
    const double nameX = scaled(22) + scaled(10) + scaled(22) - scaled(4);
    // The labels are 4 units taller than the mark and start 2 above it, so their centres agree.
    // With unscaled lengths and a height of 55, the mark spans 22.5 to 32.5 and the labels 20.5 to
    // 34.5.
    const double top = image.origin.y - scaled(2);
    const double labelHeight = scaled(10) + scaled(4);
    // The name takes two thirds of the free width and the speed the rest. With W = 375 and
    // unscaled lengths, nameX is 50, the name is 202 wide, and the speed starts at 263 and is 101
    // wide.
    const double nameWidth = (W - nameX - scaled(22)) * 2 / 3;
    nameLabel->setFrame(Rect{nameX, top, nameWidth, labelHeight});
    const double speedX = nameX + nameWidth + scaled(22) / 2;
    speedLabel->setFrame(Rect{speedX, top, W - scaled(22) / 2 - speedX, labelHeight});
}
