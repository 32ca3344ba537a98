// What the detail screen asks the quote service for and when: the records it opens with, the combined request of
// each refresh, the constituents request of an index, the bar taps and the refresh triggers.
#include "stock_detail/NUV_FSKLineVerViewController.h"

#include "charts/NUV_BuySellFiveRangeView.h"
#include "charts/NUV_FenBiView.h"
#include "charts/NUV_KLineView.h"
#include "f10/NUV_FSNewsMainViewController.h"
#include "foundation/NUV_LocalizedText.h"
#include "foundation/NUV_PublicMethod.h"
#include "me/ma_settings/NUV_SystemSetManager.h"
#include "net/NUV_ConnectionManager.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "quote.pb.h"
#include "quote_protocol/NUV_ProtobufReqManager.h"
#include "quote_protocol/binary/NUV_CodeListData.h"
#include "quote_protocol/binary/NUV_PaiXuData.h"
#include "quote_protocol/binary/NUV_ZiXuanData.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "stock_detail/NUV_FSKLineHorViewController.h"
#include "stock_detail/NUV_StockInformationView.h"
#include "stock_detail/StockKind.h"
#include "widgets/NUV_SegmentedControlView.h"

#include <cstdlib>

namespace {

// The first of the keys that holds a text or a number, as text.
std::optional<std::string> textAt(const platform::Value& row, std::initializer_list<const char*> keys) {
    // A key whose value is neither text nor number is passed over, so a later key can still
    // answer. A row with the number 700 under "stockCode" and nothing usable under "code" gives
    // "700".
    for (const char* key : keys) {
        const auto& value = row[key];
        if (value.isString()) return value.asString();
        if (value.isNumber()) return value.numberDescription();
    }
    return std::nullopt;
}

} // namespace

// ---- opening ---------------------------------------------------------------------------------------------------

std::shared_ptr<protobuf::stock_details_data> NUV_FSKLineVerViewController::reqStockData() const {
    // Only a record of the details kind is returned; for the other kinds of record the answer is
    // null, even when a stock is set.
    if (const auto* record = std::get_if<std::shared_ptr<protobuf::stock_details_data>>(&reqStockRecord))
        return *record;
    return nullptr;
}

// Drops everything that belongs to the stock shown so far. sCode_ and nMarketId_ are left to the
// caller, which writes the new ones straight afterwards.
void NUV_FSKLineVerViewController::clearForNewStock() {
    // With no held reply, the next one is accepted whatever its period, and nothing of the old
    // stock can be merged into it.
    lastStockRes.reset();
    fsKLineDic.clear();
    reqDate = reqTime = 0;
    sPszMark_.reset();
    sCodeName_.reset();
    nCodeType_ = 0;
    bIndexType_ = bIndexType_HGT_ = bIndexType_SGT_ = bIndexType_GG_ = bIndexType_GZ_ = bIndexType_LOF_ = false;
    bTypeRZRQ_ = false;
    // Requests still under way were made for the old stock, so they are cancelled before new ones
    // go out.
    NUV_ConnectionManager::connection()->cancelObjectRequest(this);
    dropNewsViewController();
}

void NUV_FSKLineVerViewController::takeStockKind(const StockKind& kind) {
    // The index and connect kinds are the record's alone; the others, once found, stay with the stock.
    bIndexType_ = kind.index;
    bIndexType_HGT_ = kind.shanghaiConnect;
    bIndexType_SGT_ = kind.shenzhenConnect;
    // Because of the "or", a row that doesn't show the kind can't erase one found earlier.
    // clearForNewStock is what sets these three back to false.
    bIndexType_GG_ = bIndexType_GG_ || kind.hongKong;
    bIndexType_GZ_ = bIndexType_GZ_ || kind.bond;
    bIndexType_LOF_ = bIndexType_LOF_ || kind.listedFund;
}

