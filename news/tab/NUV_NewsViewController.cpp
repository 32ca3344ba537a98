/*
 * Chooses between two news layouts when its view loads. The newer one embeds
 * NUV_NewsMainViewController as a full-size child and passes received data and the edit button on
 * to it. The older one lays a strip of segments over a paging scroll view with one source page for
 * each entry of SourceArr. newsMain_ is set only in the newer layout and the segment views only in
 * the older, so the shared methods test for null first.
 */
#include "news/tab/NUV_NewsViewController.h"

#include "foundation/NUV_LocalizedText.h"
#include "news/older/NUV_NewsSourceViewController.h"
#include "news/tab/NUV_NewsMainViewController.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "skin/UIButton+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "widgets/DesignScale.h"
#include "widgets/NUV_SegmentedControlView.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include <algorithm>
#include <cmath>

namespace ui = platform::ui;
using platform::Rect;

APP_REGISTER_CLASS(NUV_NewsViewController);

void NUV_NewsViewController::viewDidLoad() {
    NUV_BaseNewsViewController::viewDidLoad();
    // The broker's switch keeps users on the paged tab; without it the segmented layout shows.
    if (olderLayout || !NUV_SupportFunManager::shareInstance()->bSwitchNewNews) {
        oldVersionNewsUI();
        return;
    }
    setNewsNavigtaionBar();
    newNewsUI();
}

void NUV_NewsViewController::newNewsUI() {
    newsMain_ = NUV_NewsMainViewController::create();
    // Added before view() is asked for, because that loads the child, whose viewDidLoad looks up
    // the navigation controller through its parent.
    addChildViewController(newsMain_);
    newsMain_->view()->setFrame(view()->bounds());
    newsMain_->view()->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    view()->addSubview(newsMain_->view());
    newsMain_->didMoveToParentViewController(this);
}

void NUV_NewsViewController::setNewsNavigtaionBar() {
    // A clear, nearly empty view takes the title's place, so that no title text appears between
    // the two bar items.
    auto titleView = ui::View::create(Rect(0, 0, 10, 44));
    titleView->setBackgroundColor(platform::Color::clearColor());
    navigationItem()->setTitleView(titleView);

    auto title = ui::Button::buttonWithType(ui::ButtonType::Custom);
    title->setFrame(Rect(0, 0, design_scale::scaled(48), design_scale::scaled(34)));
    title->setTitle(NUV_LocalizedText("News_TitleName"), ui::ControlStateNormal);
    UQ_Skin::uq_setTitleColorCollector(*title, UQ_SkinCollector::colorCollector("News_FontColor_ListCellTitle"),
                                       ui::ControlStateNormal);
    title->titleLabel()->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Medium", design_scale::scaled(24)));
    navigationItem()->setLeftBarButtonItem(ui::BarButtonItem::createWithCustomView(title));

    auto more = ui::Button::buttonWithType(ui::ButtonType::Custom);
    more->setFrame(Rect(0, 0, 18, 18));
    UQ_Skin::uq_setImageCollector(
        *more, UQ_SkinCollector::skinCollectorWithCollectorKey("news_navigationBar_more", UQ_SkinResolverTypeImage),
        ui::ControlStateNormal);
    more->addTarget(sharedAs<NUV_NewsViewController>(), &NUV_NewsViewController::newsRightMoreButtonAction,
                    ui::ControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(more));
}

void NUV_NewsViewController::newsRightMoreButtonAction() {
    // In the segmented layout there is no child, and the tap does nothing.
    if (newsMain_) newsMain_->onPageControllerMoreButtonClick();
}

void NUV_NewsViewController::reciveData(const platform::Value& data, int64_t msgID) {
    NUV_BaseNewsViewController::reciveData(data, msgID);
    // Data that comes before the view has loaded reaches the base class only, as the child does
    // not exist yet.
    if (newsMain_) newsMain_->reciveData(data, msgID);
}

