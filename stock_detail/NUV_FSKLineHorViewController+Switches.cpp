// The landscape chart screen's choices: the period bar, the side panel switch, the price adjustment and the
// indicator column.
#include "stock_detail/NUV_FSKLineHorViewController.h"

#include "charts/NUV_BuySellFiveRangeView.h"
#include "charts/NUV_FenBiView.h"
#include "charts/NUV_KLineView.h"
#include "quote.pb.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "widgets/NUV_OptionControl.h"
#include "widgets/NUV_SegmentedControlView.h"

#include <algorithm>

using Reply = protobuf::stock_united_rep;

// Turns a choice on a bar or column into view changes, stored settings and a request.
// segmentedControl serves two bars, told apart by tag; a K-line period goes on to switchToPeriod,
// an adjustment through NUV_OptionControlDidSelect to chooseAdjustment. Both paths keep one order:
// cancel the running request, drop the pending history, let showCachedPeriod put the held reply
// and reqDate/reqTime in place, then send the new request from that point.
void NUV_FSKLineHorViewController::segmentedControl(NUV_SegmentedControlView& control, int64_t index) {
    if (control.tag() == kSidePanelSwitchTag) {
        currentWDMXIndex_ = index;
        if (index == 0 && buySellFiveView_) fsHorizontalView_->bringSubviewToFront(buySellFiveView_.get());
        if (index == 1 && fenBiView_) fsHorizontalView_->bringSubviewToFront(fenBiView_.get());
        return;
    }
    // The range check protects the KLineTypeArray_ lookup below, and choosing the current period
    // again sends nothing.
    if (control.tag() != kPeriodBarTag || index < 0 || index >= 8 || index == currentKLineIndex_) return;
    currentKLineIndex_ = index;
    requestedType_ = KLineTypeArray_[size_t(index)];
    if (index == 0) {
        optionControlFQ_->setHidden(true);
        optionControl_->setHidden(true);
        KLineHorizontalView_->setHidden(true);
        fsHorizontalView_->setHidden(false);
        backView_->bringSubviewToFront(fsHorizontalView_.get());
        // Raised after the container, so the period bar stays on top where the two overlap.
        backView_->bringSubviewToFront(fsKLineHorSegment_.get());
        if (!sCode_) return;
        cancelRequest();
        if (historyPending_) clearHistoryRecord();
        if (NUV_SupportFunManager::shareInstance()->bSupportFSKLineCashe) {
            auto it = fsKLineDic.find("fs");
            // A miss leaves null here, so the K-line reply held until now is not taken for
            // time-sharing data.
            lastStockRes_ = it != fsKLineDic.end() ? it->second : nullptr;
            saveReqDateAndTime();
        }
        sendTimeSharingRequest();
        return;
    }
    KLineView_->setDefaultScaleHor();
    KLineView_->setDefaultSwiped();
    bClickSegMent = true;
    optionControlFQ_->setHidden(false);
    optionControl_->setHidden(false);
    KLineHorizontalView_->setHidden(false);
    fsHorizontalView_->setHidden(true);
    setOptionControlFrameByisFuQuan(false);
    auto funs = NUV_SupportFunManager::shareInstance();
    // Periods 4 to 7 share slot 4 and keep their own place in the second setting: index 6 stores 4
    // and 2, while index 2 stores 2 and leaves the second as it was.
    funs->nFSKLineSegSelectIndex = std::min<int64_t>(index, 4);
    if (index >= 4) funs->nMinKLineSegSelectIndex = index - 4;
    if (sCode_) switchToPeriod(index);
}

void NUV_FSKLineHorViewController::showCachedPeriod(const std::string& key, int64_t kLineType, bool emptyBars) {
    auto it = fsKLineDic.find(key);
    if (it != fsKLineDic.end()) {
        lastStockRes_ = it->second;
    } else {
        // Typed as asked, so only replies of this period are taken for it.
        lastStockRes_ = std::make_shared<Reply>();
        lastStockRes_->mutable_kline_data()->set_wkxtype(int32_t(kLineType));
    }
    // Bars of two periods must not mix in the merged list; an adjustment change passes false and
    // keeps the bars on screen until the reply.
    if (emptyBars) kLineData->clear_kline_data_arr();
    const auto& bars = lastStockRes_->kline_data().kline_data_arr();
    if (bars.empty()) {
        reqDate = reqTime = 0;
        // The chart shows no bars of the period left behind under the new title.
        if (emptyBars) feedKLineChart();
        return;
    }
    // The last held bar becomes the point the caller's next request starts from.
    reqDate = bars.Get(bars.size() - 1).ndate();
    reqTime = bars.Get(bars.size() - 1).ntime();
    setFSKLineData(lastStockRes_);
}

void NUV_FSKLineHorViewController::switchToPeriod(int64_t index) {
    const int64_t type = KLineTypeArray_[size_t(index)];
    cancelRequest();
    if (historyPending_) clearHistoryRecord();
    const bool cache = NUV_SupportFunManager::shareInstance()->bSupportFSKLineCashe;
    if (cache) showCachedPeriod(cacheKey(type, fqSelectedIndex_), type, true);
    // Reads reqDate and reqTime only after showCachedPeriod has set them; with the cache off it
    // passes 0 and 0.
    sendKLineRequest(type, cache ? reqDate : 0, cache ? reqTime : 0, kHistoryPageBars, fqTypeForRequest(), true);
}

void NUV_FSKLineHorViewController::chooseAdjustment(int64_t index) {
    NUV_SupportFunManager::shareInstance()->nFSKLineFQSelectIndex = index;
    if (!sCode_) return;
    if (currentKLineIndex_ == 0) {
        // Time-sharing needs no new request; the next K-line period picks this index up in its
        // cache key.
        fqSelectedIndex_ = index;
        return;
    }
    fqSelectedIndex_ = index;
    bClickSegMent = true;
    cancelRequest();
    if (historyPending_) clearHistoryRecord();
    const int64_t type = KLineTypeArray_[size_t(currentKLineIndex_)];
    const bool cache = NUV_SupportFunManager::shareInstance()->bSupportFSKLineCashe;
    if (cache) showCachedPeriod(cacheKey(type, index), type, false);
    sendKLineRequest(type, cache ? reqDate : 0, cache ? reqTime : 0, kHistoryPageBars, index, true);
}

void NUV_FSKLineHorViewController::NUV_OptionControlDidSelect(NUV_OptionControl& control, int64_t index) {
    if (&control == optionControl_.get()) {
        // The row number is a position in zbArr_, so the titles and that list must keep the same
        // order.
        if (index >= 0 && index < int64_t(zbArr_.size())) KLineView_->setZhiBiaoType(zbArr_[size_t(index)]);
        return;
    }
    if (&control == optionControlFQ_.get() && index >= 0 && index < 3) chooseAdjustment(index);
}
