#include "platform/ui/PageMenuView.h"

#include "platform/ui/PageMenuItem.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>

namespace platform::ui {

namespace {
constexpr double kProgressHeight = 2;
}

void PageMenuView::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    scrollView_ = ScrollView::create(bounds());
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setBackgroundColor(Color::clearColor());
    scrollView_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    addSubview(scrollView_);
}

void PageMenuView::reload() {
    for (auto& item : items_) item->removeFromSuperview();
    items_.clear();
    if (progress_) progress_->removeFromSuperview();
    progress_.reset();
    auto source = dataSource();
    const int64_t count = source ? source->numbersOfTitlesInMenuView(*this) : 0;
    const double height = bounds().size.height;
    for (int64_t i = 0; i < count; ++i) {
        auto item = source->menuViewItemAtIndex(*this, i, Rect(itemWidth * double(i), 0, itemWidth, height));
        if (!item) continue;
        std::weak_ptr<PageMenuView> weak = std::static_pointer_cast<PageMenuView>(shared_from_this());
        item->tapAction = [weak, i](PageMenuItem&) {
            if (auto self = weak.lock()) self->itemTapped(i);
        };
        scrollView_->addSubview(item);
        items_.push_back(item);
    }
    scrollView_->setContentSize({itemWidth * double(items_.size()), height});
    if (style == PageMenuViewStyle::Line) {
        progress_ = View::create();
        scrollView_->addSubview(progress_);
    }
    selectedIndex_ = 0;
    updateTitleColors();
    for (size_t i = 0; i < items_.size(); ++i) items_[i]->setSelected(i == 0);
    placeProgress();
}

void PageMenuView::updateTitleColors() {
    auto source = dataSource();
    if (!source) return;
    const auto normal = source->menuViewTitleColorForState(*this, PageMenuItemState::Normal);
    const auto selected = source->menuViewTitleColorForState(*this, PageMenuItemState::Selected);
    for (auto& item : items_) {
        if (normal) item->normalColor = *normal;
        if (selected) item->selectedColor = *selected;
        item->refresh();
    }
    if (progress_ && progressColor) progress_->setBackgroundColor(*progressColor);
}

void PageMenuView::selectItemAtIndex(int64_t index) {
    if (items_.empty()) return;
    index = std::clamp<int64_t>(index, 0, int64_t(items_.size()) - 1);
    selectedIndex_ = index;
    for (size_t i = 0; i < items_.size(); ++i) items_[i]->setSelected(int64_t(i) == index);
    placeProgress();
    // The title in the middle where the content allows.
    const double width = bounds().size.width;
    const double maxX = std::max(0.0, scrollView_->contentSize().width - width);
    const double x = std::clamp(itemWidth * (double(index) + 0.5) - width / 2, 0.0, maxX);
    if (x != scrollView_->contentOffset().x) scrollView_->setContentOffset({x, 0}, false);
}

void PageMenuView::itemTapped(int64_t index) {
    const int64_t previous = selectedIndex_;
    if (index == previous) return;
    selectItemAtIndex(index);
    if (auto source = dataSource()) source->menuViewDidSelectIndex(*this, index, previous);
}

void PageMenuView::placeProgress() {
    if (!progress_) return;
    const double height = bounds().size.height;
    progress_->setFrame(Rect(itemWidth * double(selectedIndex_), height - kProgressHeight, itemWidth, kProgressHeight));
    if (progressColor) progress_->setBackgroundColor(*progressColor);
}

void PageMenuView::layoutSubviews() {
    View::layoutSubviews();
    for (size_t i = 0; i < items_.size(); ++i)
        items_[i]->setFrame(Rect(itemWidth * double(i), 0, itemWidth, bounds().size.height));
    scrollView_->setContentSize({itemWidth * double(items_.size()), bounds().size.height});
    placeProgress();
}

} // namespace platform::ui
