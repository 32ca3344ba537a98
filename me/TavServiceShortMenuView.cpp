#include "me/TavServiceShortMenuView.h"

#include "foundation/NUV_LocalizedText.h"
#include "home/TavServiceShortcutButton.h"
#include "home/TavShortcutMenuModel.h"
#include "me/TavServiceShortMenuViewDelegate.h"
#include "platform/graphics/Image.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "widgets/DesignScale.h"

#include <algorithm>
#include <cmath>

namespace ui = platform::ui;

ShortcutGridMetrics TavServiceShortMenuView::metrics() {
    using design_scale::scaled;
    // The narrowest phones get a tighter grid than the plain lengths would give.
    if (design_scale::screenWidth() == 320) return {41, 35, 20, 5, 20, 2, 12, 20};
    return {scaled(45), scaled(50), scaled(22), scaled(6), scaled(20), scaled(2), scaled(12), scaled(20)};
}

ShortcutGridMetrics TavServiceShortMenuView::metricsFor(double width, int64_t columns) {
    ShortcutGridMetrics m = metrics();
    const double design = std::min(design_scale::screenWidth(), design_scale::screenHeight());
    const int64_t n = std::max<int64_t>(1, columns);
    if (width <= design) return m;
    // Wider than the upright screen (a phone on its side): the buttons keep their upright size and the columns
    // spread over the width, instead of growing with it.
    const double side = std::trunc((design - m.columnGap * double(n - 1) - 2 * m.sideMargin) / double(n) + 1);
    // The grid takes the whole part of its share + 1: half a point below the side keeps it at the side.
    const double share = side - 0.5;
    if (n == 1)
        m.sideMargin = (width - share) / 2;
    else
        m.columnGap = (width - 2 * m.sideMargin - double(n) * share) / double(n - 1);
    return m;
}

void TavServiceShortMenuView::initWithFrame(const platform::Rect& frame,
                                            std::vector<std::shared_ptr<TavShortcutMenuModel>> items, int64_t lineNum,
                                            int64_t eachLineNum) {
    View::initWithFrame(frame);
    dataArray = std::move(items);
    nLineNum = lineNum;
    nEachLineNum = eachLineNum;
    scrollView_ = ui::ScrollView::create();
    scrollView_->setPagingEnabled(true);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setDelegate(std::static_pointer_cast<ui::ScrollViewDelegate>(sharedAs<TavServiceShortMenuView>()));
    addSubview(scrollView_);
    pageControl_ = ui::PageControl::create();
    const int64_t perPage = std::max<int64_t>(1, nLineNum) * std::max<int64_t>(1, nEachLineNum);
    pageControl_->setNumberOfPages((int64_t(dataArray.size()) + perPage - 1) / perPage);
    addSubview(pageControl_);
    createView();
}

void TavServiceShortMenuView::reSetShortcutMenuDataArray(std::vector<std::shared_ptr<TavShortcutMenuModel>> items,
                                                         int64_t lineNum, int64_t eachLineNum) {
    dataArray = std::move(items);
    nLineNum = lineNum;
    nEachLineNum = eachLineNum;
    createView();
}

void TavServiceShortMenuView::setPageControlIndicatorTintColor(const std::optional<platform::Color>& other,
                                                               const std::optional<platform::Color>& current) {
    pageControl_->setPageIndicatorTintColor(other);
    pageControl_->setCurrentPageIndicatorTintColor(current);
}

void TavServiceShortMenuView::createView() {
    for (const auto& sub : std::vector<std::shared_ptr<ui::View>>(scrollView_->subviews())) sub->removeFromSuperview();
    const double width = bounds().size.width;
    const ShortcutGridLayout grid(metricsFor(width, nEachLineNum), width, nLineNum, nEachLineNum, dataArray.size());
    const ShortcutGridMetrics m = metrics();
    for (size_t i = 0; i < dataArray.size(); ++i)
        scrollView_->addSubview(createShortcutMenuButton(grid.frames[i], *dataArray[i], kButtonTagBase + int64_t(i)));
    double height = grid.gridHeight;
    scrollView_->setFrame(platform::Rect(0, 0, width, height));
    scrollView_->setContentSize(platform::Size(width * double(grid.pages), height));
    if (scrollView_->contentSize().width > width) {
        pageControl_->setHidden(false);
        pageControl_->setFrame(platform::Rect(0, height, width, m.indicatorRow));
        pageControl_->setNumberOfPages(grid.pages);
        height += m.indicatorRow;
    } else {
        pageControl_->setHidden(true);
    }
    fMenuViewHeight = height;
}

