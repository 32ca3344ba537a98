#include "platform/ui/PageController.h"

#include "platform/ui/PageMenuItem.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

void PageController::viewDidLoad() {
    ViewController::viewDidLoad();
    scrollView_ = ScrollView::create(
        Rect(0, menuHeight, view()->bounds().size.width, std::max(0.0, view()->bounds().size.height - menuHeight)));
    scrollView_->setPagingEnabled(true);
    scrollView_->setBounces(bounces);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setDelegate(std::dynamic_pointer_cast<ScrollViewDelegate>(shared_from_this()));
    view()->addSubview(scrollView_);
    reloadData();
}

double PageController::pageWidth() const { return scrollView_ ? scrollView_->bounds().size.width : 0; }

std::shared_ptr<ViewController> PageController::pageAtIndex(int64_t index) const {
    return index >= 0 && index < int64_t(pages_.size()) ? pages_[size_t(index)] : nullptr;
}

void PageController::reloadData() {
    for (auto& page : pages_) {
        if (!page) continue;
        page->willMoveToParentViewController(nullptr);
        page->view()->removeFromSuperview();
        page->removeFromParentViewController();
    }
    pages_.assign(size_t(numberOfPages()), nullptr);
    selectIndex_ = std::clamp<int64_t>(selectIndex_, 0, std::max<int64_t>(0, numberOfPages() - 1));
    if (!isViewLoaded()) return;
    scrollView_->setBounces(bounces);
    resetMenuView();
    layoutPages();
    enterPage(selectIndex_);
}

void PageController::setSelectIndex(int64_t index) {
    index = std::clamp<int64_t>(index, 0, std::max<int64_t>(0, numberOfPages() - 1));
    selectIndex_ = index;
    if (!isViewLoaded() || pages_.empty()) return;
    if (menuView_) menuView_->selectItemAtIndex(index);
    const Point offset{pageWidth() * double(index), 0};
    if (scrollView_->contentOffset() != offset) scrollView_->setContentOffset(offset, false);
    enterPage(index);
}

std::shared_ptr<ViewController> PageController::newPage(int64_t index) {
    auto page = std::dynamic_pointer_cast<ViewController>(ClassRegistry::create(viewControllerClasses[size_t(index)]));
    if (!page) page = ViewController::create();
    if (pageSetUp && size_t(index) < keys.size() && size_t(index) < values.size())
        pageSetUp(*page, keys[size_t(index)], values[size_t(index)]);
    pages_[size_t(index)] = page;
    return page;
}

void PageController::showPage(int64_t index, const std::shared_ptr<ViewController>& page) {
    addChildViewController(page);
    const Rect bounds = scrollView_->bounds();
    page->view()->setFrame(Rect(bounds.size.width * double(index), 0, bounds.size.width, bounds.size.height));
    scrollView_->addSubview(page->view());
    page->didMoveToParentViewController(this);
}

void PageController::makePage(int64_t index) {
    if (!pages_[size_t(index)]) showPage(index, newPage(index));
}

void PageController::enterPage(int64_t index) {
    if (index < 0 || index >= int64_t(pages_.size())) return;
    const Value info = Value::dictionary({{"index", Value(index)}});
    // A page made now is handed to the delegate before it shows.
    auto page = pages_[size_t(index)];
    const bool made = page == nullptr;
    if (made) page = newPage(index);
    if (auto d = delegate()) d->pageControllerWillEnterViewController(*this, *page, info);
    if (made) showPage(index, page);
    if (auto d = delegate()) d->pageControllerDidEnterViewController(*this, *page, info);
}

void PageController::layoutPages() {
    const Rect bounds = view()->bounds();
    if (menuView_) menuView_->setFrame(Rect(0, 0, bounds.size.width, menuHeight));
    scrollView_->setFrame(Rect(0, menuHeight, bounds.size.width, std::max(0.0, bounds.size.height - menuHeight)));
    const double width = pageWidth(), height = scrollView_->bounds().size.height;
    scrollView_->setContentSize({width * double(pages_.size()), height});
    for (size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i]) pages_[i]->view()->setFrame(Rect(width * double(i), 0, width, height));
    const Point offset{width * double(selectIndex_), 0};
    if (scrollView_->contentOffset() != offset) scrollView_->setContentOffset(offset, false);
    if (menuView_) menuView_->selectItemAtIndex(selectIndex_);
}

