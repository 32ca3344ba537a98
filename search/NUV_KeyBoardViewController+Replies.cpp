// The screen's replies (the cloud code query, the quote-list mode's quotes) and the quote-list mode's requests.

#include "net/NUV_BaseDataControl.h"
#include "net/ReceiverData.h"
#include "platform/core/Text.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "quote_protocol/NFloat.h"
#include "quote_protocol/binary/NUV_CodeListData.h"
#include "quote_protocol/binary/NUV_StockCodeCloudQuerryRes.h"
#include "quote_protocol/binary/NUV_ZiXuanData.h"
#include "quote_protocol/binary/NUV_ZiXuanRes.h"
#include "search/NUV_KeyBoardViewController.h"
#include "search/NUV_TGSearchTableViewCell.h"

#include "quote.pb.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>

namespace {

constexpr int64_t kQuoteMarket = 3;
constexpr int16_t kIndexCodeType = 16;
// Prices are parsed from text into doubles, so equality needs a margin: 11.00 against a limit of
// 11.00 matches, 10.99 does not.
constexpr double kPriceTolerance = 0.00001;

// A missing value reads as 0, as does text that atof cannot parse.
double priceOf(const std::shared_ptr<NFloat>& value) { return value ? std::atof(value->toString().c_str()) : 0; }

// The order decides: a suspended stock is reported as such before its prices are looked at, and
// the upper limit is tried before the lower.
int32_t statusOf(const NUV_ZiXuanData& quote) {
    if (quote.bSuspended) return NUV_TGSearchTableViewCell::kStatusSuspended;
    const double latest = priceOf(quote.nZjcj);
    if (NUV_KeyBoardViewController::isZhangTingOrDieTing(latest, priceOf(quote.nLimUp)))
        return NUV_TGSearchTableViewCell::kStatusCeiling;
    if (NUV_KeyBoardViewController::isZhangTingOrDieTing(latest, priceOf(quote.nLimDown)))
        return NUV_TGSearchTableViewCell::kStatusLimitDown;
    return NUV_TGSearchTableViewCell::kStatusTrading;
}

} // namespace

// ---- replies ----

void NUV_KeyBoardViewController::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) {
    NUV_BaseViewController::URLDataReceiverDidFinish(reply);
    // The type of the parsed data tells the two replies apart. The cloud handler also gets the
    // text that was asked for, because the field may hold another by now.
    if (auto cloud = reply->dataAs<NUV_StockCodeCloudQuerryRes>())
        handleCloudReply(*cloud, queriedText(reply->url.value_or("")));
    else if (auto quotes = reply->dataAs<NUV_ZiXuanRes>())
        handleQuoteReply(*quotes);
}

void NUV_KeyBoardViewController::URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& reply) {
    NUV_BaseViewController::URLDataReceiverDidFinishButError(reply);
    // Cleared for either kind of failure; left set, it would make quoteWindowAfterScroll refuse
    // further requests.
    bMoreLoading_ = false;
    // Failed quotes leave the rows as they are; any other failure counts as a failed cloud query.
    if (reply->dataAs<NUV_ZiXuanRes>()) return;
    apply(KeyBoardResultList::afterCloudFailure(list_));
}

void NUV_KeyBoardViewController::URLDataReceiverFail(const std::shared_ptr<ReceiverData>& reply,
                                                     const std::optional<platform::Error>& error) {
    NUV_BaseViewController::URLDataReceiverFail(reply, error);
    bMoreLoading_ = false;
    // The reply may be null here, and then it is handled as a cloud failure.
    if (reply && reply->dataAs<NUV_ZiXuanRes>()) return;
    apply(KeyBoardResultList::afterCloudFailure(list_));
}

// The text a cloud query asked for, from its address ("quote/cloud_dm/?" and the encoded text).
std::string NUV_KeyBoardViewController::queriedText(const std::string& url) {
    // "quote/cloud_dm/?60" gives "60"; an address without a question mark, or with text that
    // cannot be decoded, gives an empty string.
    const auto mark = url.find('?');
    if (mark == std::string::npos) return "";
    return platform::text::percentDecode(std::string_view(url).substr(mark + 1)).value_or("");
}