void NUV_FSKLineVerViewController::takeStockIdentity(const std::string& code, int64_t marketId,
                                                     const std::optional<std::string>& name, int64_t codeType) {
    // The comparison must come before the members are overwritten. The first stock on an empty
    // screen isn't another one, so nothing is cleared for it; the same code in a different market
    // is.
    const bool another = !sCode_.empty() && (code != sCode_ || marketId != nMarketId_);
    // Clearing comes first because it also resets the name and code type, which are written just
    // below.
    if (another) clearForNewStock();
    sCode_ = code;
    nMarketId_ = marketId;
    sCodeName_ = name;
    nCodeType_ = codeType;
}

void NUV_FSKLineVerViewController::setReqStockData(const std::shared_ptr<protobuf::stock_united_rep>& reply) {
    // The first reply completes a stock opened without its kind; the list's own record stays, since swiping finds
    // the stock's place in the list by it.
    if (std::holds_alternative<std::monostate>(reqStockRecord) ||
        std::holds_alternative<std::shared_ptr<protobuf::stock_united_rep>>(reqStockRecord))
        reqStockRecord = reply;
    // The flags go off before the null check, so an empty reply leaves no kind from the previous
    // stock.
    bIndexType_ = bIndexType_HGT_ = bIndexType_SGT_ = false;
    if (!reply) return;
    const auto& d = reply->details_data();
    // This stores wtype as the code type. Once it isn't 0, setFSKLineData no longer calls this
    // method for later replies.
    takeStockIdentity(d.stock_code(), d.marketid(), d.stock_name(), d.wtype());
    replaceNewsViewController();
    if (backScrollView_) setScrollViewSubViewFrame(backScrollView_->frame());
    // There is no startIfShown here, unlike in the record overloads: the stock's data has just
    // arrived, so no first request is needed.
    takeStockKind(stockKindOf(StockKindSource::CombinedReply, d.wtype(), d.marketid()));
    setNavBarTitle(sCodeName_, sCode_, 0, true, 0, 0, d.has_pszmark() ? std::optional(d.pszmark()) : std::nullopt);
}

void NUV_FSKLineVerViewController::setReqStockData(const std::shared_ptr<protobuf::stock_details_data>& record) {
    reqStockRecord = record;
    bIndexType_ = bIndexType_HGT_ = bIndexType_SGT_ = false;
    if (!record) return;
    takeStockIdentity(record->stock_code(), record->marketid(), record->stock_name(), record->wtype());
    // The kind goes before the title, since setNavBarTitle reads the kind flags.
    takeStockKind(stockKindOf(StockKindSource::DetailsRow, record->wtype(), record->marketid()));
    // No quote is known yet, so state, date and time are passed as 0 until the first reply fills
    // them through setFSKLineData.
    setNavBarTitle(sCodeName_, sCode_, 0, true, 0, 0,
                   record->has_pszmark() ? std::optional(record->pszmark()) : std::nullopt);
    startIfShown();
}

void NUV_FSKLineVerViewController::setReqStockData(const std::shared_ptr<protobuf::codeList_add_repeated>& record) {
    reqStockRecord = record;
    bIndexType_ = bIndexType_HGT_ = bIndexType_SGT_ = false;
    if (!record) return;
    takeStockIdentity(record->code(), record->market_id(), record->name(), record->code_type());
    // A list row's code type is read under its own source, ListRow, so it isn't interchangeable
    // with the wtype of a details row.
    takeStockKind(stockKindOf(StockKindSource::ListRow, record->code_type(), record->market_id()));
    setNavBarTitle(sCodeName_, sCode_, 0, true, 0, 0,
                   record->has_pszmark() ? std::optional(record->pszmark()) : std::nullopt);
    startIfShown();
}

namespace {

// The three list-row kinds share their fields' meaning; a ranking row's kind reads as a quote row's.
template <class Row>
void takeListRow(NUV_FSKLineVerViewController& screen, const Row& row, int64_t codeType, StockKindSource source) {
    // The identity must be taken before this, because clearForNewStock would erase the mark. The
    // title gets no mark yet, but the stored one lets setFSKLineData tell a new mark from a known
    // one.
    screen.sPszMark_ = row.sPszMark;
    screen.takeStockKind(stockKindOf(source, codeType, row.nMarketID));
    screen.setNavBarTitle(screen.sCodeName_, screen.sCode_, 0, true, 0, 0, std::nullopt);
}

} // namespace

