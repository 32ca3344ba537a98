/*
 * Stacks two views in one cell: a picture and, added after it and so lying on top, a centred
 * label. Each layout pass stretches both over the whole content view, so they follow the cell's
 * size.
 */
#include "me/personal/TavAvatarViewCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

APP_REGISTER_CLASS(TavAvatarViewCell);

void TavAvatarViewCell::initWithFrame(const platform::Rect& frame) {
    CollectionViewCell::initWithFrame(frame);
    avatarView = platform::ui::ImageView::create();
    titleLabel = platform::ui::Label::create();
    titleLabel->setTextAlignment(platform::TextAlignment::Center);
    contentView()->addSubview(avatarView);
    contentView()->addSubview(titleLabel);
}

void TavAvatarViewCell::layoutSubviews() {
    CollectionViewCell::layoutSubviews();
    avatarView->setFrame(contentView()->bounds());
    titleLabel->setFrame(contentView()->bounds());
}
