#include "home/NUV_homeShortcutMenuView.h"

#include "home/NUV_homeShortcutMenuModel.h"
#include "home/NUV_shortcutMenuButton.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/graphics/Image.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "skin/NUV_CustomSVGImage.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "widgets/DesignScale.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include <cmath>

namespace ui = platform::ui;

namespace {
// The 375-point design by the screen's short side: on its side the grid keeps its upright sizes.
double scaled(double v) { return design_scale::scaled(v); }
} // namespace

void NUV_homeShortcutMenuView::initWithFrame(const platform::Rect& frame,
                                             std::vector<std::shared_ptr<NUV_homeShortcutMenuModel>> models,
                                             int64_t lineNum, int64_t eachLineNum) {
    View::initWithFrame(frame);
    dataArray = std::move(models);
    nLineNum = lineNum;
    nEachLineNum = eachLineNum;
    scrollView_ = ui::ScrollView::create();
    scrollView_->setPagingEnabled(true);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setDelegate(std::static_pointer_cast<ui::ScrollViewDelegate>(sharedAs<NUV_homeShortcutMenuView>()));
    addSubview(scrollView_);
    pageControl_ = ui::PageControl::create();
    const int64_t perPage = std::max<int64_t>(1, nLineNum * nEachLineNum);
    pageControl_->setNumberOfPages((int64_t(dataArray.size()) + perPage - 1) / perPage);
    addSubview(pageControl_);
    createView();
}

void NUV_homeShortcutMenuView::reSetShortcutMenuDataArray(
    std::vector<std::shared_ptr<NUV_homeShortcutMenuModel>> models, int64_t lineNum, int64_t eachLineNum) {
    dataArray = std::move(models);
    nLineNum = lineNum;
    nEachLineNum = eachLineNum;
    createView();
}

void NUV_homeShortcutMenuView::setPageControlIndicatorTintColor(const std::optional<platform::Color>& other,
                                                                const std::optional<platform::Color>& current) {
    pageControl_->setPageIndicatorTintColor(other);
    pageControl_->setCurrentPageIndicatorTintColor(current);
}

void NUV_homeShortcutMenuView::createView() {
    for (const auto& sub : std::vector<std::shared_ptr<ui::View>>(scrollView_->subviews())) sub->removeFromSuperview();
    const int64_t n = std::max<int64_t>(1, nEachLineNum), m = std::max<int64_t>(1, nLineNum), perPage = n * m;
    const double width = bounds().size.width;
    const double gap = scaled(6), allowance = scaled(21);
    const double c = (width - gap * double(n + 1)) / double(n);
    for (size_t i = 0; i < dataArray.size(); ++i) {
        const int64_t index = int64_t(i), page = index / perPage, r = index % perPage;
        const int64_t row = r / n, column = r % n;
        const platform::Rect frame(gap + (gap + c) * double(column) + width * double(page),
                                   (c + allowance) * double(row), c, c + allowance);
        scrollView_->addSubview(createShortcutMenuButton(frame, *dataArray[i], kButtonTagBase + index));
    }
    fMenuViewHeight = double(m) * (c + allowance);
    const int64_t count = int64_t(dataArray.size());
    const int64_t pages = count / perPage + (count % perPage != 0 ? 1 : 0);
    scrollView_->setFrame(platform::Rect(0, 0, width, fMenuViewHeight));
    scrollView_->setContentSize(platform::Size(width * double(pages), fMenuViewHeight));
    if (scrollView_->contentSize().width > width) {
        const double indicator = scaled(20);
        pageControl_->setHidden(false);
        pageControl_->setFrame(platform::Rect(0, fMenuViewHeight, width, indicator));
        fMenuViewHeight += indicator;
        pageControl_->setNumberOfPages(pages);
    } else {
        pageControl_->setHidden(true);
    }
}

std::shared_ptr<platform::Image> NUV_homeShortcutMenuView::iconForEntry(const platform::Value& entry,
                                                                        platform::Size size) {
    auto path = NUV_ConfigManager::functionNolPicPath1(entry);
    // The configuration manager keeps downloaded icons in the first folder; the lookup names the second.
    if (path && !path->empty() && path->front() == '/' && !platform::files::exists(*path))
        path = NUV_ConfigManager::functionNolPicPath(entry);
    if (!path || path->empty()) return nullptr;
    const bool absolute = path->front() == '/';
    if (NUV_ConfigManager::isSvgWithPath(*path))
        return absolute ? NUV_CustomSVGImage::imageWithContentsOfFile(*path, std::nullopt, std::nullopt, size)
                        : NUV_CustomSVGImage::nuv_imageNamed(*path, size);
    return absolute ? platform::Image::fromFile(*path) : platform::Image::named(*path);
}

std::shared_ptr<NUV_shortcutMenuButton>
NUV_homeShortcutMenuView::createShortcutMenuButton(const platform::Rect& frame, const NUV_homeShortcutMenuModel& model,
                                                   int64_t tag) {
    auto button = NUV_shortcutMenuButton::create(frame);
    button->setText(NUV_ConfigManager::functionName(model.funDic));
    button->strFuncNum = NUV_ConfigManager::functionFunKey(model.funDic);
    button->setImage(iconForEntry(model.funDic, frame.size));
    button->setFont(NUV_FontHandle::nuv_fontWithName(std::string(kButtonFont), kButtonFontSize));
    button->setBClip(model.bClip);
    button->setColor(model.color);
    button->setTag(tag);
    button->addTarget(sharedAs<NUV_homeShortcutMenuView>(), &NUV_homeShortcutMenuView::buttonAction,
                      ui::ControlEventTouchUpInside);
    auto press = ui::LongPressGestureRecognizer::create();
    press->setMinimumPressDuration(kLongPressDuration);
    press->addTarget(sharedAs<NUV_homeShortcutMenuView>(), &NUV_homeShortcutMenuView::shortcutButtonLong);
    button->addGestureRecognizer(press);
    return button;
}

std::shared_ptr<NUV_shortcutMenuButton>
NUV_homeShortcutMenuView::getHomeShortcutMenuButtonWithFunNum(const std::string& funNum) const {
    for (size_t i = 0; i < dataArray.size(); ++i) {
        auto button =
            std::dynamic_pointer_cast<NUV_shortcutMenuButton>(scrollView_->viewWithTag(kButtonTagBase + int64_t(i)));
        if (button && button->strFuncNum == funNum) return button;
    }
    return nullptr;
}

void NUV_homeShortcutMenuView::buttonAction(ui::Control& sender) {
    const int64_t index = sender.tag() - kButtonTagBase;
    if (index < 0 || index >= int64_t(dataArray.size())) return;
    report(dataArray[size_t(index)]);
}

void NUV_homeShortcutMenuView::shortcutButtonLong(ui::LongPressGestureRecognizer& recognizer) {
    if (!bEnableLongPress || recognizer.state() != ui::GestureRecognizerState::Began || dataArray.empty()) return;
    report(dataArray.back());
}

void NUV_homeShortcutMenuView::report(const std::shared_ptr<NUV_homeShortcutMenuModel>& model) {
    auto keep = shared_from_this();
    if (auto d = homeShortcutMenuDelegate.lock()) d->clickHomeShortcutMenuWithModel(model);
}

void NUV_homeShortcutMenuView::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool decelerate) {
    if (!decelerate) scrollViewDidEndDecelerating(scrollView);
}

void NUV_homeShortcutMenuView::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
    pageControl_->setCurrentPage(int64_t(std::trunc(scrollView.contentOffset().x / design_scale::screenWidth())));
}
