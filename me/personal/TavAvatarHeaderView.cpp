#include "me/personal/TavAvatarHeaderView.h"

#include "platform/ui/Label.h"
#include "skin/NUV_Skin.h"
#include "widgets/UIFont+NUV_FontHandle.h"

APP_REGISTER_CLASS(TavAvatarHeaderView);

void TavAvatarHeaderView::initWithFrame(const platform::Rect& frame) {
    CollectionReusableView::initWithFrame(frame);
    titleLabel = platform::ui::Label::create();
    // The key lives in the numbered skin tables only.
    titleLabel->setTextColor(NUV_Skin::color("Gen_Label_Text_level1").value_or(platform::Color::blackColor()));
    titleLabel->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Medium", 16));
    addSubview(titleLabel);
}

void TavAvatarHeaderView::setTitle(const std::string& title) {
    title_ = title;
    titleLabel->setText(title);
}

void TavAvatarHeaderView::layoutSubviews() {
    CollectionReusableView::layoutSubviews();
    const auto size = bounds().size;
    titleLabel->setFrame(platform::Rect{kTitleInset, 0, size.width - 2 * kTitleInset, size.height});
}
