// The reply side of the detail screen: the dispatch by reply class, the merge with the held reply, the per-period
// chart store and continuation point, the panels filled from a reply, the title bar and the failure texts.
#include "stock_detail/NUV_FSKLineVerViewController.h"

#include "charts/NUV_BuySellFiveRangeView.h"
#include "charts/NUV_FSView.h"
#include "charts/NUV_FenBiView.h"
#include "charts/NUV_KLineView.h"
#include "f10/NUV_FSNewsMainViewController.h"
#include "f10/NUV_FSNewsStockInfo.h"
#include "foundation/NSDate+NUV_Manage.h"
#include "foundation/NUV_LocalizedText.h"
#include "foundation/NUV_PublicMethod.h"
#include "me/history/NUV_HistoryStockDataStroe.h"
#include "net/NUV_ZHZiXunReq.h"
#include "net/ReceiverData.h"
#include "platform/core/Text.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/ScrollView.h"
#include "quote.pb.h"
#include "quote_protocol/NFloat.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "stock_detail/NUV_StockInfoToolBar.h"
#include "stock_detail/NUV_StockInformationView.h"
#include "stock_detail/OrderBookPanels.h"
#include "stock_detail/StockKind.h"
#include "stock_detail/StockTitleView.h"
#include "stock_detail/UQ_FSKLineCache.h"
#include "watchlist/UQ_ZiXuanSynchronouManager.h"
#include "widgets/DesignScale.h"
#include "widgets/NUV_ProgressView.h"
#include "widgets/UIFont+NUV_FontHandle.h"
#include "widgets/UIViewController+UQ_ShowMessage.h"

#include <cstdlib>

using platform::Rect;
using Reply = protobuf::stock_united_rep;
using CloudCall = UQ_ZiXuanSynchronouManager::CloudAnswer::Call;
namespace ui = platform::ui;

namespace {

// A news list answer is known by its pair of function numbers, and both must match.
bool isNewsList(const std::shared_ptr<ReceiverData>& reply) {
    return reply && reply->mainFun == NUV_ZHZiXunReq::kMainFun && reply->slaveFun == NUV_ZHZiXunReq::kSlaveFun;
}

// Both values are compared because the same code can stand for different securities in different
// markets.
bool sameStock(const protobuf::stock_details_data& d, const std::string& code, int64_t market) {
    return d.stock_code() == code && d.marketid() == market;
}

} // namespace

// ---- dispatch --------------------------------------------------------------------------------------------------

