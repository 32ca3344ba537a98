/*
 * Draws a search result row whose right-hand area shows a trading status, an add button or an
 * "added" title. Fonts, most colours and the add button's shape are taken from the skin and a
 * support flag when the row is created; reloadCellData then computes the frames and picks the
 * content of the right-hand area from the properties. It reads fCell_Height as well as sizes set
 * in initWithStyle, so both have to be in place before it runs. A tap on the add button marks the
 * stock as added, redraws the row and then notifies the delegate.
 */
#include "search/NUV_TGSearchTableViewCell.h"

#include "foundation/NUV_LocalizedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "search/NUV_TGSearchTableViewCellDelegate.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "widgets/DesignScale.h"
#include "widgets/NUV_editButton.h"
#include "widgets/UIButton+NUV_Category.h"
#include "widgets/UIFont+NUV_FontHandle.h"

using platform::Color;
using platform::Rect;
namespace ui = platform::ui;

namespace {

// A button's own title size.
constexpr double kDefaultTitleFontSize = 15;

platform::Font skinFont(const char* nameKey, const char* sizeKey) {
    return NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName(nameKey), NUV_Skin::FontSize(sizeKey));
}

// The status label's text and colour keys; none for the statuses that show no label.
struct StatusLook {
    const char* textKey;
    // Names the fill behind the text, not the colour of the text itself.
    const char* colorKey;
    // White reads on the limit colours; the pale suspension fill takes the quote lists' suspension text colour.
    bool whiteText;
};
std::optional<StatusLook> statusLook(int32_t status) {
    switch (status) {
    case NUV_TGSearchTableViewCell::kStatusSuspended:
        return StatusLook{"HQ_Status_Suspension", "HangQing_BackColor_Suspend", false};
    case NUV_TGSearchTableViewCell::kStatusCeiling:
        return StatusLook{"HQ_Status_Ceiling", "HangQing_Color_ZDZUp", true};
    case NUV_TGSearchTableViewCell::kStatusLimitDown:
        return StatusLook{"HQ_Status_Limitdown", "HangQing_Color_ZDZDown", true};
    default: return std::nullopt;
    }
}

} // namespace

void NUV_TGSearchTableViewCell::initWithStyle(ui::TableViewCellStyle style,
                                              const std::optional<std::string>& reuseIdentifier) {
    TableViewCell::initWithStyle(style, reuseIdentifier);
    setBackgroundColor(Color::clearColor());
    // Both sizes are fixed here because the corner radius below and each later reloadCellData use
    // them.
    addAreaWidth_ = design_scale::widthFactor() * 50;
    addButtonSize_ = design_scale::scaled(16);

    nameLabel_ = ui::Label::create();
    nameLabel_->setFont(skinFont("FontName_Two", "FontSize_9"));
    nameLabel_->setTextColor(NUV_Skin::color("KeyBoard_FontColor_Name").value_or(Color::blackColor()));
    nameLabel_->setTextAlignment(platform::TextAlignment::Left);
    contentView()->addSubview(nameLabel_);

    codeLabel_ = ui::Label::create();
    codeLabel_->setFont(skinFont("FontName_Two", "FontSize_6"));
    codeLabel_->setTextColor(NUV_Skin::color("KeyBoard_FontColor_Code").value_or(Color::blackColor()));
    contentView()->addSubview(codeLabel_);

    statusLabel_ = ui::Label::create();
    statusLabel_->setTextAlignment(platform::TextAlignment::Center);
    contentView()->addSubview(statusLabel_);

    auto self = sharedAs<NUV_TGSearchTableViewCell>();
    addArea_ = NUV_Category::nuv_createButton(Rect{}, 0, std::nullopt, NUV_Skin::color("KeyBoard_FontColor_Name"),
                                              skinFont("FontName_Seven", "FontSize_10"), self);
    contentView()->addSubview(addArea_);

    addButton_ = NUV_editButton::create();
    addButton_->editType = 1;
    const auto addColor = NUV_Skin::color("KeyBoard_Color_TableAdd");
    addButton_->editTitColor = addColor;
    const bool round = NUV_SupportFunManager::shareInstance()->bSupportKB_AddButtonRound;
    addButton_->fJDSJBLToWidth = round ? 3.5 : 5.5;
    // Half the side turns the square button into a circle; without the flag the corners are
    // rounded by 2 points.
    addButton_->layer()->setCornerRadius(round ? addButtonSize_ / 2 : 2);
    addButton_->layer()->setBorderWidth(0.5);
    if (addColor) addButton_->layer()->setBorderColor(*addColor);
    addButton_->addTarget(self, &NUV_TGSearchTableViewCell::buttonAction, ui::ControlEventTouchUpInside);
    // As a child of addArea_ the button disappears with it, so reloadCellData need not hide it
    // separately when the stock is not trading.
    addArea_->addSubview(addButton_);
}