// In this order: the button lays out its label and icon as they are set.
std::shared_ptr<TavServiceShortcutButton>
TavServiceShortMenuView::createShortcutMenuButton(const platform::Rect& frame, const TavShortcutMenuModel& model,
                                                  int64_t tag) {
    auto button = TavServiceShortcutButton::create(frame);
    const auto* title = model.funDic.find("title");
    // The item is known by its configured title; it shows in the interface's script.
    button->setText(title ? std::optional<std::string>(NUV_LocalizedText(title->asString())) : std::nullopt);
    button->strFuncNum = NUV_ConfigManager::functionFunKey(model.funDic);
    const auto* content = model.funDic.find("content");
    const std::string icon = content ? content->asString() : std::string();
    button->setImage(icon.empty() ? nullptr : platform::Image::named(icon));
    button->setFont(model.font);
    button->setBClip(model.bClip);
    button->setColor(model.color);
    button->setTag(tag);
    auto self = sharedAs<TavServiceShortMenuView>();
    button->addTarget(self, &TavServiceShortMenuView::buttonAction, ui::ControlEventTouchUpInside);
    auto press = ui::LongPressGestureRecognizer::create();
    press->setMinimumPressDuration(kLongPressSeconds);
    press->addTarget(self, &TavServiceShortMenuView::shortcutButtonLong);
    button->addGestureRecognizer(press);
    return button;
}

std::shared_ptr<TavServiceShortcutButton>
TavServiceShortMenuView::getHomeShortcutMenuButtonWithFunNum(const std::string& funNum) const {
    return std::dynamic_pointer_cast<TavServiceShortcutButton>(
        ShortcutGridLayout::buttonWithFunKey(*scrollView_, kButtonTagBase, dataArray.size(), funNum));
}

void TavServiceShortMenuView::buttonAction(ui::Control& sender) {
    const int64_t index = sender.tag() - kButtonTagBase;
    if (index < 0 || index >= int64_t(dataArray.size())) return;
    report(dataArray[size_t(index)]);
}

void TavServiceShortMenuView::shortcutButtonLong(ui::LongPressGestureRecognizer& recognizer) {
    if (!bEnableLongPress || recognizer.state() != ui::GestureRecognizerState::Began || dataArray.empty()) return;
    report(dataArray.back());
}

void TavServiceShortMenuView::report(const std::shared_ptr<TavShortcutMenuModel>& model) {
    auto keep = shared_from_this();
    if (auto d = delegate.lock()) d->clickShortcutMenuWithModel(model);
}

void TavServiceShortMenuView::scrollViewWillBeginDragging(ui::ScrollView& scrollView) {
    fBeginScroll_ = scrollView.contentOffset().x;
}

// A drag on towards later pages while the last page shows, or back while the first shows, keeps the indicator.
void TavServiceShortMenuView::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool /*decelerate*/) {
    const double offset = scrollView.contentOffset().x;
    const int64_t current = pageControl_->currentPage(), pages = pageControl_->numberOfPages();
    if (offset > fBeginScroll_ && current == pages - 1) return;
    if (offset < fBeginScroll_ && current == 0) return;
    const auto page = int64_t(std::trunc(offset / design_scale::screenWidth() + 1));
    pageControl_->setCurrentPage(std::clamp<int64_t>(page, 0, std::max<int64_t>(0, pages - 1)));
}

void TavServiceShortMenuView::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
    pageControl_->setCurrentPage(int64_t(std::trunc(scrollView.contentOffset().x / design_scale::screenWidth())));
}