void NUV_FSKLineVerViewController::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) {
    NUV_HangQingParentViewController::URLDataReceiverDidFinish(reply);
    if (!reply) return;
    if (auto multi = reply->messageAs<protobuf::multi_stock_united_rep>()) {
        // bTypeRZRQ_ is set by setNavBarTitle, so the toolbar learns of it with the next combined
        // reply. Setting bHasRZRQBtn first means later replies skip this step.
        if (!bHasRZRQBtn && bTypeRZRQ_) {
            bHasRZRQBtn = true;
            referToolView();
        }
        std::shared_ptr<Reply> P;
        if (multi->reps_size() > 0) P = std::make_shared<Reply>(multi->reps(0));
        // A late reply for a stock shown before is not this stock's.
        if (P && P->has_details_data() && !sCode_.empty() && !sameStock(P->details_data(), sCode_, nMarketId_))
            P.reset();
        // A reply for a period that was left in the meantime is refused by its K-line type. For
        // example, after a switch from 513 to 769, usePeriodStore has set the held type to 769, so
        // a late 513 reply doesn't match and leaves the chart alone. With no held reply, any
        // period is taken.
        const bool accepted = P && (!lastStockRes || P->kline_data().wkxtype() == lastStockRes->kline_data().wkxtype());
        if (bListTableReload_) stopActivity();
        // The first reply with two or more bars opens the K-line branch below; until then a
        // shorter one doesn't reach the chart.
        if (P && P->kline_data().kline_data_arr_size() >= 2) isBeginAutoRef = true;
        const bool cache = NUV_SupportFunManager::shareInstance()->bSupportFSKLineCashe;
        if (accepted && P->has_timedivision_data()) {
            if (cache) {
                // With the cache on, the request asked from the continuation point, so the answer
                // is joined to the held points. The first reply has nothing to join and is taken
                // as it is.
                lastStockRes = lastStockRes ? UQ_FSKLineCache::mergeFenShiZHResWithLatterRes(P, lastStockRes) : P;
                // The store gets its own object holding just the time-sharing points, so later
                // changes to the held reply don't reach it.
                auto points = std::make_shared<Reply>();
                *points->mutable_timedivision_data() = lastStockRes->timedivision_data();
                fsKLineDic["fs"] = points;
                // This reads the last point of lastStockRes, so it has to come after the merge.
                saveReqDateAndTime();
            } else {
                lastStockRes = P;
            }
            displayFSOrKLineView(true);
        } else if (accepted && P->has_kline_data() && isBeginAutoRef) {
            displayFSOrKLineView(false);
            if (cache) {
                lastStockRes = lastStockRes ? UQ_FSKLineCache::mergeKLineResWithLatterRes(P, lastStockRes) : P;
                // Both calls work on the merged reply: the first keeps its bars under their type,
                // the second moves the continuation point to the last bar.
                saveKLineData();
                saveReqDateAndTime();
            } else {
                lastStockRes = P;
            }
            if (KLineView_)
                KLineView_->setKlineRep(std::make_shared<protobuf::stock_kline_rep>(lastStockRes->kline_data()));
        }
        // The panels are filled from the held reply, not from P, so they see the merged points. An
        // accepted reply that entered neither chart branch leads to a redraw from what was held
        // before.
        if (accepted && lastStockRes) setFSKLineData(lastStockRes);
    } else if (auto single = reply->messageAs<Reply>()) {
        // A single reply replaces the held one without a merge or a check of the period. It is
        // taken when no stock is set, when it carries no details to compare, or when those details
        // name the shown stock.
        if (sCode_.empty() || !single->has_details_data() || sameStock(single->details_data(), sCode_, nMarketId_)) {
            displayFSOrKLineView(false);
            lastStockRes = std::make_shared<Reply>(*single);
            // The chart receives a copy of the K-line part, so later edits to the held reply, such
            // as clearing its bars, don't change what the chart was given.
            if (KLineView_)
                KLineView_->setKlineRep(std::make_shared<protobuf::stock_kline_rep>(lastStockRes->kline_data()));
            setFSKLineData(lastStockRes);
        }
    } else if (const auto cloud = UQ_ZiXuanSynchronouManager::takeCloudReply(*reply, this);
               cloud.call != CloudCall::None) {
        // An accepted add asks for the cloud's list; the list, once taken, shows in the toolbar's button.
        if (cloud.call == CloudCall::Select) {
            if (cloud.accepted)
                referToolView();
            else
                UQ_ShowMessage::showAutoDisappearAlertView(*this, cloud.refusal);
        }
    } else if (auto rank = reply->messageAs<protobuf::multi_stockRank_rep>()) {
        if (rank->reps_size() == 0) return;
        takeStockRankReply(*rank);
    }
    if (backScrollView_)
        if (auto header = ui::RefreshHeader::of(*backScrollView_)) header->endRefreshing();
}

void NUV_FSKLineVerViewController::URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& reply) {
    NUV_HangQingParentViewController::URLDataReceiverDidFinishButError(reply);
    if (backScrollView_)
        if (auto header = ui::RefreshHeader::of(*backScrollView_)) header->endRefreshing();
    // The flag makes the next combined reply stop the activity indicator.
    if (isNewsList(reply)) bListTableReload_ = true;
}

// The closing marks tell the cases apart although the words repeat: three full-width exclamation
// marks when there is no error value, three dots for the first four codes, two dots for the
// time-out and one for -999. Any other code shows the error's own message.
std::string NUV_FSKLineVerViewController::failureText(const std::optional<platform::Error>& error) {
    if (!error) return platform::text::format("%@！！！", NUV_LocalizedText("nuv_NetWorkBusy"));
    switch (error->code) {
    case -1009:
    case -1004:
    case -1002:
    case -1000: return platform::text::format("%@...", NUV_LocalizedText("nuv_NetWorkBusy"));
    case -1001: return platform::text::format("%@..", NUV_LocalizedText("nuv_NetWorkTimeOut"));
    case -999: return platform::text::format("%@.", NUV_LocalizedText("nuv_NetWorkBusy"));
    default: return error->message;
    }
}

