/*
 * A refresh turns the stored codes and market ids into a single selected-stocks request. The reply
 * comes back through URLDataReceiverDidFinish, becomes rows in listTextDataArray and
 * listCellTextArray, and goes to showRows. The timer, a title click and a confirmed clean-up all
 * end in that same handMovementRefresh, so the sort state in nPXType_ and nPXDirect_ and the
 * store's content at that moment decide what is asked. The titles and the cells of a row are
 * parallel lists of twelve columns and must keep the same order.
 */
#include "quotes/NUV_HistoryStockViewController.h"

#include "foundation/NUV_LocalizedText.h"
#include "foundation/NUV_PublicMethod.h"
#include "foundation/QuoteFieldText.h"
#include "me/history/NUV_HistoryStockDataStroe.h"
#include "net/ReceiverData.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "quote_protocol/NUV_ProtobufReqManager.h"
#include "quotes/table/NUV_ListText.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/NUV_AlertView.h"

#include "quote.pb.h"

#include <cstdlib>

APP_REGISTER_CLASS(NUV_HistoryStockViewController);

namespace {

std::shared_ptr<UQ_SkinCollector> colorKey(const std::string& key) { return UQ_SkinCollector::colorCollector(key); }

// Colour of texts that carry no rise or fall, such as the name, the previous close and the volume,
// and of the change percent on a placeholder row.
const char* const kUnchanged = "HangQing_Color_ZDZNormal";
constexpr double kBackTransitionSeconds = 0.37;

} // namespace

void NUV_HistoryStockViewController::viewDidLoad() {
    NUV_BaseListTableViewController::viewDidLoad();
    // Set after the base's viewDidLoad, so these values win over any it sets. The request passes
    // the direction as nPXDirect_ != 0, so 1 goes out as true.
    nPXType_ = 0;
    nPXDirect_ = 1;
    // Twelve sort types, as many as there are titles; a column added to or removed from the table
    // has to change this list too.
    setPxTypeArray({1, 5, 8, 16, 2, 6, 7, 15, 3, 4, 11, 10});
}

// The position in this list is the column number that listCellTextArray fills. The keys are looked
// up again on each call, and nothing is cached here.
std::vector<std::string> NUV_HistoryStockViewController::titleNameArray() {
    std::vector<std::string> out;
    for (const char* key :
         {"HQ_List_Title_NameCode", "HQ_List_Title_ZXJ", "HQ_List_Title_ZhangFu", "HQ_List_Title_ZhangDie",
          "HQ_List_Title_ZS", "HQ_List_Title_ZL", "HQ_List_Title_JE", "HQ_List_Title_JK", "HQ_List_Title_ZG",
          "HQ_List_Title_ZuiDi", "HQ_List_Title_SYL", "HQ_List_Title_HS"})
        out.push_back(NUV_LocalizedText(key));
    return out;
}

