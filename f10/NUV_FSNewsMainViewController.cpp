/*
 * Keeps a stock's tabs, the area that shows them and the block itself at matching heights under a
 * segmented bar. Loading classifies the stock first; the class tag and column codes found there
 * decide which tab screens are made and which titles the bar gets. A bar tap is mapped by class to
 * a tab, whose view replaces the former one in the content area, while F10 is pushed as a screen
 * of its own. Tabs report their heights through callbacks that record them and end in
 * callBackToPassHeight, which resizes the views and tells the host.
 */
#include "f10/NUV_FSNewsMainViewController.h"

#include "account/analytics/UQ_BaiduManager.h"
#include "f10/NUV_FSNewsCapitalViewController.h"
#include "f10/NUV_FSNewsCommonViewController.h"
#include "f10/NUV_FSNewsF10ViewController.h"
#include "f10/NUV_FSNewsStockInfo.h"
#include "f10/NUV_FSNewsViewHeightDelegate.h"
#include "platform/core/MainThread.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "skin/CALayer+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"
#include "widgets/NUV_SegmentedControlView.h"

#include <cmath>
#include <set>

APP_REGISTER_CLASS(NUV_FSNewsMainViewController);

namespace ui = platform::ui;

namespace {

std::shared_ptr<UQ_SkinCollector> colour(const char* key) { return UQ_SkinCollector::colorCollector(key); }

platform::Font font(const char* name, double size) {
    return platform::Font::named(name, design_scale::scaled(size))
        .value_or(platform::Font::systemFont(design_scale::scaled(size)));
}

void setHeight(ui::View& view, double height) {
    auto frame = view.frame();
    frame.size.height = height;
    view.setFrame(frame);
}

// What a bar index does in a class: a list tab (1 to 3), the capital-flow tab, F10, or nothing.
enum class Tab { None, List1, List2, List3, Capital, F10 };

// The bar reports only an index, and what it means depends on the class: index 1 is the second
// list for "sb" and "jj", F10 for "gg" and the capital-flow tab for the rest. The lists here must
// keep the order and length of titlesOfClass. The sign is tested before the cast to size_t; an
// index outside the list gives None, which does nothing.
Tab tabAt(const std::string& stockType, int64_t index) {
    static const std::vector<Tab> twoLists = {Tab::List1, Tab::List2, Tab::F10};
    static const std::vector<Tab> hongKong = {Tab::List1, Tab::F10};
    static const std::vector<Tab> full = {Tab::List1, Tab::Capital, Tab::List2, Tab::List3, Tab::F10};
    const auto& tabs = stockType == "sb" || stockType == "jj" ? twoLists : stockType == "gg" ? hongKong : full;
    return index >= 0 && size_t(index) < tabs.size() ? tabs[size_t(index)] : Tab::None;
}

} // namespace

NUV_FSNewsMainViewController::~NUV_FSNewsMainViewController() = default;

// Each title stands at the index under which tabAt finds its tab, so a change here needs the same
// change there. The tags "zq" and "normal", and an empty one, get the five titles.
std::vector<std::string> NUV_FSNewsMainViewController::titlesOfClass(const std::string& stockType) {
    if (stockType == "sb" || stockType == "jj") return {"新闻", "公告", "F10"};
    if (stockType == "gg") return {"新闻", "F10"};
    return {"新闻", "板块", "公告", "研报", "F10"};
}

void NUV_FSNewsMainViewController::viewDidLoad() {
    NUV_NewsBaseViewController::viewDidLoad();
    UQ_Skin::setUq_backgroundColorCollector(*view(), colour("News_View_Background_Color"));
    // The host lays the block out before the first tab reports: as high as the first tab makes it.
    setHeight(*view(), double(kContentHeight));
    // Has to run before the loop and before segmentView(): it adds the child screens the loop
    // loads and sets the class tag the bar takes its titles from.
    setReqType("");
    // The tabs load with the block, so their rows and heights are there before they are first shown; and each tab
    // screen styles the navigation bar as it loads, which the block's host styles again only after the block has
    // loaded.
    for (auto& tab : childViewControllers()) tab->view();
    view()->addSubview(segmentView());
    view()->addSubview(bottomView());
    std::weak_ptr<NUV_FSNewsMainViewController> weak = sharedAs<NUV_FSNewsMainViewController>();
    // The delayed call holds the block weakly, so a block closed within the 0.1 seconds is not
    // kept alive and the selection is dropped.
    platform::RunLoop::main().postDelayed(kFirstSelectionDelay, [weak] {
        if (auto self = weak.lock()) self->startToLoadData();
    });
}

