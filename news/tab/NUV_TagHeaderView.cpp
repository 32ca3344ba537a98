/*
 * Builds and draws the bar above one channel grid: a title, an editing tip, an edit button and a
 * line along the bottom. updateUIWithIndexpath sets it up for its section and the editing state,
 * and a tap on the button goes through menuEditButtonClick to the weakly held delegate. The bar
 * keeps no editing flag of its own; its owner passes the state in again at each update.
 */
#include "news/tab/NUV_TagHeaderView.h"

#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "news/tab/NUV_TagHeaderDelegate.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace ui = platform::ui;
using NUV_HexToUIColor::nuv_colorWithHexString;

NUV_TagHeaderView::NUV_TagHeaderView() = default;
NUV_TagHeaderView::~NUV_TagHeaderView() = default;

void NUV_TagHeaderView::initWithFrame(const platform::Rect& frame) {
    ui::CollectionReusableView::initWithFrame(frame);
    tipLabel_ = ui::Label::create();
    tipLabel_->setFont(platform::Font::systemFont(18));
    tipLabel_->setTextColor(nuv_colorWithHexString("333333"));
    addSubview(tipLabel_);

    editingTipLabel_ = ui::Label::create();
    editingTipLabel_->setFont(platform::Font::systemFont(12));
    editingTipLabel_->setTextColor(nuv_colorWithHexString("888888"));
    addSubview(editingTipLabel_);

    editButton_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    editButton_->setTitle(std::string("完成"), ui::ControlStateNormal);
    editButton_->setTitleColor(nuv_colorWithHexString("149eff"), ui::ControlStateNormal);
    editButton_->setHidden(true);
    editButton_->addTarget(sharedAs<NUV_TagHeaderView>(), &NUV_TagHeaderView::menuEditButtonClick,
                           ui::ControlEventTouchUpInside);
    addSubview(editButton_);
    layoutSubviews();
}

void NUV_TagHeaderView::layoutSubviews() {
    ui::CollectionReusableView::layoutSubviews();
    const platform::Size size = bounds().size;
    tipLabel_->setFrame(platform::Rect(20, 0, 100, size.height));
    editingTipLabel_->setFrame(platform::Rect(110, 8, 200, size.height - 8));
    // For a width of 375 the button runs from x 305 to 355, which leaves 20 free at the right.
    editButton_->setFrame(platform::Rect(size.width - 50 - 20, 8, 50, 25));
    // drawRect takes the line's ends from the bounds, so a new size needs a fresh drawing.
    setNeedsDisplay();
}

// A reused header may have served the other section before, so both branches set the title, the
// tip and the button's visibility. Anything set in one branch alone would show through from the
// earlier use.
void NUV_TagHeaderView::updateUIWithIndexpath(const platform::IndexPath& indexPath, bool editing) {
    if (indexPath.section == 0) {
        tipLabel_->setText(std::string("我的频道"));
        editButton_->setHidden(false);
        editButton_->setTitle(std::string(editing ? "完成" : "编辑"), ui::ControlStateNormal);
        editingTipLabel_->setText(editing ? std::string("拖动可进行排序") : std::string());
    } else {
        tipLabel_->setText(std::string("推荐频道"));
        editingTipLabel_->setText(std::string());
        editButton_->setHidden(true);
    }
}

void NUV_TagHeaderView::menuEditButtonClick() {
    // The delegate may reload the grid during this call; the extra reference keeps the header
    // alive until it returns.
    auto keep = shared_from_this();
    if (auto d = delegate.lock()) d->tagHeaderView(*this, editButton_->currentTitle().value_or(""));
}

void NUV_TagHeaderView::drawRect(const platform::Rect&) {
    auto* context = platform::GraphicsContext::current();
    if (!context) return;
    const platform::Size size = bounds().size;
    context->saveGState();
    context->setStrokeColor(nuv_colorWithHexString("dbdbdb"));
    context->setFillColor(nuv_colorWithHexString("dbdbdb"));
    context->setLineWidth(1);
    context->beginPath();
    // A stroke is centred on its path: with a height of 40 this one covers y 38.5 to 39.5 and
    // stays inside the bounds.
    context->moveTo(platform::Point(17, size.height - 1));
    context->lineTo(platform::Point(size.width - 17, size.height - 1));
    context->drawPath(platform::PathDrawingMode::FillStroke);
    context->restoreGState();
}
