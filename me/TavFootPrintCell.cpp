/*
 * Lays out a table row of two labels: setup makes them once, and each layout pass pins the
 * fixed-width one to the right edge and leaves the rest to the other. The texts are set from
 * outside through the public members, so a reused cell keeps its old ones until they are replaced.
 */
#include "me/TavFootPrintCell.h"

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "skin/NUV_Skin.h"

#include <algorithm>

namespace {
constexpr double kSide = 15;
constexpr double kTimeWidth = 80;
} // namespace

void TavFootPrintCell::initWithStyle(platform::ui::TableViewCellStyle style,
                                     const std::optional<std::string>& reuseIdentifier) {
    TableViewCell::initWithStyle(style, reuseIdentifier);
    setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    setBackgroundColor(platform::Color::clearColor());
    titleLabel = platform::ui::Label::create();
    titleLabel->setFont(platform::Font::systemFont(15));
    if (auto color = NUV_Skin::color("Gen_Label_Text_level1")) titleLabel->setTextColor(*color);
    contentView()->addSubview(titleLabel);
    // The time keeps one grey in both skins, readable on either ground.
    timeLabel = platform::ui::Label::create();
    timeLabel->setFont(platform::Font::systemFont(13));
    timeLabel->setTextColor(platform::Color::rgba(0x7D / 255.0, 0x83 / 255.0, 0x8C / 255.0));
    timeLabel->setTextAlignment(platform::TextAlignment::Right);
    contentView()->addSubview(timeLabel);
}

void TavFootPrintCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const platform::Rect bounds = contentView()->bounds();
    const double width = bounds.size.width, height = bounds.size.height;
    timeLabel->setFrame(platform::Rect(width - kSide - kTimeWidth, 0, kTimeWidth, height));
    // Takes off three margins and the time: a row 320 wide puts the time at 225 and gives the
    // title 195, ending at 210. Below 125 the difference is negative, so it is held at 0.
    titleLabel->setFrame(platform::Rect(kSide, 0, std::max(0.0, width - 3 * kSide - kTimeWidth), height));
}
