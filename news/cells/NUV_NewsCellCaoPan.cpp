#include "news/cells/NUV_NewsCellCaoPan.h"

#include "widgets/NUV_imgLabelButton.h"

NUV_NewsCellCaoPan::NUV_NewsCellCaoPan() = default;
NUV_NewsCellCaoPan::~NUV_NewsCellCaoPan() = default;

void NUV_NewsCellCaoPan::initWithFrame(const platform::Rect& frame) {
    CollectionViewCell::initWithFrame(frame);
    imgLabelButton()->setFont(platform::Font::systemFont(15));
    imgLabelButton()->setColor(platform::Color::blackColor());
    imgLabelButton()->setBClip(false);
    contentView()->addSubview(imgLabelButton());
}

const std::shared_ptr<NUV_imgLabelButton>& NUV_NewsCellCaoPan::imgLabelButton() {
    if (!imgLabelButton_) imgLabelButton_ = NUV_imgLabelButton::create(bounds());
    return imgLabelButton_;
}
