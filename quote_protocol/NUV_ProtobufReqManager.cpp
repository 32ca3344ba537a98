/*
 * Builds the protobuf messages of the quote service and wraps them in HTTP request objects. Small
 * builders fill single messages, which callers combine into entries; the multi-request functions
 * copy those entries into one top message, and makeRequest adds the function numbers and the path.
 * A request is then handed to the requester, if there is one, and returned. The code list is the
 * exception: its request is started here directly on the shared connection.
 */
#include "quote_protocol/NUV_ProtobufReqManager.h"

#include "net/NUV_ConnectionManager.h"
#include "net/URLDataReceiverDelegate.h"
#include "quote_protocol/NUV_ProtobufHangQingReq.h"
#include "startup/settings/store/NUV_SettingManager.h"

namespace {

// The requester is called last, so it sees a request whose message, function numbers and path are
// already set. It may be null; then the caller gets the request without any hand-over. The pointer
// is used only during this call and is not stored here.
std::shared_ptr<NUV_ProtobufHangQingReq> makeRequest(std::shared_ptr<google::protobuf::Message> message,
                                                     int16_t slaveFun, const char* funUrl,
                                                     NUV_RequestWithBaseReq* requester) {
    auto req = NUV_ProtobufHangQingReq::create();
    req->gpbMessage = std::move(message);
    req->mainFun = 1;
    req->slaveFun = slaveFun;
    req->funUrl = funUrl;
    if (requester) requester->requestWithBaseReq(req);
    return req;
}

// Entries are copied by value, so changing a caller's message afterwards does not alter the
// request. Null entries are skipped, which means that the top message can hold fewer entries than
// the list, or none, and that positions may shift against the caller's list.
template <class Top, class Entry>
std::shared_ptr<Top> wrap(const std::vector<std::shared_ptr<Entry>>& reqs) {
    auto top = std::make_shared<Top>();
    for (auto& r : reqs)
        if (r) *top->add_reqs() = *r;
    return top;
}

} // namespace

// The 64-bit arguments are narrowed to the 32-bit fields of the message, so values must fit there.
// The bit map keeps its 64 bits through the signed cast: with the top bit set it becomes a
// negative number, but no flag is lost.
std::shared_ptr<protobuf::rank_option> NUV_ProtobufReqManager::nuv_rankOption(int64_t type, int64_t sort, bool direct,
                                                                              int64_t from, int64_t count,
                                                                              uint64_t fieldsBitMap) {
    auto o = std::make_shared<protobuf::rank_option>();
    o->set_wtype(int32_t(type));
    o->set_bsort(int32_t(sort));
    o->set_bdirect(direct);
    o->set_wfrom(int32_t(from));
    o->set_wcount(int32_t(count));
    o->set_fields_bitmap(int64_t(fieldsBitMap));
    return o;
}

std::shared_ptr<protobuf::stock_kline_req> NUV_ProtobufReqManager::nuv_klineReq(int64_t kxType, int64_t kxDate,
                                                                                int64_t kxTime, int64_t kxCount,
                                                                                int64_t fqType, bool reqNewKLine) {
    auto k = std::make_shared<protobuf::stock_kline_req>();
    k->set_wkxtype(int32_t(kxType));
    k->set_dwkxdate(int32_t(kxDate));
    k->set_dwkxtime(int32_t(kxTime));
    k->set_wkxcount(int32_t(kxCount));
    k->set_wfqtype(int32_t(fqType));
    // Set only when wanted; otherwise the field keeps its default instead of being written as
    // false.
    if (reqNewKLine) k->set_reqnewklines(true);
    return k;
}

// The short form passes 0 for date and time and asks for the new K-lines, which the long form
// leaves to its caller.
std::shared_ptr<protobuf::stock_kline_req> NUV_ProtobufReqManager::nuv_klineReq(int64_t kxType, int64_t kxCount,
                                                                                int64_t fqType) {
    return nuv_klineReq(kxType, 0, 0, kxCount, fqType, true);
}

