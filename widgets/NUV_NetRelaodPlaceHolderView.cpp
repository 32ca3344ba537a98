/*
 * Builds a tappable placeholder and places its three subviews as one centred column. init stores
 * the block and then runs setup, which creates the subviews through their getters and makes the
 * control the target of its own taps. layoutSubviews goes through the same getters, so it can rely
 * on the subviews being there. A tap ends in reloadButtonClicked, which runs the block.
 */
#include "widgets/NUV_NetRelaodPlaceHolderView.h"

#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using platform::Color;
using platform::Font;
using platform::Rect;
namespace ui = platform::ui;

namespace {
// The group: picture, title, a 3-point gap and the hint line.
constexpr double kPictureWidth = 110, kPictureHeight = 80;
constexpr double kTextWidth = 300, kTitleHeight = 35, kHintGap = 3, kHintHeight = 20;
// The group's height as it centres it (the hint counted 10 + 20 points high).
constexpr double kGroupHeight = kPictureHeight + kTitleHeight + 10 + kHintHeight;
} // namespace

void NUV_NetRelaodPlaceHolderView::init(const Rect& frame, Block reloadBlock) {
    initWithFrame(frame);
    reloadButtonClickBlock_ = std::move(reloadBlock);
    setup();
}

void NUV_NetRelaodPlaceHolderView::setup() {
    configure();
    // The getters are called for their side effect: each creates its subview and adds it to the
    // placeholder.
    nowifiImgView();
    lb();
    bt();
    // sharedAs needs the object to have a shared owner already, so setup cannot run from a
    // constructor.
    addTarget(sharedAs<NUV_NetRelaodPlaceHolderView>(), &NUV_NetRelaodPlaceHolderView::reloadButtonClicked,
              ui::ControlEventTouchUpInside);
}

void NUV_NetRelaodPlaceHolderView::configure() { setBackgroundColor(Color::whiteColor()); }

const std::shared_ptr<ui::ImageView>& NUV_NetRelaodPlaceHolderView::nowifiImgView() {
    // A view handed in through the setter is returned as it is; only one made here is added as a
    // subview.
    if (!nowifiImgView_) {
        nowifiImgView_ = ui::ImageView::create(platform::Image::named("news_message_empty_stock"));
        nowifiImgView_->setContentMode(ui::ContentMode::ScaleAspectFit);
        addSubview(nowifiImgView_);
    }
    return nowifiImgView_;
}

const std::shared_ptr<ui::Label>& NUV_NetRelaodPlaceHolderView::lb() {
    if (!lb_) {
        lb_ = ui::Label::create();
        lb_->setText("网络不给力");
        lb_->setFont(Font::boldSystemFont(14));
        lb_->setTextAlignment(platform::TextAlignment::Center);
        lb_->setTextColor(Color::grayColor());
        addSubview(lb_);
    }
    return lb_;
}

const std::shared_ptr<ui::Button>& NUV_NetRelaodPlaceHolderView::bt() {
    if (!bt_) {
        bt_ = ui::Button::create();
        bt_->setTitle("点击屏幕重新加载", ui::ControlStateNormal);
        bt_->setTitleColor(Color::darkGrayColor(), ui::ControlStateNormal);
        bt_->titleLabel()->setFont(Font::systemFont(14));
        // The negative top inset stretches the title's area 15 points upward, which lifts a
        // vertically centred title by half of that, 7.5 points.
        bt_->setTitleEdgeInsets({-15, 0, 0, 0});
        // The whole placeholder takes the tap, the hint line included.
        bt_->setUserInteractionEnabled(false);
        addSubview(bt_);
    }
    return bt_;
}

void NUV_NetRelaodPlaceHolderView::layoutSubviews() {
    Control::layoutSubviews();
    const double width = bounds().size.width;
    // Centred as one group; a placeholder lower than the group puts its top above its own top edge.
    const double top = (bounds().size.height - kGroupHeight) / 2;
    // In bounds of 320 x 445 the top is (445 - 145) / 2 = 150: the picture starts at x = 105 and
    // spans 150 to 230, the title 230 to 265 and the hint 268 to 288.
    nowifiImgView()->setFrame({(width - kPictureWidth) / 2, top, kPictureWidth, kPictureHeight});
    lb()->setFrame({(width - kTextWidth) / 2, top + kPictureHeight, kTextWidth, kTitleHeight});
    bt()->setFrame({(width - kTextWidth) / 2, top + kPictureHeight + kTitleHeight + kHintGap, kTextWidth, kHintHeight});
}

// The frame is left alone here, so the placeholder appears where its creator or a later setFrame
// put it.
void NUV_NetRelaodPlaceHolderView::showInView(ui::View& view) { view.addSubview(sharedAs<View>()); }

// Subviews and block are kept, so showInView can follow again without another setup.
void NUV_NetRelaodPlaceHolderView::dismiss() { removeFromSuperview(); }

void NUV_NetRelaodPlaceHolderView::reloadButtonClicked() {
    // The block is optional, and calling an empty std::function would throw.
    if (reloadButtonClickBlock_) reloadButtonClickBlock_();
}