void NUV_TGSearchTableViewCell::reloadCellData() {
    const double width = design_scale::screenWidth(), H = fCell_Height;
    const double ratio = design_scale::widthFactor();
    const double L = ratio * (NUV_SupportFunManager::shareInstance()->bSupportKB_GPLXBS ? 33 : 22);
    // The text takes the middle half of the row: a height of 60 gives y = 15 and h = 30.
    const double G = ratio * 15, N = ratio * 80, y = H * 0.25, h = H * 0.5;

    nameLabel_->setFrame(Rect{L, y, N, h});
    nameLabel_->setText(nameString);
    // The code fills what is left between the name and the right-hand area. With ratio 1, width
    // 375 and L = 22 it starts at 102 and is 375 - 22 - 80 - 50 - 15 = 208 wide.
    codeLabel_->setFrame(Rect{L + N, y, width - L - N - addAreaWidth_ - G, h});
    codeLabel_->setText("(" + codeString + ")");

    const Rect right{width - addAreaWidth_ - G, y, addAreaWidth_, h};
    addArea_->setFrame(right);
    addArea_->setBackgroundColor(Color::clearColor());
    // Same frame as addArea_, so the hidden flags set below decide which of the two is seen.
    statusLabel_->setFrame(right);
    // Set again on each reload, since an earlier suspended status may have left the label in the
    // suspension colour.
    statusLabel_->setTextColor(Color::whiteColor());
    statusLabel_->setFont(platform::Font::systemFont(16));

    const auto look = statusLook(stockStatus);
    statusLabel_->setHidden(!look);
    // A status that is neither trading nor known to statusLook hides both views and leaves the
    // area empty.
    addArea_->setHidden(stockStatus != kStatusTrading);
    if (look) {
        statusLabel_->setText(NUV_LocalizedText(look->textKey));
        statusLabel_->setBackgroundColor(NUV_Skin::color(look->colorKey));
        if (!look->whiteText)
            statusLabel_->setTextColor(
                UQ_SkinCollector::currentColor("HangQing_FontColor_Suspend").value_or(Color::blackColor()));
    }

    if (bAdded) {
        addArea_->setTitle(NUV_LocalizedText("keyBoard_Added"), ui::ControlStateNormal);
        addArea_->titleLabel()->setFont(skinFont("FontName_Seven", "FontSize_10"));
        addButton_->setHidden(true);
    } else {
        addArea_->setTitle(std::nullopt, ui::ControlStateNormal);
        addArea_->titleLabel()->setFont(platform::Font::systemFont(kDefaultTitleFontSize));
        addButton_->setHidden(false);
        // Centred in addArea_'s own coordinates: a 16-point button in a 50 by 30 area lands at x =
        // 17, y = 7.
        addButton_->setFrame(
            Rect{(addAreaWidth_ - addButtonSize_) / 2, (h - addButtonSize_) / 2, addButtonSize_, addButtonSize_});
    }
}

void NUV_TGSearchTableViewCell::buttonAction(ui::Button&) {
    // Adding is one-way in this row: once bAdded is set, further taps change and report nothing.
    if (bAdded) return;
    bAdded = true;
    reloadCellData();
    if (auto delegate = cellDelegate.lock()) delegate->TGSearchTabelViewCellClickAdd(indexPath);
}
