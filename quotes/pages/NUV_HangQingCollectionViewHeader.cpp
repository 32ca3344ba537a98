#include "quotes/pages/NUV_HangQingCollectionViewHeader.h"

#include "platform/graphics/AffineTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "skin/UIButton+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include <cmath>
#include <numbers>

namespace ui = platform::ui;

namespace {

std::shared_ptr<UQ_SkinCollector> color(const char* key) { return UQ_SkinCollector::colorCollector(key); }

double S(double n) { return design_scale::scaled(n); }

void putOn(ui::View& parent, const std::shared_ptr<ui::View>& view) {
    if (view->superview().get() != &parent) parent.addSubview(view);
}

} // namespace

std::shared_ptr<NUV_HangQingCollectionViewHeader>
NUV_HangQingCollectionViewHeader::keptIn(const ui::View& holder, const platform::Rect& frame) {
    for (const auto& view : holder.subviews())
        if (auto header = std::dynamic_pointer_cast<NUV_HangQingCollectionViewHeader>(view))
            if (header->frame() == frame) return header;
    return nullptr;
}

void NUV_HangQingCollectionViewHeader::initWithFrame(const platform::Rect& frame) {
    CollectionReusableView::initWithFrame(frame);
    createUI(frame);
}

void NUV_HangQingCollectionViewHeader::createUI(const platform::Rect& frame) {
    topView_ = ui::View::create();
    expandImageView_ = ui::ImageView::create();
    expandImageView_->setContentMode(ui::ContentMode::Center);
    titleBtn_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    titleBtn_->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
    titleBtn_->setEnabled(false);
    button_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button_->addTarget(std::static_pointer_cast<NUV_HangQingCollectionViewHeader>(shared_from_this()),
                       &NUV_HangQingCollectionViewHeader::moreButtonDidClick, ui::ControlEventTouchUpInside);
    contentView_ = ui::View::create(frame);
    upLineView_ = ui::View::create();
    downLineView_ = ui::View::create();

    UQ_Skin::setUq_backgroundColorCollector(*upLineView_, color("HangQing_All_Line_Color"));
    UQ_Skin::setUq_backgroundColorCollector(*downLineView_, color("HangQing_All_Line_Color"));
    UQ_Skin::setUq_backgroundColorCollector(*topView_, color("HangQing_HS_TopView_backColor"));
    UQ_Skin::setUq_backgroundColorCollector(*contentView_, color("HangQing_HS_Cell_backgrounTop_Color"));

    for (const auto& view :
         {topView_, std::static_pointer_cast<ui::View>(expandImageView_), std::static_pointer_cast<ui::View>(button_),
          std::static_pointer_cast<ui::View>(titleBtn_), upLineView_, downLineView_})
        contentView_->addSubview(view);
    addSubview(contentView_);
    downLineView_->setFrame({frame.minX(), frame.size.height - 0.5, frame.size.width, 0.5});
}

void NUV_HangQingCollectionViewHeader::setIsExpanding(bool expanding) {
    isExpanding_ = expanding;
    expandImageView_->setTransform(expanding ? platform::AffineTransform::identity()
                                             : platform::AffineTransform::rotation(-std::numbers::pi / 2));
    button_->setAlpha(expanding ? 1 : 0);
}

void NUV_HangQingCollectionViewHeader::setImageExpanding(const std::shared_ptr<platform::Image>& image) {
    imageExpanding_ = image;
    haveImage_ = image != nullptr;
    expandImageView_->setImage(image);
    setNeedsLayout();
}

void NUV_HangQingCollectionViewHeader::setMoreButtonImage(const std::shared_ptr<UQ_SkinCollector>& image) {
    setNeedsLayout();
    // The same collector is bound already, and its binding follows skin switches.
    if (image == moreButtonImage_) return;
    moreButtonImage_ = image;
    haveMoreButton_ = image != nullptr;
    // Bound once: the skin binding resolves the image again only when the skin changes.
    UQ_Skin::uq_setImageCollector(*button_, image, ui::ControlStateNormal);
}

void NUV_HangQingCollectionViewHeader::layoutSubviews() {
    CollectionReusableView::layoutSubviews();
    titleBtn_->setTitle(title, ui::ControlStateNormal);
    UQ_Skin::uq_setTitleColorCollector(*titleBtn_, titleColor, ui::ControlStateNormal);
    titleBtn_->titleLabel()->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 13));
    if (haveImage_)
        putOn(*contentView_, expandImageView_);
    else
        expandImageView_->removeFromSuperview();
    if (haveMoreButton_)
        putOn(*contentView_, button_);
    else
        button_->removeFromSuperview();
    layoutUI();
}

void NUV_HangQingCollectionViewHeader::layoutUI() {
    const double width = frame().size.width;
    topView_->setFrame({0, 0, width, S(10)});
    const double e = (kHeight - S(30)) / 2;
    if (haveImage_) {
        expandImageView_->setFrame({10, (kHeight - S(12)) / 2 + S(5), S(15), S(12)});
        const platform::Rect arrow = expandImageView_->frame();
        titleBtn_->setFrame({arrow.maxX() + S(5), e + S(5), S(200), S(30)});
    } else {
        titleBtn_->setFrame({10, e + S(5), S(100), S(30)});
    }
    const double contentWidth = contentView_->frame().size.width;
    upLineView_->setFrame({0, topView_->frame().maxY(), contentWidth, 0.5});
    const double buttonWidth = design_scale::ratioScaled(45);
    button_->setFrame({width - design_scale::ratioScaled(15) - buttonWidth, e + S(5), buttonWidth, S(30)});
}

void NUV_HangQingCollectionViewHeader::touchesEnded(const ui::TouchSet& touches, const ui::Event* event) {
    CollectionReusableView::touchesEnded(touches, event);
    // Only the state flips; the page builds a fresh header when it reloads.
    isExpanding_ = !isExpanding_;
    if (auto target = delegate.lock()) target->NUV_HangQingCollectionViewHeaderDidTouch(*this);
}

void NUV_HangQingCollectionViewHeader::moreButtonDidClick(ui::Button& /*button*/) {
    if (auto target = delegate.lock()) target->NUV_HangQingCollectionViewHeaderButtonDidTouch(*this);
}
