#include "watchlist/UQ_ZiXuanEditorBlankView.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "skin/UIImageView+UQ_Skin.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/UIFont+NUV_FontHandle.h"

APP_REGISTER_CLASS(UQ_ZiXuanEditorBlankView);

namespace {
constexpr const char* kEmptyText = "暂无自选股哦~";
constexpr double kImageAlpha = 0.8;
} // namespace

void UQ_ZiXuanEditorBlankView::initWithFrame(const platform::Rect& frame) {
    View::initWithFrame(frame);
    setUpView();
    setUpAutoLayout();
}

const std::shared_ptr<platform::ui::ImageView>& UQ_ZiXuanEditorBlankView::mainImageView() {
    if (!mainImageView_) {
        mainImageView_ = platform::ui::ImageView::create(platform::Rect{});
        UQ_Skin::setUq_imageCollector(*mainImageView_, UQ_SkinCollector::skinCollectorWithCollectorKey(
                                                           "hangqing_zixuan_empty_top", UQ_SkinResolverTypeImage));
        mainImageView_->setAlpha(kImageAlpha);
    }
    return mainImageView_;
}

const std::shared_ptr<platform::ui::Label>& UQ_ZiXuanEditorBlankView::explainLabel() {
    if (!explainLabel_) {
        explainLabel_ = platform::ui::Label::create(platform::Rect{});
        explainLabel_->setText(kEmptyText);
        explainLabel_->setTextAlignment(platform::TextAlignment::Center);
        UQ_Skin::setUq_textColorCollector(*explainLabel_,
                                          UQ_SkinCollector::colorCollector("hangqing_zixuan_empty_content"));
        explainLabel_->setFont(NUV_FontHandle::nuv_fontWithName(std::string("PingFangSC-Regular"), 12));
    }
    return explainLabel_;
}

void UQ_ZiXuanEditorBlankView::setUpView() {
    UQ_Skin::setUq_backgroundColorCollector(*this,
                                            UQ_SkinCollector::colorCollector("HangQing_ZX_Tableview_backgroun_Color"));
    addSubview(mainImageView());
    addSubview(explainLabel());
}

// Fixed points from the top, centred; the label keeps the width the view had when made.
void UQ_ZiXuanEditorBlankView::setUpAutoLayout() {
    const double width = frame().size.width;
    mainImageView()->setFrame({(width - kImageSide) / 2, kImageTop, kImageSide, kImageSide});
    explainLabel()->setFrame({0, kImageTop + kImageSide + kLabelGap, width, kLabelHeight});
}
