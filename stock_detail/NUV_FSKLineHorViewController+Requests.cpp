// What the landscape chart screen asks the quote service for: the time-sharing or the bars of the shown period on
// each refresh, and older bars, one page per oldest bar, while the chart scrolls back.
#include "stock_detail/NUV_FSKLineHorViewController.h"

#include "foundation/NUV_PublicMethod.h"
#include "me/ma_settings/NUV_SystemSetManager.h"
#include "quote.pb.h"
#include "quote_protocol/NUV_ProtobufReqManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "stock_detail/NUV_FSKLineHorViewController+Private.h"

#include <cstdlib>

using landscape_screen::isTimeSharingReply;
using landscape_screen::number;

int64_t NUV_FSKLineHorViewController::fqTypeForRequest() const {
    if (!NUV_SystemSetManager::bSupportFSKLineFQ() || currentKLineIndex_ > 3) return 0;
    // A held reply without bars (a period not loaded yet) says nothing: the stock's last word holds.
    bool canAdjust = NUV_PublicMethod::isHasFQWithCodeType(nCodeType_, nMarketId_);
    if (lastStockRes_ && lastStockRes_->kline_data().kline_data_arr_size() > 0)
        canAdjust = lastStockRes_->kline_data().needfq();
    else if (needFQ_)
        canAdjust = *needFQ_;
    return canAdjust ? fqSelectedIndex_ : 0;
}

void NUV_FSKLineHorViewController::sendTimeSharingRequest() {
    if (!sCode_) return;
    using M = NUV_ProtobufReqManager;
    auto stock = M::nuv_stockUnitedReq(nMarketId_, sCode_, 0, 0);
    stock->set_fields_bitmap(kFieldsBitMap);
    const bool cache = NUV_SupportFunManager::shareInstance()->bSupportFSKLineCashe;
    M::nuv_stockUnitedReq(stock, nullptr, M::nuv_fsReq(0, cache ? reqFSTime : 0), M::nuv_fbReq(20));
    M::nuv_sendMultiStockUnitedReq({stock}, this);
}

void NUV_FSKLineHorViewController::sendKLineRequest(int64_t type, int64_t date, int64_t time, int count, int64_t fqType,
                                                    bool newBars) {
    if (!sCode_) return;
    using M = NUV_ProtobufReqManager;
    auto stock = M::nuv_stockUnitedReq(nMarketId_, sCode_, 0, 0);
    stock->set_fields_bitmap(kFieldsBitMap);
    auto kline = M::nuv_klineReq(type, date, time, count, fqType, newBars);
    if (!newBars) kline->clear_reqnewklines();
    M::nuv_stockUnitedReq(stock, kline, nullptr, nullptr);
    M::nuv_sendMultiStockUnitedReq({stock}, this);
}

void NUV_FSKLineHorViewController::sendRequestData() {
    if (!lastStockRes_) return;
    setFSKLineData(lastStockRes_);
    if (!isTimeSharingReply(*lastStockRes_) && lastStockRes_->has_kline_data()) {
        // The held reply carries the bars as merged, and the next refresh continues from the newest.
        lastStockRes_->mutable_kline_data()->mutable_kline_data_arr()->CopyFrom(kLineData->kline_data_arr());
        saveKLineData();
        saveReqDateAndTime();
    } else if (isTimeSharingReply(*lastStockRes_)) {
        fsKLineDic["fs"] = lastStockRes_;
    }
    const int held = kLineData->kline_data_arr_size();
    if (held > 0 && held < kRefreshBars && NUV_SupportFunManager::shareInstance()->bHistoryKLineView) {
        const auto& first = kLineData->kline_data_arr(0);
        KLineViewLoadHistoryDataWithCurrentDateWithTime(number(first.ndate()), number(first.ntime()));
    }
}

void NUV_FSKLineHorViewController::handMovementRefresh() {
    NUV_HangQingParentViewController::handMovementRefresh(); // cancels what is pending, history included
    if (historyPending_) clearHistoryRecord();
    if (!sCode_) return;
    if (currentKLineIndex_ == 0) {
        sendTimeSharingRequest();
        return;
    }
    const auto* funs = NUV_SupportFunManager::shareInstance().get();
    const bool cache = funs->bSupportFSKLineCashe;
    sendKLineRequest(KLineTypeArray_[size_t(currentKLineIndex_)], cache ? reqDate : 0, cache ? reqTime : 0,
                     funs->bHistoryKLineView ? kRefreshBars : kHistoryPageBars, fqTypeForRequest(), true);
}

void NUV_FSKLineHorViewController::autoRefresh() {
    if (NUV_PublicMethod::isTradeTime(nMarketId_)) handMovementRefresh();
}

void NUV_FSKLineHorViewController::clearHistoryRecord() {
    historyReqDate.reset();
    historyReqTime.reset();
    historyPending_ = false;
}

void NUV_FSKLineHorViewController::KLineViewLoadHistoryDataWithCurrentDateWithTime(const std::string& date,
                                                                                   const std::string& time) {
    // One request per oldest point until its answer, a failure or a cancel clears the record.
    if (historyReqDate == date && historyReqTime == time) return;
    if (currentKLineIndex_ < 1 || !sCode_) return;
    historyReqDate = date;
    historyReqTime = time;
    sendKLineHistoryDataReq(date, time);
}

void NUV_FSKLineHorViewController::sendKLineHistoryDataReq(const std::string& date, const std::string& time) {
    if (currentKLineIndex_ < 1 || !sCode_) return;
    historyPending_ = true;
    sendKLineRequest(KLineTypeArray_[size_t(currentKLineIndex_)], std::strtoll(date.c_str(), nullptr, 10),
                     time == "0" ? 0 : std::strtoll(time.c_str(), nullptr, 10), kHistoryPageBars, fqTypeForRequest(),
                     false);
}