void NUV_FSNewsMainViewController::createView(const platform::Rect& frame) {
    NUV_NewsBaseViewController::createView(frame);
    // The field is tested instead of calling segmentView(), which would build the bar here,
    // possibly before the stock is classified, and fix its titles too early.
    if (!segmentView_) return;
    styleSegmentView();
    if (!bFirstCreateView_) segmentView_->resetButtonSelectedClocr();
}

// The first matching branch wins, so the order of the tests matters: type "4" with market "5"
// becomes "gg" and not "jj", because the market is tested before the fund types. With no stock
// both strings are empty and the class is "normal". The "gg" branch leaves noticeReqType_ empty,
// which is what keeps the second list from being made.
void NUV_FSNewsMainViewController::setReqType(const std::string&) {
    static const std::set<std::string> neeqTypes = {"513", "514", "515", "516", "526", "527", "528"};
    static const std::set<std::string> hongKongTypes = {"517", "529", "257"};
    static const std::set<std::string> hongKongMarkets = {"5", "32", "33"};
    static const std::set<std::string> fundTypes = {"4", "1028", "1029"};
    newsReqType_.clear();
    noticeReqType_.clear();
    const std::string type = stockInfo_ ? stockInfo_->stockType : "";
    const std::string market = stockInfo_ ? stockInfo_->marketCode : "";
    bool lists3AndCapital = false;
    if (neeqTypes.count(type) || market == "4") {
        stockType_ = "sb", newsReqType_ = "B1", noticeReqType_ = "B2";
    } else if (hongKongTypes.count(type) || hongKongMarkets.count(market)) {
        stockType_ = "gg", newsReqType_ = "H1";
    } else if (fundTypes.count(type)) {
        stockType_ = "jj", newsReqType_ = "J1", noticeReqType_ = "J2";
    } else if (type == "32") {
        stockType_ = "zq", newsReqType_ = "D1", noticeReqType_ = "D2", lists3AndCapital = true;
    } else {
        stockType_ = "normal", newsReqType_ = "S1", noticeReqType_ = "S2", lists3AndCapital = true;
    }
    // The accessors build each tab with the column code of this moment and keep it, so the codes
    // must be final here; changing them later would not reach a tab already made.
    addChildViewController(commonNewsVC1());
    if (!noticeReqType_.empty()) addChildViewController(commonNewsVC2());
    // These two tabs belong to "zq" and "normal", the tags for which tabAt uses its five-entry
    // list. The order of adding children need not follow the bar, as tabs are found through their
    // own fields.
    if (lists3AndCapital) {
        addChildViewController(commonNewsVC3());
        addChildViewController(capitalVC());
    }
}

// The titles are taken from stockType_ once, on the first call. Called before setReqType, it would
// give the bar the five titles of an empty tag for good.
const std::shared_ptr<NUV_SegmentedControlView>& NUV_FSNewsMainViewController::segmentView() {
    if (segmentView_) return segmentView_;
    const auto pad = UQ_SkinCollector::currentColor("FSKLine_Color_AreaSegment_line");
    segmentView_ = NUV_SegmentedControlView::create(
        platform::Rect(0, 0, view()->frame().size.width, kBarHeight), titlesOfClass(stockType_), 0, 0.5,
        pad.value_or(platform::Color::clearColor()),
        std::static_pointer_cast<NUV_SegmentedControlViewDelegate>(sharedAs<NUV_FSNewsMainViewController>()), 0, 0);
    segmentView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    segmentView_->canRepeatClick = true;
    segmentView_->isShowBottomLine = true;
    styleSegmentView();
    return segmentView_;
}

void NUV_FSNewsMainViewController::styleSegmentView() {
    auto& bar = *segmentView_;
    bar.setSegmentControlButtonBackColor(colour("FSKLine_Color_AreaSegmentBg_Sel"),
                                         colour("FSKLine_Color_AreaSegmentBg_Nor"));
    bar.setSegmentControlButtonFontColor(colour("FSKLine_Color_AreaSegmentFontSel"),
                                         colour("FSKLine_Color_AreaSegmentFontNor"));
    bar.setSegmentControlButtonFont(font("PingFangSC-Regular", 14));
    bar.setSegmentControlButtonSelectedFont(font("PingFangSC-Medium", 15));
    bar.layer()->setBorderWidth(0.5);
    UQ_Skin::setUq_borderColorCollector(*bar.layer(), colour("FSKLine_Color_AreaSegment_line"));
    bar.setSepLineLabBackgroundColor(colour("FSKLine_Color_AreaSegment_line"));
}

