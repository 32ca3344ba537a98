/*
 * createView builds the pages, the paging area and the title bar once, and restyles them on later
 * calls. A settled swipe, a router jump and a rebuild go through the bar's
 * setSegmentControlSelectIndex, and the switch itself happens in segmentedControl, which moves the
 * index and the offset, handles the requests and sends the event. A jump that arrives before the
 * bar exists is kept and opened at the end of createView. pageEntries_ and
 * allFunViewControllerArray_ are filled in step, so one index fits both.
 */
#include "quotes/NUV_MarketViewController.h"

#include "account/analytics/NUV_UMeng.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "quotes/NUV_BaseHangQingHomeViewController.h"
#include "skin/NUV_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "widgets/DesignScale.h"
#include "widgets/NUV_SegmentButton.h"
#include "widgets/NUV_SegmentedControlView.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include <cmath>

using platform::Rect;

namespace {

constexpr const char* kListBackground = "HangQing_BackColor_ListTable";
// The page that takes the jump's function entry before it is shown (it opens that entry's item).
constexpr const char* kOtherMarketsPage = "NUV_MarketOtherViewController";

std::shared_ptr<UQ_SkinCollector> color(const char* key) { return UQ_SkinCollector::colorCollector(key); }

} // namespace

// The bounds check for page access by index: a negative index, or one equal to the page count,
// gives null, and the callers then do nothing. This also covers an empty page list.
std::shared_ptr<NUV_BaseHangQingHomeViewController> NUV_MarketViewController::pageAt(int64_t index) const {
    if (index < 0 || size_t(index) >= allFunViewControllerArray_.size()) return nullptr;
    return allFunViewControllerArray_[size_t(index)];
}

std::vector<std::string> NUV_MarketViewController::pageTitles() const {
    std::vector<std::string> titles;
    // An entry without a name keeps its place with an empty title. Leaving it out would shift the
    // later titles: with three pages and no name for the second, the third title would stand over
    // page 1.
    for (const auto& entry : pageEntries_) titles.push_back(NUV_ConfigManager::functionName(entry).value_or(""));
    return titles;
}

// One page per configured entry whose screen class exists and is a market page, in configuration order. Titles,
// pages and analytics all read pageEntries_, so a title always selects its own page.
void NUV_MarketViewController::buildPages(double pageHeight) {
    auto entries = NUV_ConfigManager::getInstance()->functionsArrWithPanelID(kPanelID, NUV_ConfigManager::kOnlineType);
    if (!entries || !entries->isArray()) return;
    const double width = design_scale::screenWidth();
    // Left edge of the next page. It moves on only after a page has been made, so skipped entries
    // leave no gap: with a width of 375 and the second of three entries unusable, the pages stand
    // at 0 and 375 and the content is 750 wide.
    double x = 0;
    for (const auto& entry : *entries->arrayPtr()) {
        if (!entry.isDictionary()) continue;
        auto className = NUV_ConfigManager::functionClass(entry);
        if (!className) continue;
        // The cast turns down a class that is not a market page; such an entry gets neither a page
        // nor a title.
        auto page =
            std::dynamic_pointer_cast<NUV_BaseHangQingHomeViewController>(platform::ClassRegistry::create(*className));
        if (!page) continue;
        // The page lays itself out by viewFrame, so it is set before the page's view exists.
        page->setViewFrame(Rect{0, 0, width, pageHeight});
        page->view()->setFrame(Rect{x, 0, width, pageHeight});
        page->view()->setBackgroundColor(platform::Color::clearColor());
        addChildViewController(page);
        scrollView_->addSubview(page->view());
        // Both lists grow together and past the last skip; a push to just one of them would pair
        // titles and events with the wrong page.
        allFunViewControllerArray_.push_back(page);
        pageEntries_.push_back(entry);
        // The step is the scroll view's own width, the same measure that segmentedControl
        // multiplies by the index and scrollViewDidEndDecelerating divides by.
        x += scrollView_->frame().size.width;
    }
    // The height equals the frame's, so the area has nothing to scroll vertically.
    scrollView_->setContentSize({x, scrollView_->frame().size.height});
}

