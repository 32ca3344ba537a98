#include "web/NUV_TradeViewController.h"

#include "account/analytics/NUV_StatisticsAnalysis.h"
#include "foundation/NUV_LocalizedText.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "shell/RouterMessages.h"
#include "skin/CALayer+UQ_Skin.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UINavigationBar+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "web/NUV_RZRQWebViewController.h"
#include "web/NUV_SecuritiesWebViewController.h"
#include "web/NUV_TimerManager.h"
#include "web/NUV_TradeEntrace.h"
#include "widgets/DesignScale.h"
#include "widgets/NUV_SegmentedControlView.h"
#include "widgets/UIFont+NUV_FontHandle.h"

APP_REGISTER_CLASS(NUV_TradeViewController);

namespace ui = platform::ui;
using design_scale::scaled;

namespace {

constexpr const char* kOrdinary = "ptjy";
constexpr const char* kMargin = "rzrq";

std::shared_ptr<UQ_SkinCollector> color(const char* key) { return UQ_SkinCollector::colorCollector(key); }

} // namespace

void NUV_TradeViewController::createView(const platform::Rect& frame) {
    NUV_BaseTradeViewController::createView(frame);
    if (!bFirstCreateView_) return;
    const bool marginOffered = NUV_SettingManager::shareInstance()->supportRZRQ != "0";
    if (!marginOffered) {
        titleLabel_ = ui::Label::create(platform::Rect{0, 0, scaled(90), scaled(27)});
        titleLabel_->setText(NUV_LocalizedText("navBar_ZQTrade"));
        titleLabel_->setTextAlignment(platform::TextAlignment::Center);
        UQ_Skin::setUq_textColorCollector(*titleLabel_, color("NavTitleSeg_Color_SelText"));
        UQ_Skin::setUq_backgroundColorCollector(*titleLabel_, color("NavigationBar_Color_Background"));
        titleLabel_->setFont(NUV_FontHandle::nuv_fontWithName(std::string("PingFangSC-Medium"), scaled(18)));
        navigationItem()->setTitleView(titleLabel_);
    } else {
        const std::vector<std::string> items{NUV_LocalizedText("navBar_ZQTrade"), NUV_LocalizedText("navBar_RZRQ")};
        segmentedControl_ =
            NUV_SegmentedControlView::create(platform::Rect{0, 0, scaled(160), scaled(27)}, items, 0, 0,
                                             platform::Color::clearColor(), sharedAs<NUV_TradeViewController>(), 0, 5);
        segmentedControl_->setSegmentControlButtonType(0);
        segmentedControl_->layer()->setCornerRadius(4);
        segmentedControl_->layer()->setMasksToBounds(true);
        segmentedControl_->layer()->setBorderWidth(1);
        UQ_Skin::setUq_borderColorCollector(*segmentedControl_->layer(), color("NavTitleSeg_Color_SideLine"));
        segmentedControl_->setBackgroundColor(platform::Color::clearColor());
        segmentedControl_->setSegmentControlButtonBackColor(color("NavTitleSeg_Color_SelBack"),
                                                            color("NavigationBar_Color_Background"));
        segmentedControl_->setSegmentControlButtonFontColor(color("NavTitleSeg_Color_SelText"),
                                                            color("NavTitleSeg_Color_NorText"));
        segmentedControl_->setSegmentControlButtonFont(
            NUV_FontHandle::nuv_fontWithName(std::string("PingFangSC-Regular"), scaled(13)));
        segmentedControl_->setSegmentControlButtonSelectedFont(
            NUV_FontHandle::nuv_fontWithName(std::string("PingFangSC-Medium"), scaled(14)));
        // currentSegmentIndex is already 0, so this switches nothing.
        segmentedControl_->setSegmentControlSelectIndex(0);
        navigationItem()->setTitleView(segmentedControl_);
    }
    securitiesViewController_ = NUV_SecuritiesWebViewController::create();
    addChildViewController(securitiesViewController_);
    showSegmentView(securitiesViewController_);
    if (marginOffered) {
        // Its view is added when its segment is chosen.
        rzrqWebController_ = NUV_RZRQWebViewController::create();
        rzrqWebController_->fileName = tradeHomePage(kMargin, false);
        addChildViewController(rzrqWebController_);
    }
}

