#include "watchlist/UQ_ZiXuanMessageView.h"

#include "account/analytics/UQ_BaiduManager.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "skin/CALayer+UQ_Skin.h"
#include "skin/UIButton+UQ_Skin.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/UIFont+NUV_FontHandle.h"

using platform::Rect;
namespace ui = platform::ui;

namespace {

constexpr double kStripInset = 9, kStripHeight = 30, kStripCornerRadius = 15;
constexpr double kLabelLeft = 2, kLabelRight = 18;
constexpr double kCloseRight = 5, kCloseSize = 12;
const char* const kBackColorKey = "HangQing_ZiXuan_messageBack_Color";
const char* const kTitleColorKey = "HangQing_ZiXuan_messageTitleColor";

platform::Font messageFont() { return NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 14); }

std::shared_ptr<ui::Label> messageLabel() {
    auto label = ui::Label::create();
    label->setTextAlignment(platform::TextAlignment::Center);
    label->setFont(messageFont());
    UQ_Skin::setUq_textColorCollector(*label, UQ_SkinCollector::colorCollector(kTitleColorKey));
    return label;
}

} // namespace

void UQ_ZiXuanMessageView::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    addSubview(bgView());
    bgView_->addSubview(messageLa());
    bgView_->addSubview(deleteBtn());
    setContentFrame();
    auto tap = ui::TapGestureRecognizer::create();
    tap->addTarget(sharedAs<UQ_ZiXuanMessageView>(), &UQ_ZiXuanMessageView::messageLabAction);
    bgView_->addGestureRecognizer(tap);
    bgView_->setUserInteractionEnabled(true);
}

const std::shared_ptr<ui::View>& UQ_ZiXuanMessageView::bgView() {
    if (!bgView_) {
        bgView_ = View::create();
        UQ_Skin::setUq_backgroundColorCollector(*bgView_, UQ_SkinCollector::colorCollector(kBackColorKey));
        bgView_->layer()->setCornerRadius(kStripCornerRadius);
        bgView_->layer()->setMasksToBounds(true);
        bgView_->layer()->setBorderWidth(1);
        UQ_Skin::setUq_borderColorCollector(*bgView_->layer(), UQ_SkinCollector::colorCollector(kBackColorKey));
    }
    return bgView_;
}

const std::shared_ptr<ui::Label>& UQ_ZiXuanMessageView::messageLa() {
    if (!messageLa_) {
        messageLa_ = messageLabel();
        messageLa_->setText("我要进入新股日历");
        messageLa_->setTag(kMessageLabelTag);
    }
    return messageLa_;
}

const std::shared_ptr<ui::Button>& UQ_ZiXuanMessageView::deleteBtn() {
    if (!deleteBtn_) {
        deleteBtn_ = ui::Button::create();
        UQ_Skin::uq_setImageCollector(
            *deleteBtn_,
            UQ_SkinCollector::skinCollectorWithCollectorKey("hangqing_zixuan_title_delete", UQ_SkinResolverTypeImage),
            ui::ControlStateNormal);
        deleteBtn_->setTag(kDeleteButtonTag);
        deleteBtn_->addTarget(sharedAs<UQ_ZiXuanMessageView>(), &UQ_ZiXuanMessageView::deleteButtonActionClick,
                              ui::ControlEventTouchUpInside);
    }
    return deleteBtn_;
}

void UQ_ZiXuanMessageView::layoutSubviews() {
    View::layoutSubviews();
    setContentFrame();
}

void UQ_ZiXuanMessageView::setContentFrame() {
    const double w = bounds().size.width, h = bounds().size.height;
    bgView_->setFrame({kStripInset, (h - kStripHeight) / 2, w - 2 * kStripInset, kStripHeight});
    const double sw = bgView_->bounds().size.width;
    messageLa_->setFrame({kLabelLeft, 0, sw - kLabelLeft - kLabelRight, kStripHeight});
    deleteBtn_->setFrame({sw - kCloseRight - kCloseSize, (kStripHeight - kCloseSize) / 2, kCloseSize, kCloseSize});
}

void UQ_ZiXuanMessageView::setMessage(const std::string& message) {
    message_ = message;
    messageLa_->setText(message);
    setContentFrame();
    stopMarquee();
    startAnimation();
}

void UQ_ZiXuanMessageView::stopMarquee() {
    if (!marqueeLabels_[0]) return;
    for (auto& label : marqueeLabels_) {
        label->removeFromSuperview();
        label.reset();
    }
    bgView_->insertSubviewBelowSubview(messageLa_, deleteBtn_.get());
}

void UQ_ZiXuanMessageView::startAnimation() {
    const double W = platform::TextMeasurer::current()
                         .boundingSize(message_, messageFont(), {platform::TextLayoutOptions::kUnlimited, kStripHeight})
                         .width;
    if (W <= messageLa_->frame().size.width) return;
    for (auto& label : marqueeLabels_) {
        if (label) continue;
        label = messageLabel();
        label->setText(message_);
    }
    const double y = messageLa_->frame().minY();
    marqueeLabels_[0]->setFrame({kLabelLeft, y, W, kStripHeight});
    marqueeLabels_[1]->setFrame({marqueeLabels_[0]->frame().maxX() + kMarqueeGap, y, W, kStripHeight});
    messageLa_->removeFromSuperview();
    // Above the close button; the strip clips them, and as labels they leave the button its taps.
    for (const auto& label : marqueeLabels_) bgView_->addSubview(label);
    // After each pass the second copy stands where the first began, so the loop shows no seam.
    std::shared_ptr<ui::Label> labels[] = {marqueeLabels_[0], marqueeLabels_[1]};
    View::animateWithDuration(kMarqueeDuration, 0, ui::ViewAnimationOptionRepeat | ui::ViewAnimationOptionCurveLinear,
                              [labels, W] {
                                  for (const auto& label : labels) {
                                      Rect frame = label->frame();
                                      frame.origin.x -= W + kMarqueeGap;
                                      label->setFrame(frame);
                                  }
                              });
}

void UQ_ZiXuanMessageView::willMoveToWindow(ui::Window* newWindow) {
    View::willMoveToWindow(newWindow);
    startAnimation();
}

void UQ_ZiXuanMessageView::messageLabAction() {
    UQ_BaiduManager::setBaiduEventWithLogString("market002", "自选股广告条点击量");
    if (block) block(1);
}

void UQ_ZiXuanMessageView::deleteButtonActionClick() {
    if (block) block(0);
}