void NUV_FSKLineVerViewController::setReqStockData(const std::shared_ptr<NUV_ZiXuanData>& record) {
    reqStockRecord = record;
    bIndexType_ = bIndexType_HGT_ = bIndexType_SGT_ = false;
    if (!record) return;
    // A row without a code gives an empty one, and sendStockUnitedRequest sends nothing for an
    // empty code.
    takeStockIdentity(record->sPszCode.value_or(""), record->nMarketID, record->sPszName, record->nType);
    takeListRow(*this, *record, record->nType, StockKindSource::ListRow);
    startIfShown();
}

void NUV_FSKLineVerViewController::setReqStockData(const std::shared_ptr<NUV_PaiXuData>& record) {
    reqStockRecord = record;
    bIndexType_ = bIndexType_HGT_ = bIndexType_SGT_ = false;
    if (!record) return;
    takeStockIdentity(record->sPszCode.value_or(""), record->nMarketID, record->sPszName, record->nType);
    // A ranking row's type is looked up like that of a details row, while the other two binary
    // rows use ListRow.
    takeListRow(*this, *record, record->nType, StockKindSource::DetailsRow);
    startIfShown();
}

void NUV_FSKLineVerViewController::setReqStockData(const std::shared_ptr<NUV_CodeListData>& record) {
    reqStockRecord = record;
    bIndexType_ = bIndexType_HGT_ = bIndexType_SGT_ = false;
    if (!record) return;
    takeStockIdentity(record->sPszCode.value_or(""), record->nMarketID, record->sPszName, record->nCodeType);
    takeListRow(*this, *record, record->nCodeType, StockKindSource::ListRow);
    startIfShown();
}

// Opens a stock from a loose row, such as one passed by a router. Code and market must both be
// found, or the row is just stored and the shown stock stays. Market text that doesn't start with
// a number becomes 0.
void NUV_FSKLineVerViewController::setReqStockData(const platform::Value& row) {
    reqStockRow_ = row;
    auto code = textAt(row, {"code", "stockCode", "keyCode"});
    auto market = textAt(row, {"marketId", "market_id", "marketID"});
    if (code && market) setCode(*code, std::atoll(market->c_str()));
}

// Switches by code and market alone. For another stock clearForNewStock has set the code type to
// 0, so the first reply completes the kind through setFSKLineData.
void NUV_FSKLineVerViewController::setCode(const std::string& code, int64_t marketId) {
    const bool another = !sCode_.empty() && (code != sCode_ || marketId != nMarketId_);
    if (another) clearForNewStock();
    bIndexType_ = false;
    // This differs from the test above for the first stock: going from an empty code to "600000"
    // clears nothing but does start the page. Setting the same stock again does neither.
    const bool changed = code != sCode_ || marketId != nMarketId_;
    sCode_ = code;
    nMarketId_ = marketId;
    if (changed) startIfShown();
}

void NUV_FSKLineVerViewController::startIfShown() {
    // Lists push the screen before they hand it the stock, and the router switches a shown screen to another
    // stock: once on show, the page is laid out for the stock's kind and its first requests go out.
    if (!isViewLoaded() || !view()->window() || !backScrollView_) return;
    // Views are laid out by the new kind before the requests go out, so the replies fill panels
    // already in their places.
    setScrollViewSubViewFrame(backScrollView_->frame());
    if (fsVerticalView_) setFSVerticalSubViewFrame(fsVerticalView_->frame(), !bIndexType_);
    showAdjustmentButtonByKind();
    referToolView();
    handMovementRefresh();
}

// ---- requests --------------------------------------------------------------------------------------------------

