#include "home/TavShortcutMenuView.h"

#include "home/HomePictureAddress.h"
#include "home/TavShortcutMenuModel.h"
#include "platform/graphics/Image.h"
#include "platform/network/ImageLoader.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "widgets/DesignScale.h"
#include "widgets/NUV_imgLabelButton.h"

#include <cmath>

namespace ui = platform::ui;

TavShortcutMenuView::Metrics TavShortcutMenuView::metrics() {
    const double width = design_scale::screenWidth();
    const double ratio = width / 375;
    auto scale = [ratio](double v) { return ratio < 1 ? v : std::trunc(ratio * v); };
    Metrics m{scale(20), scale(41), scale(22), scale(6), scale(20), scale(2), scale(12), scale(20)};
    // The narrowest phones get a tighter grid than the plain scaling would give.
    if (width == 320) {
        m.sideMargin -= 4;
        m.columnGap -= 15;
        m.topInset -= 2;
        m.rowGap -= 1;
    }
    return m;
}

void TavShortcutMenuView::initWithFrame(const platform::Rect& frame,
                                        std::vector<std::shared_ptr<TavShortcutMenuModel>> models, int64_t lineNum,
                                        int64_t eachLineNum) {
    View::initWithFrame(frame);
    dataArray = std::move(models);
    nLineNum = lineNum;
    nEachLineNum = eachLineNum;
    scrollView_ = ui::ScrollView::create();
    scrollView_->setPagingEnabled(true);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setDelegate(std::static_pointer_cast<ui::ScrollViewDelegate>(sharedAs<TavShortcutMenuView>()));
    addSubview(scrollView_);
    pageControl_ = ui::PageControl::create();
    const int64_t perPage = std::max<int64_t>(1, nLineNum * nEachLineNum);
    pageControl_->setNumberOfPages((int64_t(dataArray.size()) + perPage - 1) / perPage);
    addSubview(pageControl_);
    createView();
}

void TavShortcutMenuView::reSetShortcutMenuDataArray(std::vector<std::shared_ptr<TavShortcutMenuModel>> models,
                                                     int64_t lineNum, int64_t eachLineNum) {
    dataArray = std::move(models);
    nLineNum = lineNum;
    nEachLineNum = eachLineNum;
    createView();
}

void TavShortcutMenuView::setPageControlIndicatorTintColor(const std::optional<platform::Color>& other,
                                                           const std::optional<platform::Color>& current) {
    pageControl_->setPageIndicatorTintColor(other);
    pageControl_->setCurrentPageIndicatorTintColor(current);
}

void TavShortcutMenuView::createView() {
    for (const auto& sub : std::vector<std::shared_ptr<ui::View>>(scrollView_->subviews())) sub->removeFromSuperview();
    const Metrics m = metrics();
    const double width = bounds().size.width;
    const ShortcutGridLayout grid(m, width, nLineNum, nEachLineNum, dataArray.size());
    for (size_t i = 0; i < dataArray.size(); ++i)
        scrollView_->addSubview(createShortcutMenuButton(grid.frames[i], *dataArray[i], kButtonTagBase + int64_t(i)));
    const double gridHeight = grid.gridHeight;
    const int64_t pages = grid.pages;
    scrollView_->setFrame(platform::Rect(0, 0, width, gridHeight));
    scrollView_->setContentSize(platform::Size(width * double(pages), gridHeight));
    if (scrollView_->contentSize().width > width) {
        pageControl_->setHidden(false);
        pageControl_->setFrame(platform::Rect(0, gridHeight, width, m.indicatorRow));
        pageControl_->setNumberOfPages(pages);
    } else {
        pageControl_->setHidden(true);
    }
    fMenuViewHeight = gridHeight + m.indicatorRow;
}

void TavShortcutMenuView::fillButtonWithEntry(NUV_imgLabelButton& button, const platform::Value& entry) {
    const auto* title = entry.find("title");
    button.setText(title ? std::optional<std::string>(title->asString()) : std::nullopt);
    button.strFuncNum = NUV_ConfigManager::functionFunKey(entry);
    const auto* imageUrl = entry.find("imageUrl");
    const std::string iconName = imageUrl ? imageUrl->asString() : std::string();
    auto icon = iconName.empty() ? nullptr : platform::Image::named(iconName);
    button.setImage(icon ? icon : platform::Image::named(kPlaceholderIcon));
    if (iconName.empty()) return;
    auto url = HomePictureAddress::assembleImageURLFrom(iconName);
    if (!url) return;
    std::weak_ptr<NUV_imgLabelButton> weak = button.sharedAs<NUV_imgLabelButton>();
    platform::ImageLoader::shared().loadImageWithURL(*url, platform::ImageLoader::RetryFailed,
                                                     [weak](const std::shared_ptr<platform::Image>& image,
                                                            const std::optional<platform::Error>&,
                                                            platform::ImageLoader::CacheType, const std::string&) {
                                                         auto target = weak.lock();
                                                         if (target && image) target->setImage(image);
                                                     });
}

std::shared_ptr<NUV_imgLabelButton> TavShortcutMenuView::createShortcutMenuButton(const platform::Rect& frame,
                                                                                  const TavShortcutMenuModel& model,
                                                                                  int64_t tag) {
    auto button = NUV_imgLabelButton::create(frame);
    fillButtonWithEntry(*button, model.funDic);
    button->setFont(model.font);
    button->setBClip(model.bClip);
    button->setColor(model.color);
    button->setTag(tag);
    button->addTarget(sharedAs<TavShortcutMenuView>(), &TavShortcutMenuView::buttonAction,
                      ui::ControlEventTouchUpInside);
    return button;
}

std::shared_ptr<NUV_imgLabelButton>
TavShortcutMenuView::getHomeShortcutMenuButtonWithFunNum(const std::string& funNum) const {
    return ShortcutGridLayout::buttonWithFunKey(*scrollView_, kButtonTagBase, dataArray.size(), funNum);
}

void TavShortcutMenuView::buttonAction(ui::Control& sender) {
    const int64_t index = sender.tag() - kButtonTagBase;
    if (index < 0 || index >= int64_t(dataArray.size())) return;
    report(dataArray[size_t(index)]);
}

void TavShortcutMenuView::shortcutButtonLong(ui::LongPressGestureRecognizer& recognizer) {
    if (!bEnableLongPress || recognizer.state() != ui::GestureRecognizerState::Began || dataArray.empty()) return;
    report(dataArray.back());
}

void TavShortcutMenuView::report(const std::shared_ptr<TavShortcutMenuModel>& model) {
    auto keep = shared_from_this();
    if (auto d = homeShortcutMenuDelegate.lock()) d->clickHomeShortcutMenuWithModel(model);
}

void TavShortcutMenuView::scrollViewWillBeginDragging(ui::ScrollView& scrollView) {
    dragStartOffset_ = scrollView.contentOffset().x;
}

// A drag released without a fling is at rest already.
void TavShortcutMenuView::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool decelerate) {
    if (!decelerate) scrollViewDidEndDecelerating(scrollView);
}

void TavShortcutMenuView::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
    pageControl_->setCurrentPage(int64_t(std::trunc(scrollView.contentOffset().x / design_scale::screenWidth())));
}
