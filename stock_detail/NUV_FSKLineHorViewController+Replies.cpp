// The replies of the landscape chart screen: which are taken, the held reply and the memory cache of one reply
// per period, and the views fed from a reply (the growing bar list that scrolling back extends included).
#include "stock_detail/NUV_FSKLineHorViewController.h"

#include "charts/NUV_BuySellFiveRangeView.h"
#include "charts/NUV_FSView.h"
#include "charts/NUV_FenBiView.h"
#include "charts/NUV_KLineHorTopLabelView.h"
#include "charts/NUV_KLineView.h"
#include "foundation/NUV_PublicMethod.h"
#include "me/ma_settings/NUV_SystemSetManager.h"
#include "net/ReceiverData.h"
#include "quote.pb.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "stock_detail/NUV_FSHorTopLabelView.h"
#include "stock_detail/NUV_FSKLineHorViewController+Private.h"
#include "stock_detail/OrderBookPanels.h"
#include "stock_detail/UQ_FSKLineCache.h"

using Reply = protobuf::stock_united_rep;
using landscape_screen::isTimeSharingReply;
using landscape_screen::number;
namespace ui = platform::ui;

namespace {

bool isMinutePeriod(int64_t type) { return type == 257 || type == 259 || type == 262 || type == 268; }

} // namespace

// ---- dispatch --------------------------------------------------------------------------------------------------

void NUV_FSKLineHorViewController::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) {
    NUV_HangQingParentViewController::URLDataReceiverDidFinish(reply);
    auto multi = reply ? reply->messageAs<protobuf::multi_stock_united_rep>() : nullptr;
    if (!multi || multi->reps_size() == 0) return;
    auto N = std::make_shared<Reply>(multi->reps(0));
    const bool cache = NUV_SupportFunManager::shareInstance()->bSupportFSKLineCashe;
    // Only the kind last asked for: a late reply of the period left behind is stale.
    if (requestedType_ == 0) {
        if (!isTimeSharingReply(*N)) return;
        lastStockRes_ = cache ? UQ_FSKLineCache::mergeFenShiZHResWithLatterRes(N, lastStockRes()) : N;
        if (cache) {
            fsKLineDic["fs"] = lastStockRes_;
            saveReqDateAndTime();
        }
        setFSKLineData(lastStockRes_);
        return;
    }
    if (!N->has_kline_data() || N->kline_data().wkxtype() != requestedType_) return;
    lastStockRes_ = N;
    setFSKLineData(N);
    N->mutable_kline_data()->mutable_kline_data_arr()->CopyFrom(kLineData->kline_data_arr());
    if (cache) saveKLineData();
    saveReqDateAndTime();
}

void NUV_FSKLineHorViewController::URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& reply) {
    NUV_HangQingParentViewController::URLDataReceiverDidFinishButError(reply);
    clearHistoryRecord();
}

void NUV_FSKLineHorViewController::URLDataReceiverFail(const std::shared_ptr<ReceiverData>& reply,
                                                       const std::optional<platform::Error>& error) {
    NUV_HangQingParentViewController::URLDataReceiverFail(reply, error);
    clearHistoryRecord();
}

// ---- the views -------------------------------------------------------------------------------------------------

bool NUV_FSKLineHorViewController::adjustable(const Reply& reply) const {
    if (!NUV_SystemSetManager::bSupportFSKLineFQ()) return false;
    if (reply.has_kline_data()) return reply.kline_data().needfq();
    return NUV_PublicMethod::isHasFQWithCodeType(nCodeType_, nMarketId_);
}

void NUV_FSKLineHorViewController::setFSKLineData(const std::shared_ptr<Reply>& reply) {
    if (!reply || !fsHorizontalView_) return;
    const bool timeSharing = isTimeSharingReply(*reply);
    if (!timeSharing && !reply->has_kline_data()) return;
    const auto& d = reply->details_data();
    sCode_ = d.stock_code();
    nMarketId_ = d.marketid();
    nCodeType_ = d.wtype();
    bIndexType_ = d.wtype() == 16;
    if (timeSharing)
        showTimeSharing(reply);
    else
        showKLine(reply);
}

void NUV_FSKLineHorViewController::showTimeSharing(const std::shared_ptr<Reply>& reply) {
    setFSHorizontalSubViewFrame({0, 0, fsHorizontalView_->frame().size.width, fsHorizontalView_->frame().size.height},
                                !bIndexType_);
    topLabelInforView_->setBasefsData(reply);
    if (!bTouching_) topLabelInforView_->setCurrSelectIndex(10000, false);
    FSView_->setBasefsData(reply);
    FSView_->setNeedsDisplay();
    if (!bIndexType_) {
        showOrderBookAndTicks(*buySellFiveView_, *fenBiView_, reply, 12);
        fsHorizontalView_->bringSubviewToFront(currentWDMXIndex_ == 1 ? static_cast<ui::View*>(fenBiView_.get())
                                                                      : buySellFiveView_.get());
    }
    setOptionControlFrameByisFuQuan(adjustable(*reply));
}

