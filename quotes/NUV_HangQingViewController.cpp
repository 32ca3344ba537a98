/*
 * Hosts the watch-list screen and the market screen as children under a two-part control in the
 * navigation title. segmentedControl swaps their views, and currentSegmentIndex, which it sets,
 * also decides which child gets the refresh calls. A request to open the market page that comes
 * before the control exists is kept and replayed in viewDidLoad. Each appearance repaints the bar,
 * applies the keep-lit choice and fits the child views to the screen.
 */
#include "quotes/NUV_HangQingViewController.h"

#include "account/analytics/NUV_UMeng.h"
#include "account/analytics/UQ_BaiduManager.h"
#include "foundation/NUV_LocalizedText.h"
#include "foundation/NUV_PublicMethod.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"
#include "quotes/NUV_MarketViewController.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "watchlist/NUV_ZiXuanViewController.h"
#include "widgets/DesignScale.h"
#include "widgets/NUV_SegmentedControlView.h"
#include "widgets/UIFont+NUV_FontHandle.h"

APP_REGISTER_CLASS(NUV_HangQingViewController);

using platform::Rect;

namespace {

constexpr const char* kQuotesBarColor = "NavigationBar_Color_HQBackground";
// The user's choice to keep the screen lit on the quotes tab.
constexpr const char* kKeepScreenLit = "HANGQINGISLIGHT";

std::shared_ptr<UQ_SkinCollector> color(const char* key) { return UQ_SkinCollector::colorCollector(key); }

} // namespace

void NUV_HangQingViewController::createView(const Rect& frame) {
    NUV_HangQingParentViewController::createView(frame);
    // Looked up on every call and handed to the control again below, so its titles follow the
    // current language.
    const std::vector<std::string> titles = {NUV_LocalizedText("navBar_SelfSelectedStock"),
                                             NUV_LocalizedText("navBar_MarketQuotation")};
    // The control and both children are built once. What follows this block is only styling and
    // runs on each call.
    if (bFirstCreateView_) {
        segmentedControl_ = NUV_SegmentedControlView::create(Rect{0, 0, design_scale::scaled(123), 27}, titles, 0, 0,
                                                             platform::Color::clearColor(),
                                                             sharedAs<NUV_HangQingViewController>(), 0, 5);
        segmentedControl_->setSegmentControlButtonType(0);
        // currentSegmentIndex is already 0, so this switches nothing.
        segmentedControl_->setSegmentControlSelectIndex(0);
        segmentedControl_->setBackgroundColor(platform::Color::clearColor());
        navigationItem()->setTitleView(segmentedControl_);

        ziXuanViewController_ = NUV_ZiXuanViewController::create();
        addChildViewController(ziXuanViewController_);
        // The watch list is the starting segment, so its view goes in at once.
        view()->addSubview(ziXuanViewController_->view());
        // Its view is added when the market segment is chosen.
        marketViewController_ = NUV_MarketViewController::create();
        // The controller is created up front even though its view is not shown, so that segment
        // switches and incoming messages can use it without a null check.
        addChildViewController(marketViewController_);
    }

    NUV_PublicMethod::setCornerRadius(4, UQ_SkinCollector::currentColor("NavTitleSeg_Color_SideLine"),
                                      segmentedControl_);
    segmentedControl_->reSetViewTitle(titles);
    segmentedControl_->setSegmentControlButtonBackColor(color("NavTitleSeg_Color_SelBack"),
                                                        color("NavTitleSeg_Color_NorBack"));
    segmentedControl_->setSegmentControlButtonFontColor(color("NavTitleSeg_Color_SelText"),
                                                        color("NavTitleSeg_Color_NorText"));
    // Narrower screens shrink the fonts without rounding.
    auto size = [](double points) {
        // At a width ratio of 0.9 the 13 point font becomes 11.7; from ratio 1 upwards ratioScaled
        // decides the size.
        const double ratio = design_scale::widthRatio();
        return ratio < 1 ? points * ratio : design_scale::ratioScaled(points);
    };
    segmentedControl_->setSegmentControlButtonFont(
        NUV_FontHandle::nuv_fontWithName(std::string("PingFangSC-Regular"), size(13)));
    segmentedControl_->setSegmentControlButtonSelectedFont(
        NUV_FontHandle::nuv_fontWithName(std::string("PingFangSC-Medium"), size(14)));
    segmentedControl_->resetButtonSelectedClocr();
}

void NUV_HangQingViewController::createViewAction() {
    NUV_HangQingParentViewController::createViewAction();
    // Set after the base call, so that this value is the one that stands.
    hidenNavigationBar = true;
}

void NUV_HangQingViewController::setNaviHiden() { hidenNavigationBar = true; }