void NUV_KeyBoardViewController::handleCloudReply(const NUV_StockCodeCloudQuerryRes& reply,
                                                  const std::string& queried) {
    Rows rows;
    for (const auto& entry : reply.codeListArr)
        rows.push_back(std::make_shared<protobuf::codeList_add_repeated>(
            NUV_CodeListData::dictionaryToCodeListData(entry->codeListDataToDictionary())));
    // Both the queried text and the present one go along, so the list model can compare them.
    apply(KeyBoardResultList::afterCloudRows(list_, mode(), rows, queried, fieldText()));
}

NUV_KeyBoardViewController::Rows NUV_KeyBoardViewController::sortWithResultArray(const Rows& rows) {
    return KeyBoardResultList::cloudOrder(rows);
}

void NUV_KeyBoardViewController::handleQuoteReply(const NUV_ZiXuanRes& reply) {
    bMoreLoading_ = false;
    for (const auto& quote : reply.arrZiXuan) {
        const std::string code = quote->sPszCode.value_or("");
        // An entry of this type leaves the list instead of getting a status.
        if (quote->nType == kIndexCodeType) {
            removeObjectFromResultArrWithCode(code, quote->nMarketID);
            continue;
        }
        // Keyed by code and market, since a code alone may occur in two markets: code 000001 in
        // market 2 is stored under "000001_2".
        rowFacts_.statuses[code + "_" + std::to_string(quote->nMarketID)] = std::to_string(statusOf(*quote));
    }
    reloadTableView();
}

void NUV_KeyBoardViewController::removeObjectFromResultArrWithCode(const std::string& code, int64_t market) {
    list_ = KeyBoardResultList::withoutEntry(std::move(list_), code, market);
}

bool NUV_KeyBoardViewController::isZhangTingOrDieTing(double price, double limitPrice) {
    return std::fabs(price - limitPrice) < kPriceTolerance;
}

// ---- quote-list requests ----

void NUV_KeyBoardViewController::changeResultStr() {
    // Quote requests send these two strings, not the list itself, so they have to be made anew
    // when the entries change.
    std::tie(resultCodeString_, resultMarketString_) = KeyBoardResultList::quoteCodes(list_.entries);
}

void NUV_KeyBoardViewController::requestZiXuanHangQing() { loadMorDataWithScrollEndPoint(0); }

void NUV_KeyBoardViewController::loadMorDataWithScrollEndPoint(int64_t from) {
    NUV_BaseDataControl::sendZiXuanReq(kQuoteMarket, resultCodeString_, resultMarketString_, kQuoteCount, from, 0, 1,
                                       this);
}

int64_t NUV_KeyBoardViewController::quoteWindowStart(int64_t firstVisibleRow, int64_t visibleRows) {
    // Centres the requested window on the visible rows and keeps it from starting below 0. Were
    // kQuoteCount 20, a first row of 15 with 8 visible would give 15 - 6 - 1 = 8.
    return std::max<int64_t>(0, firstVisibleRow - (kQuoteCount - visibleRows) / 2 - 1);
}

void NUV_KeyBoardViewController::quoteWindowAfterScroll() {
    // Needs a drag by the user first, and lets one scroll request run at a time.
    if (!mode().followsQuotes() || !bDownUpScroll_ || bMoreLoading_) return;
    const auto& table = *tableView();
    // The cast cuts to whole rows: an offset of 200 with rows of 56 gives row 3.
    const int64_t first = int64_t(table.contentOffset().y / rowHeight_);
    const int64_t visible = int64_t(table.frame().size.height / rowHeight_);
    bMoreLoading_ = true;
    loadMorDataWithScrollEndPoint(quoteWindowStart(first, visible));
}

void NUV_KeyBoardViewController::scrollViewDidEndDragging(platform::ui::ScrollView&, bool decelerate) {
    bDownUpScroll_ = true;
    // A list still gliding is handled in scrollViewDidEndDecelerating, where its final offset is
    // known.
    if (!decelerate) quoteWindowAfterScroll();
}

void NUV_KeyBoardViewController::scrollViewDidEndDecelerating(platform::ui::ScrollView&) {
    bDownUpScroll_ = true;
    quoteWindowAfterScroll();
}