void NUV_FSKLineHorViewController::showKLine(const std::shared_ptr<Reply>& reply) {
    if (reply->kline_data().kline_data_arr_size() > 0) needFQ_ = reply->kline_data().needfq();
    topLabelInforView_->setBasefsData(reply);
    if (!bTouching_) topLabelInforView_->setCurrSelectIndex(10000, true);
    if (NUV_SupportFunManager::shareInstance()->bHistoryKLineView) {
        getHistoryKLine(reply);
    } else {
        *kLineData = lastStockRes()->kline_data();
        feedKLineChart();
    }
    const std::string& mark = reply->details_data().pszmark();
    if (mark == "HGT" || mark == "HK" || mark == "SGT") KLineView_->bIsHK = true;
    topKLineInfoView_->KLineType = KLineTypeArray_[size_t(currentKLineIndex_)];
    topKLineInfoView_->setData(reply);
    topKLineInfoView_->kLineDataArr.assign(kLineData->kline_data_arr().begin(), kLineData->kline_data_arr().end());
    topLabelInforView_->setKLinedata(reply);
    topLabelInforView_->setKLineData(kLineData);
    if (!bTouching_) topLabelInforView_->setCurrSelectIndex(10000, true);
    setOptionControlFrameByisFuQuan(adjustable(*reply));
}

void NUV_FSKLineHorViewController::feedKLineChart() {
    const int64_t type = KLineTypeArray_[size_t(currentKLineIndex_)];
    auto bars = std::make_shared<protobuf::stock_kline_rep>(*kLineData);
    bars->set_wkxtype(int32_t(type));
    KLineView_->KLineType = type;
    KLineView_->setKlineRep(bars);
}

void NUV_FSKLineHorViewController::getHistoryKLine(const std::shared_ptr<Reply>& reply) {
    auto& bars = *reply->mutable_kline_data();
    if (kLineData->kline_data_arr_size() == 0) {
        nSegmentIndex = currentKLineIndex_;
        nFqIndex = fqSelectedIndex_;
    }
    UQ_FSKLineCache::orderBarsOldestFirst(bars);
    bool askOlder = false;
    if (bClickSegMent) {
        bClickSegMent = false;
        if (nSegmentIndex == currentKLineIndex_ && nFqIndex == fqSelectedIndex_) {
            KLineView_->bClickOtherSeg = false;
        } else {
            nSegmentIndex = currentKLineIndex_;
            nFqIndex = fqSelectedIndex_;
            kLineData->clear_kline_data_arr();
            KLineView_->bClickOtherSeg = true;
            askOlder = bars.kline_data_arr_size() > 0 && bars.kline_data_arr_size() <= kHistoryPageBars;
        }
    }
    if (kLineData->kline_data_arr_size() == 0) {
        kLineData->set_wkxtype(bars.wkxtype());
        kLineData->set_needfq(bars.needfq());
    }
    const auto change = UQ_FSKLineCache::mergeBarList(*kLineData, bars, bars.wkxtype());
    if (change.prepended > 0) historyPending_ = false;
    feedKLineChart();
    if (kLineData->kline_data_arr_size() > 0) {
        const auto& oldest = kLineData->kline_data_arr(0);
        const std::string date = number(oldest.ndate()), time = number(oldest.ntime());
        // Nothing older arrived: the same point may be asked again.
        if (date == KLineView_->historyToDate && time == KLineView_->historyTime) clearHistoryRecord();
        KLineView_->historyToDate = date;
        KLineView_->historyTime = time;
        lastKLineData_ = std::make_shared<protobuf::stock_kline_data>(oldest);
        if (askOlder) KLineViewLoadHistoryDataWithCurrentDateWithTime(date, time);
    }
}

// ---- data ------------------------------------------------------------------------------------------------------

const std::shared_ptr<Reply>& NUV_FSKLineHorViewController::lastStockRes() {
    if (!lastStockRes_) lastStockRes_ = std::make_shared<Reply>();
    return lastStockRes_;
}

std::string NUV_FSKLineHorViewController::cacheKey(int64_t kLineType, int64_t fq) const {
    if (kLineType == 513 || kLineType == 769 || kLineType == 1025) return number(kLineType) + "_" + number(fq);
    if (isMinutePeriod(kLineType)) return number(kLineType);
    return {};
}

void NUV_FSKLineHorViewController::saveKLineData() {
    const auto& held = lastStockRes();
    const std::string key = cacheKey(held->kline_data().wkxtype(), fqSelectedIndex_);
    if (key.empty()) return;
    auto copy = std::make_shared<Reply>(*held);
    copy->mutable_kline_data()->mutable_kline_data_arr()->CopyFrom(kLineData->kline_data_arr());
    fsKLineDic[key] = copy;
}

void NUV_FSKLineHorViewController::saveReqDateAndTime() {
    if (currentKLineIndex_ != 0) {
        const auto& rep = KLineView_ ? KLineView_->klineRep() : nullptr;
        const bool has = rep && rep->kline_data_arr_size() > 0;
        reqDate = has ? rep->kline_data_arr(rep->kline_data_arr_size() - 1).ndate() : 0;
        reqTime = has ? rep->kline_data_arr(rep->kline_data_arr_size() - 1).ntime() : 0;
        return;
    }
    const auto& points = lastStockRes()->timedivision_data().data_arr();
    reqFSTime = points.empty() ? 0 : points.Get(points.size() - 1).ntime();
    reqDate = 0;
}