std::shared_ptr<protobuf::stock_timeDivision_req> NUV_ProtobufReqManager::nuv_fsReq(int64_t date, int64_t time) {
    auto f = std::make_shared<protobuf::stock_timeDivision_req>();
    f->set_dwfsdate(int32_t(date));
    f->set_dwfstime(int32_t(time));
    return f;
}

std::shared_ptr<protobuf::stock_tradeDetail_req> NUV_ProtobufReqManager::nuv_fbReq(int64_t count) {
    auto f = std::make_shared<protobuf::stock_tradeDetail_req>();
    f->set_count(int32_t(count));
    return f;
}

// Fills only the part that identifies the stock and the wanted fields. The K-line, time-division
// and trade-detail parts are attached by the other overload. A missing code leaves its field
// unset.
std::shared_ptr<protobuf::stock_united_req>
NUV_ProtobufReqManager::nuv_stockUnitedReq(int64_t marketId, const std::optional<std::string>& code, int64_t type,
                                           uint64_t fieldsBitMap) {
    auto s = std::make_shared<protobuf::stock_united_req>();
    s->set_wmarketid(int32_t(marketId));
    if (code) s->set_spszcode(*code);
    s->set_wtype(int32_t(type));
    s->set_fields_bitmap(int64_t(fieldsBitMap));
    return s;
}

// Changes the given request in place and returns the same pointer, so every holder of it sees the
// change. A null part clears its field, so a reused request keeps nothing from earlier use:
// passing only kline removes an old time-division and trade-detail part. The parts themselves are
// copied. A null request is returned as null.
std::shared_ptr<protobuf::stock_united_req>
NUV_ProtobufReqManager::nuv_stockUnitedReq(const std::shared_ptr<protobuf::stock_united_req>& req,
                                           const std::shared_ptr<protobuf::stock_kline_req>& kline,
                                           const std::shared_ptr<protobuf::stock_timeDivision_req>& fs,
                                           const std::shared_ptr<protobuf::stock_tradeDetail_req>& fb) {
    if (!req) return req;
    if (kline)
        *req->mutable_kline_req() = *kline;
    else
        req->clear_kline_req();
    if (fs)
        *req->mutable_timedivision_req() = *fs;
    else
        req->clear_timedivision_req();
    if (fb)
        *req->mutable_tradedetail_req() = *fb;
    else
        req->clear_tradedetail_req();
    return req;
}

std::shared_ptr<protobuf::selectedStocks_req>
NUV_ProtobufReqManager::nuv_selectStockReq(const std::optional<std::string>& codes,
                                           const std::optional<std::string>& markets, const RankOption& option) {
    auto s = std::make_shared<protobuf::selectedStocks_req>();
    if (codes) s->set_pszcodes(*codes);
    if (markets) s->set_marketlist(*markets);
    // Calling mutable_options would create the submessage, so it is touched only when there is an
    // option to copy; otherwise the field stays absent.
    if (option) *s->mutable_options() = *option;
    return s;
}

std::shared_ptr<protobuf::blockRank_req> NUV_ProtobufReqManager::nuv_blockRankReq(const RankOption& option) {
    auto b = std::make_shared<protobuf::blockRank_req>();
    if (option) *b->mutable_options() = *option;
    return b;
}

std::shared_ptr<protobuf::stockRank_req>
NUV_ProtobufReqManager::nuv_stockRankReq(int64_t marketId, const std::optional<std::string>& bkCode,
                                         const RankOption& option) {
    auto s = std::make_shared<protobuf::stockRank_req>();
    if (option) *s->mutable_options() = *option;
    s->set_wmarketid(int32_t(marketId));
    // Unlike the optional texts of the other builders, this one is written even when missing, as
    // an empty string.
    s->set_sbkcode(bkCode.value_or(""));
    return s;
}