// Builds the twelve cells of one row. A null record, or one of another type, fails the cast and
// gives a placeholder row: the lambdas below check for it, so the cells can be written once for
// both cases.
NUV_HistoryStockViewController::Row NUV_HistoryStockViewController::listCellTextArray(const Record& data) {
    const auto record = std::dynamic_pointer_cast<protobuf::stock_details_data>(data);
    const bool suspended = record && record->bsuspended();
    const std::vector<std::string> widths = titleWidthArray(listTitleFont_);
    // Widths arrive as strings. A column without an entry gets width 0 instead of a read past the
    // end.
    auto width = [&](size_t i) { return i < widths.size() ? std::atof(widths[i].c_str()) : 0.0; };
    auto cell = [&](size_t i, const std::optional<std::string>& t, const std::shared_ptr<UQ_SkinCollector>& color) {
        return NUV_ListText::listTextWithFont(valueFont_, color, t, otherAlignment_, width(i));
    };
    // A field's word; none on the placeholder row.
    auto field = [&](int32_t (protobuf::stock_details_data::*get)() const) {
        return record ? quote_field_text::Word(((*record).*get)()) : std::nullopt;
    };
    using R = protobuf::stock_details_data;
    auto text = [&](int32_t (R::*get)() const) { return quote_field_text::figure(field(get), suspended); };
    // Colours a price by comparing it with nzrsp, the same field that column 4 shows.
    auto againstClose = [&](int32_t (R::*get)() const) {
        return quote_field_text::colorAgainst(field(get), field(&R::nzrsp));
    };
    // Worked out once from nzdf and shared by columns 1 and 3 and the fill of the box in column 2,
    // so the three agree on the direction.
    const auto riseFall = quote_field_text::riseFallColor(field(&R::nzdf));

    auto name = NUV_ListText::listTextWithFont(nameFont_, colorKey(kUnchanged),
                                               record ? std::optional(record->stock_name()) : std::nullopt,
                                               firstAlignment_, width(0));
    // The stock code is the cell's second text, under its own font and colour; on a placeholder
    // row it is left unset.
    if (record) name->detailText = record->stock_code();
    name->detailTextAlignment = firstAlignment_;
    name->detailFont = codeFont_;
    name->detailColor = colorKey("HangQing_FontColor_ListTableListCode");
    if (record && record->has_pszmark()) name->markNameSting = record->pszmark();

    // Text, text colour and fill are chosen together, case by case: no record leaves the text
    // empty, a suspended stock shows the suspension word in its own colours, and a trading stock
    // shows its signed percent on the rise or fall fill.
    std::optional<std::string> changePercent;
    std::shared_ptr<UQ_SkinCollector> changePercentColor, changePercentBack;
    if (!record) {
        changePercentColor = colorKey(kUnchanged);
        changePercentBack = colorKey("");
    } else if (suspended) {
        changePercent = NUV_LocalizedText("HQ_Status_Suspension");
        changePercentColor = colorKey("HangQing_FontColor_Suspend");
        changePercentBack = colorKey("HangQing_BackColor_Suspend");
    } else {
        changePercent = NUV_PublicMethod::checkStringToTwoHorizontalLine(
            quote_field_text::signedPercent(field(&R::nzdf), suspended));
        // White like the stock lists' boxes: the unchanged grey did not read on the rise and fall fills.
        changePercentColor = colorKey(*changePercent == "--" ? "" : "HangQing_ZX_Zf_title_Color");
        changePercentBack = riseFall;
    }
    // cell() takes just a text colour, so the fill is added to the finished cell.
    auto box = cell(2, changePercent, changePercentColor);
    box->listBackColor = changePercentBack;

    // The number given to cell() selects the column's width, while the place in this list decides
    // the column itself. Moving a cell therefore means changing both: cell(11, ...) is the twelfth
    // entry, under HQ_List_Title_HS.
    return {
        name,
        cell(1, text(&R::nzjcj), riseFall),
        box,
        cell(3, text(&R::nzd), riseFall),
        cell(4, text(&R::nzrsp), colorKey(kUnchanged)),
        cell(5, text(&R::ncjss), colorKey(kUnchanged)),
        cell(6, text(&R::ncjje), colorKey(kUnchanged)),
        cell(7, text(&R::njrkp), againstClose(&R::njrkp)),
        cell(8, text(&R::nzgcj), againstClose(&R::nzgcj)),
        cell(9, text(&R::nzdcj), againstClose(&R::nzdcj)),
        cell(10, text(&R::nsyl), colorKey(kUnchanged)),
        cell(11, quote_field_text::percent(field(&R::nhsl), suspended), colorKey(kUnchanged)),
    };
}

std::vector<NUV_HistoryStockViewController::Row>
NUV_HistoryStockViewController::listTextDataArray(const std::shared_ptr<ReceiverData>& reply) {
    auto selected = reply ? reply->messageAs<protobuf::multi_selectedStocks_rep>() : nullptr;
    if (!selected || selected->reps_size() == 0) return {};
    // The first answer is the one read, because handMovementRefresh puts a single request into the
    // list it sends.
    auto* page = selected->mutable_reps(0)->mutable_rep();
    currSourceDataArray_.clear();
    std::vector<Row> rows;
    for (int i = 0; i < page->dataarr_size(); ++i) {
        // The record points into the reply and shares ownership of the whole reply, so nothing is
        // copied and the reply lives as long as one of its records is held.
        Record record(selected, page->mutable_dataarr(i));
        // Records and rows are appended in step: row i shows currSourceDataArray_[i].
        currSourceDataArray_.push_back(record);
        rows.push_back(listCellTextArray(record));
    }
    return rows;
}

