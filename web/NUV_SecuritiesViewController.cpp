#include "web/NUV_SecuritiesViewController.h"

#include "startup/settings/store/NUV_SettingManager.h"
#include "web/NUV_SecuritiesWebViewController.h"
#include "web/NUV_TradeEntrace.h"

APP_REGISTER_CLASS(NUV_SecuritiesViewController);

namespace {
constexpr const char* kOrdinary = "ptjy";
}

void NUV_SecuritiesViewController::createView(const platform::Rect& frame) {
    NUV_BaseTradeViewController::createView(frame);
    if (!bFirstCreateView_) return;
    securitiesViewController_ = NUV_SecuritiesWebViewController::create();
    addChildViewController(securitiesViewController_);
    securitiesViewController_->view()->setFrame(view()->bounds());
    view()->addSubview(securitiesViewController_->view());
}

void NUV_SecuritiesViewController::viewDidAppear(bool animated) {
    NUV_BaseTradeViewController::viewDidAppear(animated);
    showPage(*securitiesViewController_, tradeHomePage(kOrdinary, NUV_TradeEntrace::getInstance()->tradeLoginStatus()));
}

void NUV_SecuritiesViewController::NUV_TimerManagerTimeout(const std::string& timerName) {
    if (timerName == kOrdinary) runTimeoutHandler(*securitiesViewController_, timerName);
}

void NUV_SecuritiesViewController::becomeActiveHandle() {
    if (NUV_SettingManager::shareInstance()->nTradeTimeout != 0) NUV_TimerManagerTimeout(kOrdinary);
}