int64_t NUV_FSKLineVerViewController::fqTypeForPeriod(int64_t kLineType) const {
    // Price adjustment applies to these three bar types; for others the answer is 0, meaning none.
    if (kLineType != 513 && kLineType != 769 && kLineType != 1025) return 0;
    if (!NUV_SystemSetManager::bSupportFSKLineFQ()) return 0;
    bool adjustable = false;
    // Held bars say themselves whether they need adjusting. Before there are any, the code type
    // and market decide, so the first request already carries the user's choice.
    if (lastStockRes && lastStockRes->kline_data().kline_data_arr_size() > 0)
        adjustable = lastStockRes->kline_data().needfq();
    else
        adjustable = NUV_PublicMethod::isHasFQWithCodeType(nCodeType_, nMarketId_);
    return adjustable ? NUV_SupportFunManager::shareInstance()->nFSKLineFQSelectIndex : 0;
}

void NUV_FSKLineVerViewController::sendStockUnitedRequest(int64_t kLineType, int64_t date, int64_t time, int64_t fqType,
                                                          int32_t ticks) {
    // Without a code there is nothing to ask for, so callers needn't check it themselves.
    if (sCode_.empty()) return;
    using M = NUV_ProtobufReqManager;
    // Code type 32 asks for its own set of fields; the choice uses the type held now, which is 0
    // until a stock opened by code has its first reply.
    auto stock = M::nuv_stockUnitedReq(nMarketId_, sCode_, 0, nCodeType_ == 32 ? kBondFieldsBitMap : kFieldsBitMap);
    // One request brings the quote fields, the chart and the ticks together. Type 0 asks for
    // time-sharing points and uses the time alone, ignoring date and adjustment; any other type
    // asks for bars.
    if (kLineType == 0)
        M::nuv_stockUnitedReq(stock, nullptr, M::nuv_fsReq(0, time), M::nuv_fbReq(ticks));
    else
        M::nuv_stockUnitedReq(stock, M::nuv_klineReq(kLineType, date, time, kChartBars, fqType, true), nullptr,
                              M::nuv_fbReq(ticks));
    // Passing this screen as receiver brings the answer to URLDataReceiverDidFinish.
    M::nuv_sendMultiStockUnitedReq({stock}, this);
}

namespace {

// The refresh's chart request by the stored period.
void sendRefreshRequest(NUV_FSKLineVerViewController& screen) {
    if (screen.sCode_.empty()) return;
    const auto settings = NUV_SupportFunManager::shareInstance();
    // The cache setting decides both ends of a refresh. When on, the request continues from
    // reqDate and reqTime and the reply is merged; when off, zeros ask from the start, because the
    // reply then replaces the held one.
    const bool cache = settings->bSupportFSKLineCashe;
    const int64_t p = settings->nFSKLineSegSelectIndex;
    if (p <= 0) {
        screen.sendStockUnitedRequest(0, 0, cache ? screen.reqTime : 0, 0, 20);
        return;
    }
    int64_t type = 0, fq = 0;
    // Tabs 1 to 3 index the type list directly, and only they can carry an adjustment.
    if (p < 4) {
        type = screen.KLineTypeArray_[size_t(p)];
        fq = screen.fqTypeForPeriod(type);
    } else {
        // Tab 4 stands for the minute periods, whose own index picks the type. With p 4 and m 1
        // the second minute type is asked for; with m -1 nothing is chosen yet and nothing is
        // sent.
        const int64_t m = settings->nMinKLineSegSelectIndex;
        if (m < 0 || m >= int64_t(screen.MinKLineTypeArray_.size())) return;
        type = screen.MinKLineTypeArray_[size_t(m)];
    }
    if (type <= 0) return;
    screen.sendStockUnitedRequest(type, cache ? screen.reqDate : 0, cache ? screen.reqTime : 0, fq, 20);
}

} // namespace

void NUV_FSKLineVerViewController::handMovementRefresh() {
    NUV_HangQingParentViewController::handMovementRefresh();
    sendRefreshRequest(*this);
    requestCFGData();
}

// Does the same requests as handMovementRefresh but leaves out the parent's part and also
// refreshes the fund data of the news pages.
void NUV_FSKLineVerViewController::refreshAction() {
    sendRefreshRequest(*this);
    requestCFGData();
    newsViewController()->refreshfundData();
}

