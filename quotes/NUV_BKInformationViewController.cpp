/*
 * Shows a sector ranking on top of the shared list base. setBKSecondListData stores the query, and
 * the first appearance or a header tap settles the sort and sends the request. The reply comes
 * back through the base into listTextDataArray, which sets the total and merges the records, with
 * listCellTextArray drawing each one. Refreshes ask again from the first row with the last total
 * as the count. Titles, sort fields and cells are three parallel lists, so a column change has to
 * be made in all of them.
 */
#include "quotes/NUV_BKInformationViewController.h"

#include "foundation/NUV_LocalizedText.h"
#include "foundation/NUV_PublicMethod.h"
#include "foundation/QuoteFieldText.h"
#include "net/ReceiverData.h"
#include "platform/ui/NavigationController.h"
#include "quote_protocol/NUV_ProtobufReqManager.h"
#include "quotes/NUV_HangQingListManager.h"
#include "quotes/NUV_HangQingStockListViewController.h"
#include "quotes/NUV_createListViewController.h"
#include "quotes/table/NUV_ListText.h"
#include "skin/UQ_SkinCollector.h"

#include "quote.pb.h"

#include <algorithm>
#include <cstdlib>

APP_REGISTER_CLASS(NUV_BKInformationViewController);

namespace {

std::shared_ptr<UQ_SkinCollector> colorKey(const std::string& key) { return UQ_SkinCollector::colorCollector(key); }

const char* const kNeutral = "HangQing_HS_FontColor_HangYeName";

} // namespace

// Call this before the view loads: the base's viewDidLoad works out the non-sortable columns from
// the sort fields and controller type stored here. The sort fields also have to be set before
// indexOfSortType, which searches them. Sort type 8, for example, is found at position 1; a type
// that is not in the list gives kNotFound, and the first request then goes out with sort type 0.
void NUV_BKInformationViewController::setBKSecondListData(int64_t marketId, int64_t productType, int64_t sortType,
                                                          int64_t sortDirection, int64_t beginPage,
                                                          const std::optional<std::string>& boardCode) {
    nMarketId_ = marketId;
    nProType_ = productType;
    nBeginNumber_ = beginPage;
    nPXType_ = sortType;
    nPXDirect_ = sortDirection;
    boardCode_ = boardCode;
    setPxTypeArray(getPXTypeArray());
    setControllerType(1);
    nIndexMarkSort_ = indexOfSortType(sortType);
}

std::vector<int64_t> NUV_BKInformationViewController::getPXTypeArray() { return {1, 8, -1, 20}; }

void NUV_BKInformationViewController::viewDidLoad() {
    NUV_BaseListTableViewController::viewDidLoad();
    // Four narrow columns: no hint of more columns to the right.
    hqListTableView_->style = 1;
}

std::vector<std::string> NUV_BKInformationViewController::titleNameArray() {
    return {NUV_LocalizedText("HQ_List_Title_BanKuaiName"), NUV_LocalizedText("HQ_List_Title_ZhangFu"),
            NUV_LocalizedText("HQ_List_Title_LZG"), NUV_LocalizedText("HQ_List_Title_ZhangFu")};
}

// A null record, or one of another type, makes the placeholder row: names and changes are all
// passed as nullopt, so an absent value stays distinct from an empty name or a zero change. The
// widths come from the same titleWidthArray call as the header's, which keeps cells and titles
// aligned.
NUV_BKInformationViewController::Row NUV_BKInformationViewController::listCellTextArray(const Record& data) {
    const auto record = std::dynamic_pointer_cast<protobuf::blockRank_repeated>(data);
    const std::vector<std::string> widths = titleWidthArray(listTitleFont_);
    auto width = [&](size_t i) { return i < widths.size() ? std::atof(widths[i].c_str()) : 0.0; };
    auto name = [&](const std::string& text) { return record ? std::optional(text) : std::nullopt; };
    // The sector's change and its leading stock's, none on the placeholder row.
    const quote_field_text::Word change = record ? quote_field_text::Word(record->fzdf()) : std::nullopt;
    const quote_field_text::Word leaderChange = record ? quote_field_text::Word(record->first_zdf()) : std::nullopt;
    return {
        NUV_ListText::listTextWithFont(nameFont_, colorKey(kNeutral), name(record ? record->pszbkname() : ""),
                                       firstAlignment_, width(0)),
        NUV_ListText::listTextWithFont(valueFont_, quote_field_text::riseFallColor(change),
                                       quote_field_text::signedPercent(change, false), otherAlignment_, width(1)),
        NUV_ListText::listTextWithFont(valueFont_, colorKey(kNeutral), name(record ? record->pszstockname() : ""),
                                       otherAlignment_, width(2)),
        NUV_ListText::listTextWithFont(valueFont_, quote_field_text::riseFallColor(leaderChange),
                                       quote_field_text::signedPercent(leaderChange, false), otherAlignment_, width(3)),
    };
}

