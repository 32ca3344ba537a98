/*
 * Fills a collection view's footer with a single text button and passes its tap on to the owner's
 * block. The button is made on the first deleteShare() call, which initWithFrame makes, and gets
 * its frame in layoutSubviews.
 */
#include "account/UQ_ShareFooterView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "skin/UIButton+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/UIFont+NUV_FontHandle.h"

namespace ui = platform::ui;

APP_REGISTER_CLASS(UQ_ShareFooterView);

void UQ_ShareFooterView::initWithFrame(const platform::Rect& frame) {
    CollectionReusableView::initWithFrame(frame);
    addSubview(deleteShare());
}

const std::shared_ptr<ui::Button>& UQ_ShareFooterView::deleteShare() {
    // Made once, so later calls return the same button and don't add the tap target again.
    if (!deleteShare_) {
        deleteShare_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
        deleteShare_->setTitle(std::string(kCancelTitle), ui::ControlStateNormal);
        UQ_Skin::uq_setTitleColorCollector(*deleteShare_, UQ_SkinCollector::colorCollector("FSKLine_ZhiBiaoColor_Nor"),
                                           ui::ControlStateNormal);
        deleteShare_->titleLabel()->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 13));
        deleteShare_->addTarget(sharedAs<UQ_ShareFooterView>(), &UQ_ShareFooterView::deleteButtonAction,
                                ui::ControlEventTouchUpInside);
    }
    return deleteShare_;
}

void UQ_ShareFooterView::deleteButtonAction() {
    // With no block set the tap does nothing.
    if (block) block();
}

void UQ_ShareFooterView::layoutSubviews() {
    CollectionReusableView::layoutSubviews();
    // Follows the footer's bounds at each layout pass, so the whole footer takes the tap.
    deleteShare()->setFrame(bounds());
}