void NUV_FSKLineVerViewController::autoRefresh() {
    // While the landscape screen is presented it takes over the refresh, and this one sends
    // nothing.
    if (auto horizontal = std::dynamic_pointer_cast<NUV_FSKLineHorViewController>(presentedViewController())) {
        horizontal->autoRefresh();
        return;
    }
    // Outside the market's trading time the timer sends nothing; a refresh by hand has no such
    // check.
    if (NUV_PublicMethod::isTradeTime(nMarketId_)) handMovementRefresh();
}

void NUV_FSKLineVerViewController::requestCFGData() {
    // Constituents exist for an index, so other stocks, or a switched-off setting, end here. This
    // lets every refresh call the method without asking first.
    if (!bIndexType_ || !NUV_SupportFunManager::shareInstance()->bSupportFSKLineCFG) return;
    using M = NUV_ProtobufReqManager;
    const int64_t k = NUV_SupportFunManager::shareInstance()->nCFGSegSelectIndex;
    // The tab sets the sort field and the flag after it: tab 0 gives 8 and true, tab 1 gives 8 and
    // false, tab 2 gives 10 and true.
    auto option = M::nuv_rankOption(518, k == 2 ? 10 : 8, k != 1, 0, 10, 0x8000);
    // The ranking is asked for by the block code derived from the index's code, not by the index
    // code itself.
    auto rank = M::nuv_stockRankReq(3, NUV_PublicMethod::getBanKuaiCodeWithStockCode(sCode_), option);
    M::nuv_sendMultiStockRankReq({rank}, this);
}

// ---- bar taps --------------------------------------------------------------------------------------------------

namespace {

// Gives the held reply the period's kept points (or none), so that its answers match and continue from there.
void usePeriodStore(NUV_FSKLineVerViewController& screen, int64_t type) {
    // A reference to the screen's own member, so the changes below are made to the reply that
    // later answers are merged with.
    auto& held = screen.lastStockRes;
    // The held reply takes the period's type in any case, or the new period's replies would never match it.
    if (held) held->mutable_kline_data()->set_wkxtype(int32_t(type));
    if (!NUV_SupportFunManager::shareInstance()->bSupportFSKLineCashe) return;
    // The keys are those written when replies are stored: "fs" for time-sharing, the decimal type
    // for bars.
    const std::string key = type == 0 ? "fs" : std::to_string(type);
    auto kept = screen.fsKLineDic.find(key);
    // An entry without points counts as nothing kept, so the period is then asked for from its
    // start.
    const bool hasKept = kept != screen.fsKLineDic.end() && kept->second &&
                         (type == 0 ? kept->second->timedivision_data().data_arr_size() > 0
                                    : kept->second->kline_data().kline_data_arr_size() > 0);
    if (hasKept && held) {
        if (type == 0)
            *held->mutable_timedivision_data()->mutable_data_arr() = kept->second->timedivision_data().data_arr();
        else
            *held->mutable_kline_data()->mutable_kline_data_arr() = kept->second->kline_data().kline_data_arr();
        // This reads the stored period tab, so the tap handler must have saved it already. The
        // next request then asks just for what follows the kept points.
        screen.saveReqDateAndTime();
    } else if (!hasKept) {
        // The old period's continuation point means nothing here, and its bars would otherwise be
        // merged with those of the new type. When points are kept but no reply is held, neither
        // branch runs and the caller's zeros stand.
        screen.reqDate = screen.reqTime = 0;
        if (type != 0 && held) held->mutable_kline_data()->clear_kline_data_arr();
    }
}

} // namespace