std::vector<NUV_BKInformationViewController::Row>
NUV_BKInformationViewController::listTextDataArray(const std::shared_ptr<ReceiverData>& reply) {
    auto ranking = reply ? reply->messageAs<protobuf::multi_blockRank_rep>() : nullptr;
    if (!ranking || ranking->reps_size() == 0) return {};
    auto* first = ranking->mutable_reps(0);
    // The reply holds the whole list, so its row count serves as the total. It must be set before
    // mergeWindow, which sizes the placeholder rows from it.
    nCurrResTotalCount_ = clampedTotal(first->dataarr_size());
    NUV_HangQingListManager::shareInstance()->addHangQingListResCountWithMarketId(nMarketId_, nProType_,
                                                                                  nCurrResTotalCount_);
    std::vector<Record> records;
    // Each record points into the reply message and shares ownership of it, so the message lives
    // as long as any of its rows is held.
    for (int i = 0; i < first->dataarr_size(); ++i) records.emplace_back(ranking, first->mutable_dataarr(i));
    return mergeWindow(records, first->options().wfrom());
}

// A first page ignores the count passed in and asks for kWindowRows. The start row is only
// remembered in nBeginNumber_; it is not put into the request.
void NUV_BKInformationViewController::sendBanKuaiReqWithBegin(bool firstPage, int64_t from, int64_t count) {
    nBeginNumber_ = from;
    nCurrReqCount_ = firstPage ? kWindowRows : count;
    auto option = NUV_ProtobufReqManager::nuv_rankOption(nProType_, nPXType_, nPXDirect_ != 0, 0, nCurrReqCount_, 0);
    NUV_ProtobufReqManager::nuv_sendMultiBlockRankReq({NUV_ProtobufReqManager::nuv_blockRankReq(option)}, this);
}

void NUV_BKInformationViewController::handMovementRefresh() {
    NUV_BaseListTableViewController::handMovementRefresh();
    // Every sector from the first row, so the total the reply gives stays the whole list's.
    sendBanKuaiReqWithBegin(false, 0, std::max(kWindowRows, nCurrResTotalCount_));
}

// The base also calls this when the screen appears again, so coming back outside trading hours
// sends nothing and leaves the rows as they were.
void NUV_BKInformationViewController::autoRefresh() {
    if (NUV_PublicMethod::isTradeTime(nMarketId_)) handMovementRefresh();
}

void NUV_BKInformationViewController::hqListTableTiltleClick(int64_t index, int sortBottonType) {
    // The base goes first because it stores the sort field and direction that the request reads,
    // and flags the list to be rebuilt when the reply arrives.
    NUV_BaseListTableViewController::hqListTableTiltleClick(index, sortBottonType);
    sendBanKuaiReqWithBegin(true, 0, kWindowRows);
}

void NUV_BKInformationViewController::hqListTableViewClick(const platform::IndexPath& indexPath) {
    if (indexPath.row < 0 || indexPath.row >= int64_t(currSourceDataArray_.size())) return;
    // A placeholder row holds a null record, so the cast gives null and a tap on it does nothing.
    auto sector = std::dynamic_pointer_cast<protobuf::blockRank_repeated>(currSourceDataArray_[size_t(indexPath.row)]);
    auto navigation = navigationController();
    if (!sector || !navigation) return;
    auto list = NUV_createListViewController::createHangQingStockListViewController();
    list->setStockListData(0, 0, 8, 1, 0, sector->scode());
    list->setTitle(sector->pszbkname());
    navigation->pushViewController(list, true);
}