void NUV_FSKLineVerViewController::URLDataReceiverFail(const std::shared_ptr<ReceiverData>& reply,
                                                       const std::optional<platform::Error>& error) {
    if (backScrollView_)
        if (auto header = ui::RefreshHeader::of(*backScrollView_)) header->endRefreshing();
    if (isNewsList(reply)) bListTableReload_ = true;
    // Stops the indicator and undoes a local watch-list change whose cloud call failed.
    NUV_HangQingParentViewController::URLDataReceiverFail(reply, error);
    // News requests fail without a dialog; they are told by "news" anywhere in the address. A
    // failure with no reply or no address counts as a quote failure and does show the text.
    const bool news = reply && reply->url && reply->url->find("news") != std::string::npos;
    if (!news) NUV_ProgressView::showTextDialog(failureText(error), view(), 1);
}

// ---- points ----------------------------------------------------------------------------------------------------

void NUV_FSKLineVerViewController::saveReqDateAndTime() {
    // Zero means asking from the first point. Resetting before the checks makes an empty or absent
    // reply restart the chart instead of continuing from an older point.
    reqDate = reqTime = 0;
    if (!lastStockRes) return;
    // The stored period tab, not the content of the reply, decides which list is read, so it must
    // be set before this is called. Index 0 is the time-sharing chart, and any other index reads
    // the bars.
    if (NUV_SupportFunManager::shareInstance()->nFSKLineSegSelectIndex != 0) {
        const auto& bars = lastStockRes->kline_data().kline_data_arr();
        if (bars.empty()) return;
        reqDate = bars.Get(bars.size() - 1).ndate();
        reqTime = bars.Get(bars.size() - 1).ntime();
    } else {
        const auto& points = lastStockRes->timedivision_data().data_arr();
        if (points.empty()) return;
        // A time-sharing point sets the time alone, and reqDate stays 0.
        reqTime = points.Get(points.size() - 1).ntime();
    }
}

void NUV_FSKLineVerViewController::saveKLineData() {
    if (!lastStockRes) return;
    // The type comes from the bars themselves, so they are filed correctly whichever tab is
    // selected. Types outside this list aren't kept.
    const int64_t type = lastStockRes->kline_data().wkxtype();
    static constexpr int64_t kTypes[] = {513, 769, 1025, 257, 259, 262, 268};
    if (std::find(std::begin(kTypes), std::end(kTypes), type) == std::end(kTypes)) return;
    auto bars = std::make_shared<Reply>();
    *bars->mutable_kline_data() = lastStockRes->kline_data();
    // The key is the type as decimal text, 513 giving "513", and usePeriodStore builds the same
    // key to find the bars again. An earlier entry for the type is replaced.
    fsKLineDic[std::to_string(type)] = bars;
}

// ---- the panels ------------------------------------------------------------------------------------------------

