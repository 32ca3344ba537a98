/*
 * Shows one string in a cell, with a label made in initWithFrame and refreshed from the public
 * fields at each layout pass.
 */
#include "quotes/pages/NUV_HangQingOtherCollectionViewCell.h"

#include "foundation/NUV_PublicMethod.h"
#include "platform/ui/Label.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"

APP_REGISTER_CLASS(NUV_HangQingOtherCollectionViewCell);

void NUV_HangQingOtherCollectionViewCell::initWithFrame(const platform::Rect& frame) {
    CollectionViewCell::initWithFrame(frame);
    setClipsToBounds(true);
    label_ = NUV_PublicMethod::createLable(bounds(), "", platform::TextAlignment::Center, std::nullopt, std::nullopt,
                                           platform::Color::clearColor());
    addSubview(label_);
}

void NUV_HangQingOtherCollectionViewCell::layoutSubviews() {
    CollectionViewCell::layoutSubviews();

    label_->setText(name.value_or(""));
    UQ_Skin::setUq_textColorCollector(*label_, UQ_SkinCollector::colorCollector("HangQing_Global_FontColor_MCDM"));
    // Without a font the label keeps the one from an earlier pass.
    if (nameTextFont) label_->setFont(*nameTextFont);
    // The cell may have been resized since the label was made.
    label_->setFrame(bounds());
}