const std::shared_ptr<ui::View>& NUV_FSNewsMainViewController::bottomView() {
    if (bottomView_) return bottomView_;
    const auto size = view()->frame().size;
    // With the 400 points set in viewDidLoad this starts at 400 - 38 = 362. The mask below follows
    // the width only, because the height is set by callBackToPassHeight and the tabs' callbacks.
    bottomView_ = ui::View::create(platform::Rect(0, kBarHeight, size.width, size.height - kBarHeight));
    bottomView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    // A tab shows inside the content area only, never over the tab bar.
    bottomView_->setClipsToBounds(true);
    return bottomView_;
}

std::shared_ptr<NUV_FSNewsCommonViewController> NUV_FSNewsMainViewController::makeListTab(const std::string& funType,
                                                                                          double* recorded) {
    auto tab = NUV_FSNewsCommonViewController::create(funType, stockInfo_);
    // The block owns the tab and the tab keeps this callback, so a strong reference would hold
    // both in a cycle. The recorded pointer leads to a height member of this block and is valid
    // only while the block lives, hence the lock before it is used.
    std::weak_ptr<NUV_FSNewsMainViewController> weak = sharedAs<NUV_FSNewsMainViewController>();
    tab->setHeightBlock([weak, recorded](double h) {
        auto self = weak.lock();
        if (!self) return;
        setHeight(*self->bottomView(), h);
        *recorded = h;
        // Called after the height is recorded, since it goes on to setCurrentViewFrame, which
        // sizes the tabs from the recorded values.
        self->callBackToPassHeight(h);
    });
    return tab;
}

const std::shared_ptr<NUV_FSNewsCommonViewController>& NUV_FSNewsMainViewController::commonNewsVC1() {
    if (!commonNewsVC1_) commonNewsVC1_ = makeListTab(newsReqType_, &currentContentHeight1);
    return commonNewsVC1_;
}

const std::shared_ptr<NUV_FSNewsCommonViewController>& NUV_FSNewsMainViewController::commonNewsVC2() {
    if (!commonNewsVC2_) commonNewsVC2_ = makeListTab(noticeReqType_, &currentContentHeight2);
    return commonNewsVC2_;
}

const std::shared_ptr<NUV_FSNewsCommonViewController>& NUV_FSNewsMainViewController::commonNewsVC3() {
    // The third list uses "S3" for both classes that have it, so unlike the other two it needs no
    // code from setReqType.
    if (!commonNewsVC3_) commonNewsVC3_ = makeListTab("S3", &currentContentHeight3);
    return commonNewsVC3_;
}

// Hands out the field itself without creating the tab, so null means that it was not made for this
// class. Any number other than 1 or 2 gives the third field; callers keep to 1 to 3.
std::shared_ptr<NUV_FSNewsCommonViewController>& NUV_FSNewsMainViewController::listTab(int64_t n) {
    return n == 1 ? commonNewsVC1_ : n == 2 ? commonNewsVC2_ : commonNewsVC3_;
}

const std::shared_ptr<NUV_FSNewsCapitalViewController>& NUV_FSNewsMainViewController::capitalVC() {
    if (capitalVC_) return capitalVC_;
    capitalVC_ = NUV_FSNewsCapitalViewController::create(stockInfo_);
    // Weak for the same reason as in makeListTab; here too the height is stored before
    // callBackToPassHeight reads it back through setCurrentViewFrame.
    std::weak_ptr<NUV_FSNewsMainViewController> weak = sharedAs<NUV_FSNewsMainViewController>();
    capitalVC_->heightBlock = [weak](double h) {
        auto self = weak.lock();
        if (!self) return;
        setHeight(*self->bottomView(), h);
        self->currentContentHeight = h;
        self->callBackToPassHeight(h);
    };
    return capitalVC_;
}

void NUV_FSNewsMainViewController::refreshfundData() {
    // Tests the field, so a refresh does not create the capital-flow page for a class without that
    // tab.
    if (capitalVC_) capitalVC_->passCapitalInfoToHtml();
}

void NUV_FSNewsMainViewController::startToLoadData() { segmentView()->setSegmentControlSelectIndex(0); }

void NUV_FSNewsMainViewController::segmentedControl(NUV_SegmentedControlView&, int64_t index) {
    switch (tabAt(stockType_, index)) {
    case Tab::List1: onNormalNewsClickedWithIndex(1); break;
    case Tab::List2: onNormalNewsClickedWithIndex(2); break;
    case Tab::List3: onNormalNewsClickedWithIndex(3); break;
    case Tab::Capital: onCapitalNewsClicked(); break;
    case Tab::F10: onF10NewsClicked(); break;
    case Tab::None: break;
    }
}