void NUV_HistoryStockViewController::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) {
    NUV_BaseListTableViewController::URLDataReceiverDidFinish(reply);
    // The type check leaves the table alone for a null reply or one to another kind of request;
    // those are left to the base.
    if (reply && reply->messageAs<protobuf::multi_selectedStocks_rep>()) showRows(listTextDataArray(reply));
}

void NUV_HistoryStockViewController::handMovementRefresh() {
    NUV_BaseListTableViewController::handMovementRefresh();
    // Count, codes and market ids are read from the store on each call, so a history that has
    // grown or been cleared is picked up by the next refresh.
    auto option = NUV_ProtobufReqManager::nuv_rankOption(
        3, nPXType_, nPXDirect_ != 0, 0, NUV_HistoryStockDataStroe::getHistoryStockCount(), kFieldsBitMap);
    auto request =
        NUV_ProtobufReqManager::nuv_selectStockReq(NUV_HistoryStockDataStroe::getHistoryStockCodeString(),
                                                   NUV_HistoryStockDataStroe::getHistoryStockMarketIdString(), option);
    NUV_ProtobufReqManager::nuv_sendMultiSelectedStocksReq({request}, this);
}

// The trading-time check limits the timer alone; a manual refresh, a title click and a clean-up
// call handMovementRefresh directly and ask at other hours too.
void NUV_HistoryStockViewController::autoRefresh() {
    if (NUV_PublicMethod::isTradeTime(3)) handMovementRefresh();
}

void NUV_HistoryStockViewController::hqListTableTiltleClick(int64_t index, int sortBottonType) {
    // The base goes first, so that a change it makes to the sort state is already in the request
    // sent below.
    NUV_BaseListTableViewController::hqListTableTiltleClick(index, sortBottonType);
    hqListTableView_->bSetTableHeader = false;
    handMovementRefresh();
}

// Replaces the base's paging without calling it. The request built in handMovementRefresh reads
// neither of these two fields.
void NUV_HistoryStockViewController::loadMoreDataFromScrollPointRow(int64_t, int64_t) {
    nBeginNumber_ = 1;
    nCurrReqCount_ = 0;
}

// The tag is what lets alertViewOK recognise this question among the alerts that report to the
// same delegate.
void NUV_HistoryStockViewController::handMovementDelete() {
    showAlertView(NUV_LocalizedText("nuv_WarmAlertTitle"), NUV_LocalizedText("ME_HistoryStock_Clean"),
                  std::dynamic_pointer_cast<NUV_AlertViewDelegate>(shared_from_this()), 1,
                  NUV_LocalizedText("nuv_Cancel"), NUV_LocalizedText("nuv_OK"), kCleanAlertTag);
}

void NUV_HistoryStockViewController::alertViewOK(const std::vector<std::string>& texts, NUV_AlertView& alertView) {
    // An OK on another alert must not reach the clean-up, so it goes to the base and returns.
    if (alertView.tag() != kCleanAlertTag) {
        NUV_BaseListTableViewController::alertViewOK(texts, alertView);
        return;
    }
    // Clearing comes before the refresh, because the request is built from what the store holds.
    NUV_HistoryStockDataStroe::cleanHistoryStock();
    handMovementRefresh();
}

// The movement comes from a transition on the navigation view's layer, which stays in place while
// this screen goes. The pop itself is therefore not animated; otherwise two animations would run
// together. Without a navigation controller nothing happens.
void NUV_HistoryStockViewController::navItemClickBack(platform::Object*) {
    auto navigation = navigationController();
    if (!navigation) return;
    auto transition = platform::ui::Transition::animation();
    transition->duration = kBackTransitionSeconds;
    transition->timingFunction = platform::ui::MediaTimingFunction::EaseInEaseOut;
    transition->type = "push";
    transition->subtype = "fromLeft";
    navigation->view()->layer()->addAnimation(transition, "transition");
    navigation->popViewControllerAnimated(false);
}