void NUV_TradeViewController::showSegmentView(const std::shared_ptr<ui::ViewController>& screen) {
    screen->view()->setFrame(view()->bounds());
    screen->view()->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    view()->addSubview(screen->view());
}

void NUV_TradeViewController::paintNavigationBar() {
    // The segments' unselected colour is the bar's own.
    if (auto navigation = navigationController())
        UQ_Skin::uq_setBackgroundImageFromColorCollector(
            *navigation->navigationBar(), color("NavigationBar_Color_Background"), ui::BarMetrics::Default);
}

void NUV_TradeViewController::viewWillAppear(bool animated) {
    NUV_BaseTradeViewController::viewWillAppear(animated);
    paintNavigationBar();
}

void NUV_TradeViewController::viewDidAppear(bool animated) {
    NUV_BaseTradeViewController::viewDidAppear(animated);
    // The trade pages style the bar as they appear; the tab's colour stays.
    paintNavigationBar();
    auto entry = NUV_TradeEntrace::getInstance();
    showPage(*securitiesViewController_, tradeHomePage(kOrdinary, entry->tradeLoginStatus()));
    if (rzrqWebController_) showPage(*rzrqWebController_, tradeHomePage(kMargin, entry->rzrqLoginStatus()));
}

void NUV_TradeViewController::segmentedControl(NUV_SegmentedControlView&, int64_t index) {
    if (index == currentSegmentIndex) return;
    currentSegmentIndex = index;
    auto subviews = view()->subviews();
    for (const auto& subview : subviews) subview->removeFromSuperview();
    const bool margin = index == 1 && rzrqWebController_;
    if (margin)
        showSegmentView(rzrqWebController_);
    else
        showSegmentView(securitiesViewController_);
    // The page that came on screen styled the bar.
    paintNavigationBar();
    NUV_StatisticsAnalysis::event(index == 1 ? "mode_trade_NUV_RZRQ_HOME" : "mode_trade_NUV_Trade");
}

void NUV_TradeViewController::reciveData(const platform::Value& data, int64_t msgID) {
    NUV_BaseTradeViewController::reciveData(data, msgID);
    if (msgID == router_messages::kMsgTrade && segmentedControl_) segmentedControl_->setSegmentControlSelectIndex(0);
}

std::shared_ptr<NUV_BaseWebViewController>
NUV_TradeViewController::timeoutTarget(const std::string& timerName, const std::shared_ptr<ui::ViewController>& top) {
    const bool topIsTab = top.get() == this;
    auto topPage = std::dynamic_pointer_cast<NUV_BaseWebViewController>(top);
    if (timerName == kOrdinary) {
        if (topIsTab || std::dynamic_pointer_cast<NUV_SecuritiesWebViewController>(top))
            return securitiesViewController_;
        // A screen on top that runs no page: the tab's own page holds the login.
        return topPage ? topPage : securitiesViewController_;
    }
    if (timerName == kMargin) {
        if (topIsTab || std::dynamic_pointer_cast<NUV_RZRQWebViewController>(top)) return rzrqWebController_;
        return topPage ? topPage : rzrqWebController_;
    }
    return nullptr;
}

void NUV_TradeViewController::NUV_TimerManagerTimeout(const std::string& timerName) {
    auto navigation = navigationController();
    auto top = navigation ? navigation->topViewController() : sharedAs<ui::ViewController>();
    if (auto target = timeoutTarget(timerName, top)) runTimeoutHandler(*target, timerName);
}

void NUV_TradeViewController::enterBackgroundHandle() {
    auto timers = NUV_TimerManager::getInstance();
    timers->stopWithName(kOrdinary);
    timers->stopWithName(kMargin);
}

void NUV_TradeViewController::becomeActiveHandle() {
    if (NUV_SettingManager::shareInstance()->nTradeTimeout == 0) return;
    auto navigation = navigationController();
    if (!navigation) return;
    auto top = navigation->topViewController();
    // With any screen on top other than the tab and its trade pages, nothing.
    const bool known = top.get() == this || std::dynamic_pointer_cast<NUV_SecuritiesWebViewController>(top) ||
                       std::dynamic_pointer_cast<NUV_RZRQWebViewController>(top);
    if (!known) return;
    for (const char* name : {kOrdinary, kMargin})
        if (auto target = timeoutTarget(name, top)) runTimeoutHandler(*target, name);
}