// The views are built on the first call only. A later call reloads the functions, renames and
// recolours the segments and returns to the first one; the pages and content widths stay as first
// built.
void NUV_NewsViewController::oldVersionNewsUI() {
    loadNewsFunctions();
    const int64_t count = int64_t(SourceArr.size());
    maxSegmentCount = count;
    bMore_ = false;
    std::vector<std::string> titles;
    // A function without a name gives an empty title and is not skipped, so that segment i still
    // belongs to page i.
    for (const auto& function : SourceArr) titles.push_back(NUV_ConfigManager::functionName(function).value_or(""));
    const double width = view()->bounds().size.width, screenWidth = design_scale::screenWidth();
    const double barHeight = design_scale::scaled(35);
    if (!segmentedControl_) {
        auto self = sharedAs<NUV_NewsViewController>();
        segScrollView_ = ui::ScrollView::create(Rect(0, 0, width, barHeight));
        segScrollView_->setBackgroundColor(platform::Color::clearColor());
        segScrollView_->setShowsHorizontalScrollIndicator(false);
        segScrollView_->setShowsVerticalScrollIndicator(false);
        segScrollView_->setDelegate(std::static_pointer_cast<ui::ScrollViewDelegate>(self));
        view()->addSubview(segScrollView_);
        // Fits 4.45 segments into the visible width, so a fifth is cut off at the edge. For a
        // width of 375 and 8 functions, each takes about 84.3 points and the strip about 674; with
        // 4 it is 337 and does not need to scroll.
        const double barWidth = width / 4.45 * double(count);
        segmentedControl_ = NUV_SegmentedControlView::create(Rect(0, 0, barWidth, barHeight), titles, 0, 0.0,
                                                             platform::Color::clearColor(), self, 0.0, 2.0);
        segmentedControl_->setSegmentControlButtonType(1);
        segmentedControl_->setFButtonLine_W(design_scale::scaledFor(screenWidth, 51.5, 51));
        segScrollView_->addSubview(segmentedControl_);
        segScrollView_->setContentSize({barWidth, barHeight});
        // Gives 8 points at 320, 10 from there up to 375, and grows in proportion beyond: 414
        // gives 11.04.
        const double edge = screenWidth <= 320 ? 8 : screenWidth < 375 ? 10 : 10 * screenWidth / 375;
        auto left = ui::ImageView::create(platform::Image::named("leftSegShadow.png"));
        left->setFrame(Rect(0, 0, edge, barHeight));
        auto right = ui::ImageView::create(platform::Image::named("rightSegShadow.png"));
        right->setFrame(Rect(width - edge, 0, edge, barHeight));
        // The shadows go into the outer view, after the strip, so they lie over its ends and stay
        // still while it scrolls.
        view()->addSubview(left);
        view()->addSubview(right);
        const double pageHeight = pageHeightUnder(barHeight);
        pageScrollView_ = ui::ScrollView::create(Rect(0, barHeight, width, pageHeight));
        pageScrollView_->setPagingEnabled(true);
        pageScrollView_->setBounces(false);
        pageScrollView_->setShowsHorizontalScrollIndicator(false);
        pageScrollView_->setDelegate(std::static_pointer_cast<ui::ScrollViewDelegate>(self));
        pageScrollView_->setContentSize({width * double(count), pageHeight});
        view()->addSubview(pageScrollView_);
        // All pages are made at once, side by side: at a width of 375 the third starts at 750.
        for (int64_t i = 0; i < count; ++i) {
            auto page = NUV_NewsSourceViewController::create();
            // Handed over before the page's view is loaded, so that the page knows its function by
            // then.
            page->reciveData(SourceArr[size_t(i)], 0);
            addChildViewController(page);
            page->view()->setFrame(Rect(width * double(i), 0, width, pageHeight));
            pageScrollView_->addSubview(page->view());
            page->didMoveToParentViewController(this);
        }
    }
    segmentedControl_->reSetViewTitle(titles);
    colourSegments();
    segmentedControl_->setSegmentControlSelectIndex(0);
}

// Brings a segment fully into sight and leaves the strip alone if it already is. With a width of
// 375, segments of 84 and offset 0, segment 4 runs from 336 to 420, so the strip moves on by 84,
// though never past maxX.
void NUV_NewsViewController::handleSegScrollView(int64_t index) {
    if (!segScrollView_ || !segmentedControl_) return;
    const Rect segment = segmentedControl_->getSegmentControlButtonRectWithIndex(index);
    const double width = segScrollView_->bounds().size.width;
    const double maxX = std::max(0.0, segScrollView_->contentSize().width - width);
    const double x = segScrollView_->contentOffset().x;
    if (segment.maxX() > x + width) {
        segScrollView_->setContentOffset({std::min(x + segment.size.width, maxX), 0}, true);
    } else if (segment.minX() < x) {
        // Scrolls back to the segment before the wanted one, so that the neighbour shows as well;
        // for index 0 that is the segment itself.
        const Rect previous = segmentedControl_->getSegmentControlButtonRectWithIndex(std::max<int64_t>(0, index - 1));
        segScrollView_->setContentOffset({std::min(previous.minX(), maxX), 0}, true);
    }
}

void NUV_NewsViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
    if (&scrollView != segScrollView_.get()) {
        NUV_BaseNewsViewController::scrollViewDidScroll(scrollView);
        return;
    }
    // Comes to 0 when the segments are narrower than the strip, which then cannot be dragged to
    // the left at all.
    const double maxX = std::max(0.0, scrollView.contentSize().width - scrollView.bounds().size.width);
    // Stops the strip at its right end. Setting the offset may bring a further call, but x then
    // equals maxX and the test fails, so it ends there.
    if (scrollView.contentOffset().x > maxX) scrollView.setContentOffset({maxX, 0}, false);
}