void NUV_FSKLineVerViewController::setFSKLineData(const std::shared_ptr<Reply>& reply) {
    if (!reply) return;
    const auto& D = reply->details_data();
    // Code type 0 means the stock was opened without its kind, for instance through setCode. The
    // reply then supplies the identity and kind before the panels below depend on them.
    if (nCodeType_ == 0) setReqStockData(reply);
    if (stockInformationView_) stockInformationView_->setInforData(reply);

    // The height is chosen in steps and a later match wins. A stock with a connect flag starts at
    // 180, rises to 210 if the reply has a start time or a reference price, and a gzfc type gives
    // 210 whatever came before. The flags read here are the ones held before this reply's own kind
    // is taken further down.
    double v = bIndexType_ ? 162 : (bIndexType_HGT_ || bIndexType_GG_ || bIndexType_SGT_) ? 180 : 266;
    if (D.wtype() == 4 || D.wtype() == 1029 || D.wtype() == 1028) v = 180;
    if ((bIndexType_HGT_ || bIndexType_GG_ || bIndexType_SGT_) &&
        (D.hcd().has_starttime() || D.hcd().has_cas_refprice()))
        v = 210;
    if (D.wtype() == 32) {
        v = 187;
        if (backScrollView_) setScrollViewSubViewFrame(backScrollView_->frame());
    }
    if (D.gz_types().has_gzfc_type()) v = 210;
    // The chosen value is in design units, so 180 with a height factor of 1.1 becomes 198.
    expandInfoHeight_ = v * design_scale::heightFactor();
    if (stockInformationView_) stockInformationView_->setExpandHeight(expandInfoHeight_);

    // A connect kind the reply names is added to what the screen holds; a reply naming neither clears both.
    const StockKind kind = stockKindOf(StockKindSource::ShownReply, D.wtype(), D.marketid());
    if (kind.shanghaiConnect)
        bIndexType_HGT_ = true;
    else if (kind.shenzhenConnect)
        bIndexType_SGT_ = true;
    else
        bIndexType_HGT_ = bIndexType_SGT_ = false;
    // Unlike the connect flags, this one is overwritten by every reply. It has to be settled
    // before the chart area is laid out, because the layout and the order book below depend on it.
    bIndexType_ = kind.index;

    if (fsVerticalView_) {
        // The frame is moved to origin 0, 0, since the subviews are placed in the chart area's own
        // coordinates.
        const Rect area = fsVerticalView_->frame();
        setFSVerticalSubViewFrame({0, 0, area.size.width, area.size.height}, !bIndexType_);
    }
    if (FSView_) {
        FSView_->setBasefsData(reply);
        FSView_->setNeedsDisplay();
    }
    // An index has no order book or ticks to show, so both panels are left alone for it.
    if (!bIndexType_ && buySellFiveView_ && fenBiView_) {
        showOrderBookAndTicks(*buySellFiveView_, *fenBiView_, reply, design_scale::scaled(12));
    }

    // This compares with the old mark and must run before the next line overwrites it. It is true
    // when a mark appears where none was held; a changed mark doesn't count.
    const bool newMark = !sPszMark_ && D.has_pszmark();
    sPszMark_ = D.has_pszmark() ? std::optional<std::string>(D.pszmark()) : std::nullopt;
    NUV_HistoryStockDataStroe::addHistoryStock(D.stock_code(), nMarketId_, D.stock_name(), D.wtype());
    setNavBarTitle(D.stock_name(), D.stock_code(), int16_t(D.wstockstatus()), D.bsuspended(), D.nrqsj(), D.nrqsj(),
                   sPszMark_);
    // The toolbar is refreshed last, after the mark and title are in place.
    if (newMark) referToolView();
}

// ---- the title bar ---------------------------------------------------------------------------------------------

void NUV_FSKLineVerViewController::setNavBarTitle(const std::optional<std::string>& nameIn, const std::string& code,
                                                  int16_t states, bool, int64_t date, int64_t time,
                                                  const std::optional<std::string>& mark) {
    const std::string name = nameIn.value_or("");
    // The news pages take the stock's name from here, so they follow each title change.
    if (auto info = newsViewController()->stockInfo()) info->stockName = name;
    const bool connect = bIndexType_HGT_ || bIndexType_SGT_;
    // The title view is made once and then updated. The first call has no place for the mark or
    // the Hong Kong flag, so these reach the title from the second call on.
    if (!titleView_) {
        titleView_ = StockTitleView::create(name, code, connect, states, date, time);
        navigationItem()->setTitleView(titleView_);
    } else {
        titleView_->showQuote(name, code, states, date, mark, bIndexType_GG_);
    }
    // This can turn the flag on but not off; clearForNewStock resets it for another stock. The
    // setting must be on, and market 4, connect stocks and indices are left out.
    // URLDataReceiverDidFinish reads the flag to add the toolbar button.
    if (NUV_SettingManager::shareInstance()->bSupportSwitchRZRQ && nMarketId_ != 4 && !connect && !bIndexType_)
        bTypeRZRQ_ = true;
}
