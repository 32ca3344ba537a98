#include "account/NUV_ShareHeaderView.h"

#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "platform/ui/Label.h"
#include "widgets/UIFont+NUV_FontHandle.h"

APP_REGISTER_CLASS(NUV_ShareHeaderView);

void NUV_ShareHeaderView::initWithFrame(const platform::Rect& frame) {
    CollectionReusableView::initWithFrame(frame);
    addSubview(titleLabel());
}

const std::shared_ptr<platform::ui::Label>& NUV_ShareHeaderView::titleLabel() {
    if (!titleLabel_) {
        titleLabel_ = platform::ui::Label::create();
        titleLabel_->setText(kTitle);
        titleLabel_->setTextAlignment(platform::TextAlignment::Center);
        titleLabel_->setTextColor(NUV_HexToUIColor::nuv_colorWithHexString("939393"));
        titleLabel_->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 13));
    }
    return titleLabel_;
}

void NUV_ShareHeaderView::layoutSubviews() {
    CollectionReusableView::layoutSubviews();
    titleLabel()->setFrame(bounds());
}