// Despite its name, this function only builds the request and passes it to superClass; any sending
// is up to that object or to the caller who receives the result. The other multi-request functions
// work the same way and differ in message type, function number and path.
std::shared_ptr<NUV_ProtobufHangQingReq> NUV_ProtobufReqManager::nuv_sendMultiStockUnitedReq(
    const std::vector<std::shared_ptr<protobuf::stock_united_req>>& reqs, NUV_RequestWithBaseReq* superClass) {
    return makeRequest(wrap<protobuf::multi_stock_united_req>(reqs), 21, "quote/pb_stockUnited", superClass);
}

std::shared_ptr<NUV_ProtobufHangQingReq> NUV_ProtobufReqManager::nuv_sendMultiSelectedStocksReq(
    const std::vector<std::shared_ptr<protobuf::selectedStocks_req>>& reqs, NUV_RequestWithBaseReq* superClass) {
    return makeRequest(wrap<protobuf::multi_selectedStocks_req>(reqs), 22, "quote/pb_selected", superClass);
}

// Sends a message without entries. It shares function number 22 with the selected-stocks request,
// so the two differ by path and not by number.
std::shared_ptr<NUV_ProtobufHangQingReq>
NUV_ProtobufReqManager::nuv_sendQHMultiSelectedStocksReqsuperClass(NUV_RequestWithBaseReq* superClass) {
    return makeRequest(std::make_shared<protobuf::multi_selectedStocks_req>(), 22, "quote/pb_futures_index",
                       superClass);
}

std::shared_ptr<NUV_ProtobufHangQingReq>
NUV_ProtobufReqManager::nuv_sendMultiBlockRankReq(const std::vector<std::shared_ptr<protobuf::blockRank_req>>& reqs,
                                                  NUV_RequestWithBaseReq* superClass) {
    return makeRequest(wrap<protobuf::multi_blockRank_req>(reqs), 24, "quote/pb_blockRank", superClass);
}

std::shared_ptr<NUV_ProtobufHangQingReq>
NUV_ProtobufReqManager::nuv_sendMultiStockRankReq(const std::vector<std::shared_ptr<protobuf::stockRank_req>>& reqs,
                                                  NUV_RequestWithBaseReq* superClass) {
    return makeRequest(wrap<protobuf::multi_stockRank_req>(reqs), 25, "quote/pb_stockRank", superClass);
}

// No requester is passed, so this only builds the request, and nuv_sendCodeListReq can start it
// with a delegate of its own.
std::shared_ptr<NUV_ProtobufHangQingReq>
NUV_ProtobufReqManager::codeListRequest(int64_t version, const std::optional<std::string>& uuidVersion) {
    auto msg = std::make_shared<protobuf::codeList_req>();
    msg->set_version(int32_t(version));
    if (uuidVersion) msg->set_uuid_version(*uuidVersion);
    return makeRequest(msg, 23, "quote/pb_codeList", nullptr);
}

// Asks for the code list by the versions held in the settings. An empty stored uuid is passed on
// as missing, so the field is left out of the message. The delegate is held weakly, so this call
// does not keep it alive.
std::shared_ptr<NUV_ProtobufHangQingReq>
NUV_ProtobufReqManager::nuv_sendCodeListReq(const std::weak_ptr<URLDataReceiverDelegate>& delegate) {
    auto settings = NUV_SettingManager::shareInstance();
    std::optional<std::string> uuid;
    if (!settings->sKeyBoarduuidVersion.empty()) uuid = settings->sKeyBoarduuidVersion;
    auto req = codeListRequest(settings->nKeyBoardVersion, uuid);
    // codeListRequest gives 1 and 23, so the request passes this test and is started before it is
    // returned; a caller must not start it again.
    if (req->mainFun != 0 && req->slaveFun != 0) NUV_ConnectionManager::connection()->startRequest(req, delegate);
    return req;
}