void NUV_HangQingViewController::viewDidLoad() {
    NUV_HangQingParentViewController::viewDidLoad();
    // reciveData sets this flag only while the control is missing. It is cleared before the
    // replay, so the stored message is delivered once.
    if (bFirstReciveDataToHangQing_) {
        // A jump that came before the bar existed opens the market segment and hands the entry on.
        bFirstReciveDataToHangQing_ = false;
        // The segment is switched before the data is handed over, the same order reciveData uses
        // when the screen is already up.
        segmentedControl_->setSegmentControlSelectIndex(1);
        marketViewController_->reciveData(reciveData_, nMsgID_);
    }
    // A weak reference, so that the registered callback does not keep the screen alive.
    std::weak_ptr<NUV_HangQingViewController> weak = sharedAs<NUV_HangQingViewController>();
    platform::NotificationCenter::defaultCenter().addObserver(shared_from_this(), kSettingNavi,
                                                              [weak](const platform::Notification&) {
                                                                  if (auto self = weak.lock()) self->setNaviHiden();
                                                              });
}

void NUV_HangQingViewController::viewWillAppear(bool animated) {
    NUV_HangQingParentViewController::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->navigationBar()->setShadowImage(platform::Image::create());
    // The idle timer belongs to the whole application, so the choice is applied on each appearance
    // and undone in viewWillDisappear; otherwise the other screens would stay lit too.
    platform::ui::Application::shared()->setIdleTimerDisabled(
        platform::UserDefaults::standard().boolean(kKeepScreenLit));
    paintQuotesNavigationBar();

    const double width = design_scale::screenWidth();
    // A band 20 high just above the view's top edge. It is taken out and added again each time
    // because a segment switch removes all subviews, and adding it last puts it above the child's
    // view.
    if (!statusView_)
        statusView_ = platform::ui::View::create(Rect{0, -20, width, 20});
    else
        statusView_->removeFromSuperview();
    view()->addSubview(statusView_);
    UQ_Skin::setUq_backgroundColorCollector(*statusView_, color(kQuotesBarColor));

    const Rect content{0, 0, width, view()->frame().size.height};
    if (ziXuanViewController_) ziXuanViewController_->view()->setFrame(content);
    // Checks that the view is loaded before asking for it, so that setting a frame does not load
    // the market page before it is chosen.
    if (marketViewController_ && marketViewController_->isViewLoaded())
        marketViewController_->view()->setFrame(content);
}

void NUV_HangQingViewController::viewDidAppear(bool animated) {
    NUV_HangQingParentViewController::viewDidAppear(animated);
    // Painted once more when the transition is over, so that a colour another screen gave the bar
    // meanwhile does not stay.
    paintQuotesNavigationBar();
}

void NUV_HangQingViewController::viewWillDisappear(bool animated) {
    // Switched off whatever the user chose, since the choice covers this tab only.
    platform::ui::Application::shared()->setIdleTimerDisabled(false);
    NUV_HangQingParentViewController::viewWillDisappear(animated);
}

void NUV_HangQingViewController::segmentedControl(NUV_SegmentedControlView&, int64_t index) {
    // Choosing the current segment again does nothing, so the views are not rebuilt and the click
    // is not counted twice.
    if (index == currentSegmentIndex) return;
    currentSegmentIndex = index;
    // The status band goes too, until the next appearance.
    auto subviews = view()->subviews();
    // Walks a copy of the list, because each removal changes the view's own.
    for (const auto& subview : subviews) subview->removeFromSuperview();
    // The frame is set at each switch, as the incoming child was outside the view and may have
    // missed a change of size.
    const Rect content{0, 0, design_scale::screenWidth(), view()->frame().size.height};
    if (index != 0) {
        marketViewController_->view()->setFrame(content);
        view()->addSubview(marketViewController_->view());
        UQ_BaiduManager::setBaiduEventWithLogString("market001", "顶部市场Tab点击量");
    } else {
        ziXuanViewController_->view()->setFrame(content);
        view()->addSubview(ziXuanViewController_->view());
        NUV_UMeng::event("mode_hangqing_NUV_ZiXuan");
    }
}

void NUV_HangQingViewController::reciveData(const platform::Value& data, int64_t msgID) {
    NUV_HangQingParentViewController::reciveData(data, msgID);
    // Before the control exists the message can only be stored. There is room for one, so a later
    // jump replaces an earlier one.
    if (msgID == kMsgOpenMarketPage) {
        if (segmentedControl_) {
            segmentedControl_->setSegmentControlSelectIndex(1);
            marketViewController_->reciveData(data, msgID);
        } else {
            reciveData_ = data;
            nMsgID_ = msgID;
            bFirstReciveDataToHangQing_ = true;
        }
    } else if (msgID == kMsgShowZiXuan) {
        // Nothing is stored when the control is missing, because the screen opens on the watch
        // list anyway.
        if (segmentedControl_) segmentedControl_->setSegmentControlSelectIndex(0);
    }
}

void NUV_HangQingViewController::handMovementRefresh() {
    // Only the visible child is refreshed. The index leaves 0 only in segmentedControl, by which
    // time the market screen exists; it is 0 from the start, so the watch list may still be
    // missing and is checked.
    if (currentSegmentIndex != 0)
        marketViewController_->handMovementRefresh();
    else if (ziXuanViewController_)
        ziXuanViewController_->handMovementRefresh();
}

void NUV_HangQingViewController::autoRefresh() {
    // The same choice as for a refresh by hand; whether a request is really sent is left to the
    // child.
    if (currentSegmentIndex != 0)
        marketViewController_->autoRefresh();
    else if (ziXuanViewController_)
        ziXuanViewController_->autoRefresh();
}