// All the screen's bars report here and are told apart by their tag. The choice is stored in the
// shared settings first, because the requests and the refresh read it from there.
void NUV_FSKLineVerViewController::segmentedControl(NUV_SegmentedControlView& control, int64_t index) {
    const auto settings = NUV_SupportFunManager::shareInstance();
    switch (control.tag()) {
    case kPeriodBarTag: {
        settings->nFSKLineSegSelectIndex = index;
        nKlineType = index;
        if (KLineView_) KLineView_->setDefaultScaleVer();
        // The fifth button isn't a period but opens and closes the minute bar. Point type 3 is the
        // closed state and 2 the open one, so a tap flips between them and sends no request.
        if (index == 4) {
            if (fsKLineSegment_->getLastButtonSegButPointType() == 3) {
                fsKLineSegment_->setSegmentControlLastButtonPoint(2);
                setMinKLineSegmentWithOpen(true);
            } else if (fsKLineSegment_->getLastButtonSegButPointType() == 2) {
                fsKLineSegment_->setSegmentControlLastButtonPoint(3);
                setMinKLineSegmentWithOpen(false);
            }
            break;
        }
        if (index >= 0 && index < 4 && !sCode_.empty()) {
            const int64_t type = KLineTypeArray_[size_t(index)];
            // Zeros are the starting point; usePeriodStore may then move them to the last kept
            // point, so it has to run before the request is built.
            reqDate = reqTime = 0;
            usePeriodStore(*this, type);
            if (type == 0)
                sendStockUnitedRequest(0, 0, reqTime, 0, 20);
            else
                sendStockUnitedRequest(type, reqDate, reqTime, fqTypeForPeriod(type), 20);
        }
        // Choosing a plain period closes the minute bar, gives the fifth button its general title
        // again and leaves no minute selected.
        fsKLineSegment_->setSegmentControlLastButtonPoint(3);
        setMinKLineSegmentWithOpen(false);
        fsKLineSegment_->setSegmentControlButtonNameWithIndex(4, NUV_LocalizedText("HQ_GGXQ_Seg_FZ"));
        if (minKLineSegment_) minKLineSegment_->setSegmentControlSelectIndex(-1);
        break;
    }
    case kMinuteBarTag: {
        settings->nMinKLineSegSelectIndex = index;
        // The index is stored even when out of range, since sendRefreshRequest checks it again
        // before use.
        if (index < 0 || index >= int64_t(MinKLineTypeArray_.size())) break;
        const int64_t type = MinKLineTypeArray_[size_t(index)];
        if (!sCode_.empty()) {
            reqDate = reqTime = 0;
            // The same order as for a plain period: the held reply takes the new type first, so
            // the answer to the request below will match it.
            usePeriodStore(*this, type);
            sendStockUnitedRequest(type, reqDate, reqTime, 0, 1);
        }
        fsKLineSegment_->setSegmentControlLastButtonPoint(3);
        setMinKLineSegmentWithOpen(false);
        // The fifth button takes the chosen minute period's title, so the choice stays visible
        // while the minute bar is closed.
        if (auto title = minKLineSegment_->getSegmentControlButtonNameWithIndex(index))
            fsKLineSegment_->setSegmentControlButtonNameWithIndex(4, *title);
        break;
    }
    case kSidePanelBarTag:
        settings->nWDMXSegSelectIndex = index;
        // Both panels share the place beside the chart, so a switch just changes which lies in
        // front and needs no request.
        if (fsVerticalView_ && buySellFiveView_ && fenBiView_) {
            if (index == 0)
                fsVerticalView_->bringSubviewToFront(buySellFiveView_.get());
            else
                fsVerticalView_->bringSubviewToFront(fenBiView_.get());
        }
        break;
    case kConstituentsBarTag:
        if (!bIndexType_) return;
        settings->nCFGSegSelectIndex = index;
        // The index stored above decides the ranking's order, so it must be saved first.
        requestCFGData();
        break;
    case kAdjustmentBarTag:
        settings->nFSKLineFQSelectIndex = index;
        // This clears the kept bars of every period, as they carry the old adjustment, and asks
        // for the current period again.
        KLineViewFuQuanButtonSelectIndex(index);
        setFQSegmentWithOpen(false);
        if (KLineView_) KLineView_->KLineViewFuQuanButtonSelectIndex(index);
        break;
    default: return;
    }
    // The cases above may have brought other views to the front, so a visible mask is raised
    // again, and the information view is raised within the scroll view.
    if (mengbanView_ && !mengbanView_->hidden()) {
        view()->bringSubviewToFront(mengbanView_.get());
        if (backScrollView_ && stockInformationView_) backScrollView_->bringSubviewToFront(stockInformationView_.get());
    }
}
