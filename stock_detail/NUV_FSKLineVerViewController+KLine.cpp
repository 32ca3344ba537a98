// What the K-line chart tells the detail screen: a tap into landscape, the cross line, the price adjustment and
// the moving-average settings.
#include "stock_detail/NUV_FSKLineVerViewController.h"

#include "account/analytics/UQ_BaiduManager.h"
#include "platform/ui/NavigationController.h"
#include "quote.pb.h"
#include "startup/settings/store/NUV_SupportFunManager.h"

#include <algorithm>

void NUV_FSKLineVerViewController::KLineViewHandleTapFromRecognizer(int mode, bool bChange) {
    if (mode != 0 || !bChange) return;
    UQ_BaiduManager::setBaiduEventWithLogString("market004", "横屏");
    // The landscape bar lists the day periods after the time-sharing, then the four minute periods.
    const auto settings = NUV_SupportFunManager::shareInstance();
    int64_t index = settings->nFSKLineSegSelectIndex;
    if (index >= 4) index = 4 + std::max<int64_t>(0, settings->nMinKLineSegSelectIndex);
    presentHorizontalView(index);
}

void NUV_FSKLineVerViewController::KLineViewTouchDataIndex(int64_t, bool) {}

void NUV_FSKLineVerViewController::KLineViewFuQuanButtonSelectIndex(int64_t index) {
    fsKLineDic.clear();
    const auto settings = NUV_SupportFunManager::shareInstance();
    settings->nFSKLineFQSelectIndex = index;
    const int64_t p = settings->nFSKLineSegSelectIndex, m = settings->nMinKLineSegSelectIndex;
    int64_t type = 0;
    if (p >= 1 && p <= 3)
        type = KLineTypeArray_[size_t(p)];
    else if (p >= 4 && m >= 0 && m < int64_t(MinKLineTypeArray_.size()))
        type = MinKLineTypeArray_[size_t(m)];
    if (type < 1 || sCode_.empty()) return;
    // Bars of another adjustment must not be joined to the held ones: the chart starts over from the first bar.
    reqDate = reqTime = 0;
    if (lastStockRes) lastStockRes->mutable_kline_data()->clear_kline_data_arr();
    sendStockUnitedRequest(type, 0, 0, index, 1);
}

void NUV_FSKLineVerViewController::SetButtonClick() {
    UQ_BaiduManager::setBaiduEventWithLogString("market005", "MA均线设置");
    auto settings = std::dynamic_pointer_cast<platform::ui::ViewController>(
        platform::ClassRegistry::create("NUV_MeSysSetKlineMALineViewController"));
    if (settings && navigationController()) navigationController()->pushViewController(settings, true);
}
