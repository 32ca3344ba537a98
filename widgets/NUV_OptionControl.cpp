#include "widgets/NUV_OptionControl.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "widgets/NUV_OptionControlDelegate.h"
#include "widgets/UIButton+NUV_Category.h"

using platform::Rect;
using platform::ui::Button;

void NUV_OptionControl::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    sv_ = platform::ui::ScrollView::create();
    sv_->setShowsHorizontalScrollIndicator(false);
    sv_->setShowsVerticalScrollIndicator(false);
    sv_->setScrollEnabled(true);
    addSubview(sv_);
    selectIndex_ = 0;
}

void NUV_OptionControl::layoutSubviews() {
    const Rect b = bounds();
    const double w = b.size.width - 2 * borderWidth;
    sv_->setFrame(Rect(borderWidth, borderWidth, w, b.size.height - 2 * borderWidth));
    const auto n = double(itemsTitleArr_.size());
    sv_->setContentSize({w, n >= 1 ? itemHeight * n + itemGap * (n - 1) : 0});
    sv_->setBackgroundColor(backColor);
    setBackgroundColor(borderColor);
}

void NUV_OptionControl::setItemsTitleArr(const std::vector<std::string>& titles) {
    itemsTitleArr_ = titles;
    const auto subviews = sv_->subviews();
    for (const auto& view : subviews)
        if (dynamic_cast<Button*>(view.get())) view->removeFromSuperview();
    auto self = sharedAs<NUV_OptionControl>();
    items_.clear();
    for (size_t i = 0; i < titles.size(); ++i) {
        items_.push_back(NUV_Category::nuv_createButton(
            Rect(), kItemTagBase + int64_t(i), self,
            static_cast<void (NUV_OptionControl::*)(Button&)>(&NUV_OptionControl::buttonAction)));
        sv_->addSubview(items_.back());
    }
    // The content height and the items' frames follow the titles: a list already on screen would otherwise keep
    // the old height and show the new items with empty frames.
    setNeedsLayout();
    setNeedsDisplay();
}

void NUV_OptionControl::drawRect(const Rect& rect) {
    // The items are placed while drawing; the display pass lays each subview out before it draws, so they show
    // in the same pass.
    double y = rect.origin.y;
    for (size_t i = 0; i < items_.size(); ++i) {
        const auto& item = items_[i];
        item->setFrame(Rect(rect.origin.x, y, rect.size.width, itemHeight));
        y += itemHeight + itemGap;
        item->setTitle(itemsTitleArr_[i], platform::ui::ControlStateNormal);
        const bool selected = int64_t(i) == selectIndex_;
        const auto color = selected && itemTextHighlightColor ? itemTextHighlightColor : itemTextColor;
        const auto font = selected && itemTextHighlightFont ? itemTextHighlightFont : itemTextFont;
        item->setTitleColor(color, platform::ui::ControlStateNormal);
        item->titleLabel()->setFont(font ? *font : platform::Font::systemFont(platform::Font::kSystemFontSize));
    }
}

void NUV_OptionControl::setSelectIndex(int64_t index) {
    selectIndex_ = index;
    buttonAction(nullptr);
}

void NUV_OptionControl::buttonAction(Button* sender) {
    if (sender) selectIndex_ = sender->tag() - kItemTagBase;
    setNeedsDisplay();
    auto d = delegate.lock();
    if (d && d->respondsToDidSelect()) d->NUV_OptionControlDidSelect(*this, selectIndex_);
}