void NUV_MarketViewController::createView(const Rect& frame) {
    NUV_HangQingParentViewController::createView(frame);
    view()->setBackgroundColor(NUV_Skin::color(kListBackground));

    // Views are built once; the part after this block runs on each call, because titles, fonts and
    // colours have to be applied again after a rebuild.
    if (bFirstCreateView_) {
        const double screenHeight = design_scale::screenHeight();
        const double W = frame.size.width;
        // With a scale of 1 the bar is 36 high and runs from -0.5 to 35.5, the line fills 35.5 to
        // 36.5, and the paging area starts at 36.5.
        const double y0 = -0.5;
        const double h = design_scale::scaled(35) + 1;
        const double t = 1;
        const bool inCallBar = platform::ui::Application::shared()->statusBarFrame().size.height == 40;
        // The in-call bar adds its 20 points to the status bar's allowance.
        const double T = design_scale::topInset() + (inCallBar ? 20 : 0);
        const double B = 49 + design_scale::bottomInset();
        const double e = design_scale::scaled(35);
        // On a 667-point screen with a top inset of 20, no bottom inset, a scale of 1 and no
        // in-call bar this gives 667 - 20 - 44 - 49 - 35 = 519.
        const double pageHeight = screenHeight - T - 44 - B - e;

        scrollView_ =
            platform::ui::ScrollView::create(Rect{0, y0 + h + t, W, screenHeight - T - 44 - B - (y0 + h + t)});
        scrollView_->setContentMode(platform::ui::ContentMode::Center);
        // The delegate is what brings a settled swipe to scrollViewDidEndDecelerating; without it
        // the bar would not follow the pages.
        scrollView_->setDelegate(sharedAs<NUV_MarketViewController>());
        scrollView_->setUserInteractionEnabled(true);
        scrollView_->setPagingEnabled(true);
        scrollView_->setBounces(false);
        scrollView_->setShowsHorizontalScrollIndicator(false);
        scrollView_->setShowsVerticalScrollIndicator(false);
        UQ_Skin::setUq_backgroundColorCollector(*scrollView_, color(kListBackground));
        // Has to run after scrollView_ is made, which it adds to and measures, and before the bar
        // is created, since pageTitles reads the entries collected here.
        buildPages(pageHeight);

        segmentView_ =
            NUV_SegmentedControlView::create(Rect{0, y0, W, h}, pageTitles(), 0, 0, platform::Color::clearColor(),
                                             sharedAs<NUV_MarketViewController>(), 0, 3);
        segmentView_->segmentDirection = 1;
        segmentView_->segmentType = 1;
        // Eight titles share the bar: the larger selected font shrinks to its button rather than being cut.
        for (const auto& button : segmentView_->buttons()) button->titleLabel()->setAdjustsFontSizeToFitWidth(true);
        view()->addSubview(segmentView_);
        currentSegmentIndex = 0;

        breakLineSegToScrView_ = platform::ui::View::create(Rect{0, y0 + h, W, t});
        view()->addSubview(breakLineSegToScrView_);
        view()->addSubview(scrollView_);
    }

    // Names are read again from the same entries, so their number still matches the pages that
    // were built.
    segmentView_->reSetViewTitle(pageTitles());
    segmentView_->setSegmentControlButtonFont(NUV_FontHandle::nuv_fontWithName(std::string("PingFangSC-Regular"), 14));
    segmentView_->setSegmentControlButtonSelectedFont(
        NUV_FontHandle::nuv_fontWithName(std::string("PingFangSC-Medium"), 16));
    segmentView_->setSegmentControlButtonBackColor(color("HangQing_SegBackColor_Sel"),
                                                   color("HangQing_SegBackColor_Nol"));
    segmentView_->setSegmentControlButtonFontColor(color("HangQing_FontColor_SegmentSel"),
                                                   color("HangQing_FontColor_SegmentNor"));
    segmentView_->isShowBottomLine = true;
    // Runs the page switch: the first page is asked when the container is first built, the current page again
    // after each rebuild.
    segmentView_->setSegmentControlSelectIndex(currentSegmentIndex);
    UQ_Skin::setUq_backgroundColorCollector(*breakLineSegToScrView_, color("HangQing_Color_SegmentControlBottomLine"));

    // Runs after the selection above, so the jump's page is the one left showing; if it differs
    // from the page just asked, the switch cancels that page's requests. The flag is cleared
    // first, so a kept jump opens once and not again at the next rebuild.
    if (bFirstReciveDataToHangQing_) {
        bFirstReciveDataToHangQing_ = false;
        dealWithShortMenuJumpSubFun();
    }
}