void PageController::viewDidLayoutSubviews() {
    ViewController::viewDidLayoutSubviews();
    if (scrollView_ && !scrollView_->dragging() && !scrollView_->decelerating()) layoutPages();
}

void PageController::addMenuView() {
    auto menu = PageMenuView::create(Rect(0, 0, view()->bounds().size.width, menuHeight));
    menu->itemWidth = menuItemWidth;
    menu->style = menuViewStyle;
    menu->progressColor = progressColor;
    if (menuBGColor)
        if (auto color = menuBGColor()) menu->setBackgroundColor(*color);
    menu->setDataSource(std::dynamic_pointer_cast<PageMenuViewDataSource>(shared_from_this()));
    view()->addSubview(menu);
    menuView_ = menu;
    menu->reload();
}

void PageController::resetMenuView() {
    if (!menuView_) {
        addMenuView();
        return;
    }
    menuView_->itemWidth = menuItemWidth;
    menuView_->style = menuViewStyle;
    menuView_->progressColor = progressColor;
    menuView_->reload();
    if (selectIndex_ != 0) menuView_->selectItemAtIndex(selectIndex_);
    view()->bringSubviewToFront(menuView_.get());
}

std::optional<Color> PageController::menuTitleColorForState(PageMenuItemState state) {
    const auto& source = state == PageMenuItemState::Selected ? titleColorSelected : titleColorNormal;
    return source ? source() : std::nullopt;
}

std::shared_ptr<PageMenuItem> PageController::menuItemAtIndex(int64_t index, const Rect& frame) {
    auto item = PageMenuItem::create(frame);
    item->setTag(kMenuItemTagOffset + index);
    item->normalSize = titleSizeNormal;
    item->selectedSize = titleSizeSelected;
    item->setText(titles[size_t(index)]);
    item->setBackgroundColor(Color::clearColor());
    item->refresh();
    return item;
}

int64_t PageController::numbersOfTitlesInMenuView(PageMenuView&) { return numberOfPages(); }

std::string PageController::menuViewTitleAtIndex(PageMenuView&, int64_t index) {
    return index >= 0 && index < numberOfPages() ? titles[size_t(index)] : std::string();
}

std::shared_ptr<PageMenuItem> PageController::menuViewItemAtIndex(PageMenuView&, int64_t index, const Rect& frame) {
    return menuItemAtIndex(index, frame);
}

std::optional<Color> PageController::menuViewTitleColorForState(PageMenuView&, PageMenuItemState state) {
    return menuTitleColorForState(state);
}

void PageController::menuViewDidSelectIndex(PageMenuView&, int64_t index, int64_t) { setSelectIndex(index); }

void PageController::scrollViewDidScroll(ScrollView& scrollView) {
    const double width = pageWidth();
    // Only a finger moves the menu along; offsets set by code follow a selection already made.
    if (width <= 0 || !(scrollView.dragging() || scrollView.decelerating())) return;
    const double progress = scrollView.contentOffset().x / width;
    // The pages coming into view are made as they show.
    for (double i : {std::floor(progress), std::ceil(progress)})
        if (i >= 0 && i < double(pages_.size())) makePage(int64_t(i));
    if (auto d = delegate()) d->pageControllerSlideMenuAtProgress(*this, progress);
}

void PageController::scrollViewDidEndDragging(ScrollView&, bool decelerate) {
    if (!decelerate) pagesSettled();
}

void PageController::scrollViewDidEndDecelerating(ScrollView&) { pagesSettled(); }

void PageController::pagesSettled() {
    const double width = pageWidth();
    if (width <= 0 || pages_.empty()) return;
    const int64_t index =
        std::clamp<int64_t>(std::lround(scrollView_->contentOffset().x / width), 0, int64_t(pages_.size()) - 1);
    if (index == selectIndex_) return;
    selectIndex_ = index;
    if (menuView_) menuView_->selectItemAtIndex(index);
    enterPage(index);
}

} // namespace platform::ui