// The number is that of the list, not the bar index: the notices are list 2 for every class that
// has them, yet stand at bar index 1 for "sb" and 2 for "normal". The range check guards the two
// label tables, and a tab that was not made returns before the content area is cleared, so the
// shown tab stays.
void NUV_FSNewsMainViewController::onNormalNewsClickedWithIndex(int64_t n) {
    if (n < 1 || n > 3) return;
    auto& tab = listTab(n);
    if (!tab) return;
    static const char* const events[] = {"market006", "market008", "market009"};
    static const char* const labels[] = {"新闻", "公告", "研报"};
    clearBottomView();
    UQ_BaiduManager::setBaiduEventWithLogString(events[n - 1], labels[n - 1]);
    showTab(tab->view(), segmentView()->nCurrSelectIndex);
    // Uses the height from the tab's last report without waiting for a new one; for the first tab
    // callBackToPassHeight puts 400 in its place.
    callBackToPassHeight(n == 1 ? currentContentHeight1 : n == 2 ? currentContentHeight2 : currentContentHeight3);
}

void NUV_FSNewsMainViewController::onCapitalNewsClicked() {
    UQ_BaiduManager::setBaiduEventWithLogString("market007", "个股详情板块");
    clearBottomView();
    showTab(capitalVC()->view(), segmentView()->nCurrSelectIndex);
    // Coming on screen, the page measures itself and reports its height.
    capitalVC()->calculateContentHeightWithFlodState(false);
}

void NUV_FSNewsMainViewController::showTab(const std::shared_ptr<ui::View>& tabView, int64_t index) {
    auto frame = tabView->frame();
    frame.origin = {0, 0};
    frame.size.width = bottomView()->frame().size.width;
    tabView->setFrame(frame);
    // The block sets each tab's height itself: a tab view following the content area's height would, still without
    // a height of its own, be pushed above the area when the area shrinks, over the tab bar.
    tabView->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    bottomView()->addSubview(tabView);
    // F10 does not come through here, so this keeps the index of the tab that is really in the
    // content area.
    shownIndex_ = index;
}

// The bar is set back even when there is no stock or navigation controller and nothing is pushed.
// For "normal" with the notices shown, a tap on F10 is index 4, shownIndex_ stays 2 and the bar
// returns to 2.
void NUV_FSNewsMainViewController::onF10NewsClicked() {
    auto navigation = navigationController();
    if (stockInfo_ && navigation) {
        UQ_BaiduManager::setBaiduEventWithLogString("market010", "F10");
        auto f10 = NUV_FSNewsF10ViewController::create();
        f10->setHidesBottomBarWhenPushed(true);
        // Needed before the push, as the F10 screen chooses its home page from the stock in
        // viewDidLoad.
        f10->stockInfo = stockInfo_;
        navigation->pushViewController(f10, true);
    }
    // The bar goes back to the tab the content area still shows, so heights keep following that tab.
    segmentView()->lastClickedIndex = shownIndex_;
    segmentView()->selectLastIndexWithOutAction();
}

// While the bar is at index 0 the given height is ignored: a first tab reporting 1240 still makes
// a block of 400. At another index, 612.7 sizes the views to 612.7 and the host is told 612, the
// fraction cut off. The views are resized before the host hears of it, so it finds them at the new
// height.
void NUV_FSNewsMainViewController::callBackToPassHeight(double height) {
    const double h = segmentView()->nCurrSelectIndex == 0 ? double(kContentHeight) : height;
    setHeight(*view(), h);
    setHeight(*bottomView(), h);
    setCurrentViewFrame();
    if (auto host = delegate_.lock()) host->newsViewController(*this, int64_t(std::trunc(h)));
}

void NUV_FSNewsMainViewController::clearBottomView() {
    // Iterates over a copy, as removing a view changes the list being walked. The tab screens stay
    // in their fields, so a removed tab can be shown again.
    auto subviews = bottomView()->subviews();
    for (auto& subview : subviews) subview->removeFromSuperview();
}

// Gives each tab that exists its own recorded height, shown or not, and not the block's. A first
// list of 1240 keeps that height inside the 400-point block and is clipped by the content area.
// The fields are tested directly so that no tab is created here.
void NUV_FSNewsMainViewController::setCurrentViewFrame() {
    if (capitalVC_) setHeight(*capitalVC_->view(), currentContentHeight);
    const double heights[] = {currentContentHeight1, currentContentHeight2, currentContentHeight3};
    for (int64_t n = 1; n <= 3; ++n)
        if (auto& tab = listTab(n)) setHeight(*tab->view(), heights[n - 1]);
}
