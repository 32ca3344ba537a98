/*
 * Runs a repeating timer whose tick refreshes the top screen of the selected navigation
 * controller. Starting and stopping both go through startAutoRefreshTimer, which clears the old
 * timer before it decides whether to make another.
 */
#include "shell/UQ_AutoRefreshHandle.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "shell/NUV_BaseViewController.h"
#include "shell/TavBaseViewController.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"

UQ_AutoRefreshHandle::~UQ_AutoRefreshHandle() {
    if (autoRefreshTimer) autoRefreshTimer->invalidate();
}

void UQ_AutoRefreshHandle::uq_startRefresh() {
    startAutoRefreshTimer(double(NUV_SettingManager::shareInstance()->nRefreshTimer), true);
}

void UQ_AutoRefreshHandle::uq_stopRefresh() { startAutoRefreshTimer(0, false); }

void UQ_AutoRefreshHandle::startAutoRefreshTimer(double interval, bool start) {
    if (autoRefreshTimer) {
        if (autoRefreshTimer->isValid()) autoRefreshTimer->invalidate();
        autoRefreshTimer.reset();
    }
    // Written as a negated comparison, so a NaN interval is refused along with zero and negative
    // ones.
    if (!start || !(interval > 0)) return;
    // This object owns the timer, so a strong capture would form a cycle and the destructor would
    // never run.
    std::weak_ptr<UQ_AutoRefreshHandle> weak = sharedAs<UQ_AutoRefreshHandle>();
    autoRefreshTimer = platform::RunLoop::main().scheduleTimer(interval, true, [weak](platform::Timer&) {
        if (auto self = weak.lock()) self->autoRefreshHangQingTrade();
    });
}

void UQ_AutoRefreshHandle::autoRefreshHangQingTrade() {
    if (NUV_SupportFunManager::shareInstance()->netWorkstatus == 0) {
        // Ticks do not resume by themselves when the network returns; uq_startRefresh must be
        // called again.
        uq_stopRefresh();
        return;
    }
    auto top = selectNav ? selectNav->topViewController() : nullptr;
    if (auto screen = std::dynamic_pointer_cast<NUV_BaseViewController>(top))
        screen->autoRefresh();
    else if (auto broker = std::dynamic_pointer_cast<TavBaseViewController>(top))
        broker->autoRefresh();
}