void NUV_MarketViewController::segmentedControl(NUV_SegmentedControlView&, int64_t index) {
    auto page = pageAt(index);
    if (!page) return;
    // The page left may be the page selected, as after a rebuild. Cancelling therefore has to come
    // before requestData, or it would drop the new request.
    if (auto leaving = pageAt(currentSegmentIndex)) leaving->cancelRequest();
    currentSegmentIndex = index;
    // Moves without animation: index 2 at a width of 375 puts the offset at 750.
    scrollView_->setContentOffset({scrollView_->frame().size.width * double(index), 0}, false);
    page->requestData();
    // An entry without a key still sends an event, with the bare prefix as its name.
    NUV_UMeng::event("mode_hangqing_" + NUV_ConfigManager::functionFunKey(pageEntries_[size_t(index)]).value_or(""));
}

void NUV_MarketViewController::scrollViewDidEndDecelerating(platform::ui::ScrollView& scrollView) {
    const double width = scrollView.frame().size.width;
    // A width of 0 would make the division below meaningless.
    if (width <= 0 || !segmentView_) return;
    // The nearest page: an offset a hair past a page's edge is still that page.
    const int64_t index = int64_t(std::llround(scrollView.contentOffset().x / width));
    // A swipe that falls back to the same page stops here, so it neither cancels nor repeats that
    // page's requests.
    if (index == currentSegmentIndex || !pageAt(index)) return;
    segmentView_->setSegmentControlSelectIndex(index);
}

void NUV_MarketViewController::dealWithShortMenuJumpSubFun() {
    if (!reciveData_.isDictionary() || !segmentView_) return;
    const auto name = NUV_ConfigManager::functionViewControllerName(reciveData_);
    int64_t found = -1;
    // Without a name the loop does not run and found stays -1. If several pages share the class,
    // the first one is taken.
    for (size_t i = 0; name && i < allFunViewControllerArray_.size(); ++i) {
        if (allFunViewControllerArray_[i]->className() != *name) continue;
        found = int64_t(i);
        if (*name == kOtherMarketsPage) allFunViewControllerArray_[i]->reciveData(reciveData_, nMsgID_);
        break;
    }
    // A jump to a page that is not here selects the current page again.
    segmentView_->setSegmentControlSelectIndex(found >= 0 ? found : currentSegmentIndex);
}

void NUV_MarketViewController::reciveData(const platform::Value& data, int64_t msgID) {
    NUV_HangQingParentViewController::reciveData(data, msgID);
    // Other messages end with the base's handling and do not replace a kept jump.
    if (msgID != kMsgOpenPage) return;
    reciveData_ = data;
    nMsgID_ = msgID;
    // The bar's existence tells whether createView has built the pages. Before that the jump just
    // waits, and a later one overwrites it, so the last jump received is the one opened.
    if (segmentView_) {
        bFirstReciveDataToHangQing_ = false;
        dealWithShortMenuJumpSubFun();
    } else {
        bFirstReciveDataToHangQing_ = true;
    }
}

void NUV_MarketViewController::viewDidAppear(bool animated) {
    NUV_HangQingParentViewController::viewDidAppear(animated);
    // The tab root's left item would sit over the page titles while the market segment shows.
    if (auto parent = parentViewController()) {
        // The item is remembered before it is removed, so that viewWillDisappear can put it back
        // for the other segment.
        preNavLeftBarButton_ = parent->navigationItem()->leftBarButtonItem();
        parent->navigationItem()->setLeftBarButtonItem(nullptr);
    }
    paintQuotesNavigationBar();
}

void NUV_MarketViewController::viewWillDisappear(bool animated) {
    // Nothing is put back when the parent had no left item to remember.
    if (auto parent = parentViewController(); parent && preNavLeftBarButton_)
        parent->navigationItem()->setLeftBarButtonItem(preNavLeftBarButton_);
    NUV_HangQingParentViewController::viewWillDisappear(animated);
}

// Just the page on screen refreshes; with no page built the call does nothing. autoRefresh follows
// the same rule.
void NUV_MarketViewController::handMovementRefresh() {
    if (auto page = pageAt(currentSegmentIndex)) page->handMovementRefresh();
}

void NUV_MarketViewController::autoRefresh() {
    if (auto page = pageAt(currentSegmentIndex)) page->autoRefresh();
}
