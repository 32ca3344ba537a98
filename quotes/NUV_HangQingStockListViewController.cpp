/*
 * Turns a ranking query into a list type, the list type into an ordered set of columns, and the
 * server's replies into table rows. The titles, sort fields and cells are all built by walking
 * columns(), so a position means the same column in each. Requests go out through
 * sendPaiXuReqWithBegin, which remembers the window it asked for so that a refresh can ask for it
 * again; listTextDataArray takes the rows of a reply and reloadTableViewForOtherView the sector
 * figures. The query must be stored with setStockListData first, since both the columns and the
 * requests depend on it.
 */
#include "quotes/NUV_HangQingStockListViewController.h"

#include "foundation/NUV_LocalizedText.h"
#include "foundation/NUV_PublicMethod.h"
#include "foundation/QuoteFieldText.h"
#include "net/ReceiverData.h"
#include "platform/core/Text.h"
#include "quote_protocol/NFloat.h"
#include "quote_protocol/NUV_ProtobufReqManager.h"
#include "quotes/NUV_HangQingListManager.h"
#include "quotes/NUV_ZPDHeadView.h"
#include "quotes/table/NUV_ListText.h"
#include "skin/NUV_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"
#include "widgets/NUV_ScrollSegementView.h"

#include "quote.pb.h"

#include <algorithm>
#include <cstdlib>

APP_REGISTER_CLASS(NUV_HangQingStockListViewController);

using design_scale::scaled;
using platform::Rect;

namespace {

std::shared_ptr<UQ_SkinCollector> colorKey(const std::string& key) { return UQ_SkinCollector::colorCollector(key); }

// Where a column's colour comes from.
const char* const kNeutral = "HangQing_HS_FontColor_HangYeName";

} // namespace

// ---- set-up ----

void NUV_HangQingStockListViewController::setStockListData(int64_t marketId, int64_t productType, int64_t sortType,
                                                           int64_t sortDirection, int64_t beginPage,
                                                           const std::optional<std::string>& boardCode) {
    // The order below matters: the list type depends on the board code, the sort fields on the
    // list type, and the index on the sort fields.
    nMarketId_ = marketId;
    nProType_ = productType;
    nPXType_ = sortType;
    nPXDirect_ = sortDirection;
    nBeginNumber_ = beginPage;
    // Stored before the type is chosen, because setHQStockListType reads this member and not a
    // parameter to tell a sector list from a whole market.
    boardCode_ = boardCode;
    setHQStockListType(marketId, productType, sortType, sortDirection);
    setPxTypeArray(getPXTypeArray());
    nIndexMarkSort_ = indexOfSortType(sortType);
}

// Maps the query to a list type by market first, then product type, then sort. Market 1 with
// product 0 and sort 9 gives 105, which puts the amplitude column third; the same query with a
// board code gives 108 whatever the sort. A combination with no branch leaves the type as it was,
// which is 0 on a new controller and means the default columns.
void NUV_HangQingStockListViewController::setHQStockListType(int64_t m, int64_t p, int64_t s, int64_t d) {
    // An empty board code counts the same as a missing one.
    const bool sector = boardCode_ && !boardCode_->empty();
    if (m <= 3) {
        if (p == 0 || p == 1 || p == 2) {
            if (sector) {
                hqStockListType_ = 108;
            } else {
                switch (s) {
                // The direction matters for this sort alone. 101 and 102 show the same default
                // columns.
                case 8: hqStockListType_ = d != 0 ? 101 : 102; break;
                case 9: hqStockListType_ = 105; break;
                case 10: hqStockListType_ = 103; break;
                case 13: hqStockListType_ = 106; break;
                case 14: hqStockListType_ = 104; break;
                default: break;
                }
            }
        } else if (p == 32 || p == 33) {
            // Sets no list type; the flag's effect is in listCellTextArray, where the
            // price-earnings cell shows "--".
            bIndexType_ZQ_ = true;
        } else if (p == 259) {
            hqStockListType_ = 110;
        }
    } else if (m == 5 || m == 32 || m == 33) {
        if (p == 259)
            hqStockListType_ = 110;
        else if (p == 0)
            hqStockListType_ = 109;
    } else if (m == 4) {
        if (p == 512)
            hqStockListType_ = 111;
        else if (p == 526 || p == 527 || p == 528)
            hqStockListType_ = 0;
    }
}

// The one place that fixes which columns a list has and their order. A new Column value also needs
// a case in getPXTypeArray, titleNameArray and listCellTextArray; if one of them added nothing for
// it, the later entries there would shift against the others.
std::vector<NUV_HangQingStockListViewController::Column> NUV_HangQingStockListViewController::columns() const {
    using C = Column;
    // Puts the column the list is ranked by third, right after the price, and the change
    // percentage ahead of the change, 13 columns in all.
    auto withSpecial = [](C special) {
        return std::vector<C>{C::Name,          C::Price,         special,    C::ChangePercent, C::Change,
                              C::PreviousClose, C::Volume,        C::Amount,  C::Open,          C::High,
                              C::Low,           C::PriceEarnings, C::Turnover};
    };
    switch (hqStockListType_) {
    case 103:
        // Turnover itself is the special column here, so the ordinary one at the end is dropped
        // and 12 columns remain; withSpecial would show it twice.
        return {C::Name,          C::Price,        C::TurnoverSpecial, C::ChangePercent, C::Change,
                C::PreviousClose, C::Volume,       C::Amount,          C::Open,          C::High,
                C::Low,           C::PriceEarnings};
    case 104: return withSpecial(C::FiveMinute);
    case 105: return withSpecial(C::Amplitude);
    case 106: return withSpecial(C::VolumeRatio);
    case 109:
        return {C::Name,   C::Price,  C::Change, C::ChangePercent, C::PreviousClose,
                C::Volume, C::Amount, C::Open,   C::High,          C::Low};
    case 110: return {C::Name, C::Price, C::Change, C::ChangePercent, C::PreviousClose, C::High, C::Low};
    case 111: return {C::Name, C::Price, C::Change, C::ChangePercent};
    // Types 0, 101, 102 and 108 come here.
    default:
        return {C::Name,   C::Price, C::Change, C::ChangePercent, C::PreviousClose, C::Volume,
                C::Amount, C::Open,  C::High,   C::Low,           C::PriceEarnings, C::Turnover};
    }
}

// These are the same numbers that setStockListData takes as the sort type. Type 111 gives 1, 5,
// 16, 8, so a list opened with sort type 8 has its sort on index 3, the change percentage.
std::vector<int64_t> NUV_HangQingStockListViewController::getPXTypeArray() const {
    std::vector<int64_t> out;
    for (Column c : columns()) {
        switch (c) {
        case Column::Name: out.push_back(1); break;
        case Column::Price: out.push_back(5); break;
        case Column::Change: out.push_back(16); break;
        case Column::ChangePercent: out.push_back(8); break;
        case Column::PreviousClose: out.push_back(2); break;
        case Column::Volume: out.push_back(6); break;
        case Column::Amount: out.push_back(7); break;
        case Column::Open: out.push_back(15); break;
        case Column::High: out.push_back(3); break;
        case Column::Low: out.push_back(4); break;
        case Column::PriceEarnings: out.push_back(11); break;
        // Both turnover columns sort by the same field. No list type has both, so each number
        // stands at most once in the result.
        case Column::Turnover:
        case Column::TurnoverSpecial: out.push_back(10); break;
        case Column::FiveMinute: out.push_back(14); break;
        case Column::Amplitude: out.push_back(9); break;
        case Column::VolumeRatio: out.push_back(13); break;
        }
    }
    return out;
}

// Looks the texts up anew on each call, one title per column in the order of columns().
std::vector<std::string> NUV_HangQingStockListViewController::titleNameArray() {
    std::vector<std::string> out;
    for (Column c : columns()) {
        const char* key = "";
        switch (c) {
        // In a type 110 list the name cell has no code line below it, so its title differs from
        // the name-and-code one.
        case Column::Name: key = hqStockListType_ == 110 ? "HQ_List_Title_WHShiChang" : "HQ_List_Title_NameCode"; break;
        case Column::Price: key = "HQ_List_Title_ZXJ"; break;
        case Column::Change: key = "HQ_List_Title_ZhangDie"; break;
        case Column::ChangePercent: key = "HQ_List_Title_ZhangFu"; break;
        case Column::PreviousClose: key = "HQ_List_Title_ZS"; break;
        case Column::Volume: key = "HQ_List_Title_ZL"; break;
        case Column::Amount: key = "HQ_List_Title_JE"; break;
        case Column::Open: key = "HQ_List_Title_JK"; break;
        case Column::High: key = "HQ_List_Title_ZG"; break;
        case Column::Low: key = "HQ_List_Title_ZuiDi"; break;
        case Column::PriceEarnings: key = "HQ_List_Title_SYL"; break;
        case Column::Turnover: key = "HQ_List_Title_HS"; break;
        case Column::TurnoverSpecial: key = "HQ_GGXQ_Title_HSL"; break;
        case Column::FiveMinute: key = "HQ_List_Title_5MinZS"; break;
        case Column::Amplitude: key = "HQ_List_Title_ZhenFu"; break;
        case Column::VolumeRatio: key = "HQ_List_Title_LB"; break;
        }
        out.push_back(NUV_LocalizedText(key));
    }
    return out;
}

// ---- rows ----

NUV_HangQingStockListViewController::Row NUV_HangQingStockListViewController::listCellTextArray(const Record& data) {
    // A null record makes a placeholder row. It still gets a cell for each column, so it lines up
    // with the titles and with the rows already received.
    const auto record = std::dynamic_pointer_cast<protobuf::stock_details_data>(data);
    const bool suspended = record && record->bsuspended();
    const std::vector<std::string> widths = titleWidthArray(listTitleFont_);
    // A field's word; none on the placeholder row.
    auto field = [&](int32_t (protobuf::stock_details_data::*get)() const) {
        return record ? quote_field_text::Word(((*record).*get)()) : std::nullopt;
    };
    using R = protobuf::stock_details_data;
    // These helpers take a getter and not a value, so that the check for a missing record sits in
    // field alone and no cell has to repeat it.
    auto text = [&](int32_t (R::*get)() const) { return quote_field_text::figure(field(get), suspended); };
    auto percent = [&](int32_t (R::*get)() const) { return quote_field_text::percent(field(get), suspended); };
    // Open, high and low are each coloured by their own position against the previous close, so a
    // stock that is down on the day can still show its high in the rising colour.
    auto againstClose = [&](int32_t (R::*get)() const) {
        return quote_field_text::colorAgainst(field(get), field(&R::nzrsp));
    };
    // Taken from the day's change once and shared by the price, the change and the fill of the
    // percentage box, so the three agree.
    const auto riseFall = quote_field_text::riseFallColor(field(&R::nzd));

    Row row;
    const std::vector<Column> cols = columns();
    for (size_t i = 0; i < cols.size(); ++i) {
        // Widths arrive as text in column order. A column without an entry gets width 0 instead of
        // a read past the end.
        const double width = i < widths.size() ? std::atof(widths[i].c_str()) : 0;
        auto cell = [&](const std::optional<std::string>& t, const std::shared_ptr<UQ_SkinCollector>& color) {
            return NUV_ListText::listTextWithFont(valueFont_, color, t, otherAlignment_, width);
        };
        switch (cols[i]) {
        case Column::Name: {
            auto name = NUV_ListText::listTextWithFont(nameFont_, colorKey(kNeutral),
                                                       record ? std::optional(record->stock_name()) : std::nullopt,
                                                       firstAlignment_, width);
            // Type 110 rows stay on one line, with neither code nor mark. Other rows get the code
            // line's font and colour even as placeholders, and only the text waits for the record.
            if (hqStockListType_ != 110) {
                if (record) name->detailText = record->stock_code();
                name->detailTextAlignment = firstAlignment_;
                name->detailColor = colorKey("HangQing_FontColor_TableListCodeName");
                name->detailFont = platform::Font::named("PingFangSC-Regular", scaled(12));
                if (record && record->has_pszmark()) name->markNameSting = record->pszmark();
            }
            row.push_back(name);
            break;
        }
        case Column::Price: row.push_back(cell(text(&R::nzjcj), riseFall)); break;
        case Column::Change:
            row.push_back(cell(quote_field_text::signedFigure(field(&R::nzd), suspended), riseFall));
            break;
        case Column::ChangePercent: {
            // This cell shows rise or fall by its fill and not by its text colour. There are three
            // cases: a placeholder has no text, a suspended stock shows the status word in place
            // of a figure, and the rest show the signed percentage.
            std::optional<std::string> t;
            std::shared_ptr<UQ_SkinCollector> back;
            if (!record) {
                back = colorKey("");
            } else if (suspended) {
                t = NUV_LocalizedText("HQ_Status_Suspension");
                back = colorKey("HangQing_BackColor_Suspend");
            } else {
                t = NUV_PublicMethod::checkStringToTwoHorizontalLine(
                    quote_field_text::signedPercent(field(&R::nzdf), suspended));
                back = riseFall;
            }
            // The suspension text in its own colour, as the viewed-stocks list shows it: the box title's white
            // does not read on the pale suspension fill.
            auto box = cell(t, colorKey(suspended ? "HangQing_FontColor_Suspend" : "HangQing_ZX_Zf_title_Color"));
            box->listBackColor = back;
            row.push_back(box);
            break;
        }
        case Column::PreviousClose: row.push_back(cell(text(&R::nzrsp), colorKey(kNeutral))); break;
        case Column::Volume: row.push_back(cell(text(&R::ncjss), colorKey(kNeutral))); break;
        case Column::Amount: row.push_back(cell(text(&R::ncjje), colorKey(kNeutral))); break;
        case Column::Open: row.push_back(cell(text(&R::njrkp), againstClose(&R::njrkp))); break;
        case Column::High: row.push_back(cell(text(&R::nzgcj), againstClose(&R::nzgcj))); break;
        case Column::Low: row.push_back(cell(text(&R::nzdcj), againstClose(&R::nzdcj))); break;
        case Column::PriceEarnings: {
            std::optional<std::string> t = text(&R::nsyl);
            // Replaces the figure even when the record carries one. A placeholder row is left
            // alone, so the dashes appear together with the rest of the row.
            if (record && bIndexType_ZQ_) t = "--";
            row.push_back(cell(t, colorKey(kNeutral)));
            break;
        }
        case Column::Turnover:
        case Column::TurnoverSpecial: row.push_back(cell(percent(&R::nhsl), colorKey(kNeutral))); break;
        case Column::FiveMinute:
            // Coloured by the five-minute figure's own direction, which can differ from that of
            // the day's change.
            row.push_back(cell(percent(&R::n5min), quote_field_text::riseFallColor(field(&R::n5min))));
            break;
        case Column::Amplitude: row.push_back(cell(percent(&R::nzf), colorKey(kNeutral))); break;
        case Column::VolumeRatio:
            row.push_back(cell(percent(&R::nlb), quote_field_text::volumeRatioColor(field(&R::nlb))));
            break;
        }
    }
    return row;
}

std::vector<NUV_HangQingStockListViewController::Row>
NUV_HangQingStockListViewController::listTextDataArray(const std::shared_ptr<ReceiverData>& reply) {
    // Without a ranking message, or with one that holds no list, the result is empty and the
    // totals stored earlier stay as they are.
    auto ranking = reply ? reply->messageAs<protobuf::multi_stockRank_rep>() : nullptr;
    if (!ranking || ranking->reps_size() == 0) return {};
    // Only the first list is read, which matches the single request that sendPaiXuReqWithBegin
    // puts in each message.
    auto* first = ranking->mutable_reps(0);
    auto* page = first->mutable_rep();
    nCurrResTotalCount_ = clampedTotal(page->options().wtotalcount());
    // Shares the total under the current market and product type, after clamping, so readers
    // elsewhere get the same number this list uses.
    NUV_HangQingListManager::shareInstance()->addHangQingListResCountWithMarketId(nMarketId_, nProType_,
                                                                                  nCurrResTotalCount_);
    // Rows point into the message and are not copied, so even one row still held keeps the whole
    // reply in memory.
    std::vector<Record> records;
    records.reserve(size_t(page->dataarr_size()));
    // Each record shares the reply's lifetime.
    for (int i = 0; i < page->dataarr_size(); ++i) records.emplace_back(ranking, page->mutable_dataarr(i));
    // The start row comes from the reply, not from nBeginNumber_, which a newer request may have
    // moved before this answer arrived.
    return mergeWindow(records, page->options().wfrom());
}

void NUV_HangQingStockListViewController::reloadTableViewForOtherView(const protobuf::multi_stockRank_rep& reply) {
    // The head view exists only once createView has run.
    if (!zdpView_) return;
    // Without a sector there is nothing to show above the table. This path hides the head and
    // leaves the table's frame alone.
    if (!boardCode_ || boardCode_->empty() || reply.reps_size() == 0) {
        zdpView_->setHidden(true);
        return;
    }
    const auto& block = reply.reps(0).block_rep();
    // The left value and its colour come from the same text, so they cannot disagree.
    auto index = NFloat::initWithValue(block.block_index());
    zdpView_->setLeftValue(index->toString());
    zdpView_->setLabel_leftValue_Color(NUV_PublicMethod::getColorWithValueString(index->toString()));
    // Rising, unchanged, falling: the order must match the three colours set in styleHeadView.
    zdpView_->setRightViewTextArray({platform::text::format("%d", block.block_upnum()),
                                     platform::text::format("%d", block.block_zeronum()),
                                     platform::text::format("%d", block.block_downnum())});
    // Makes room for the head: in a view 600 high the table starts at 90 and is 510 high. The
    // numbers come from the view and not from the table's old frame, so repeated replies do not
    // shrink it further.
    Rect frame = hqListTableView_->frame();
    frame.origin.y = kHeadViewHeight;
    frame.size.height = view()->frame().size.height - kHeadViewHeight;
    hqListTableView_->setFrame(frame);
    zdpView_->setHidden(false);
}

// ---- requests ----

void NUV_HangQingStockListViewController::sendPaiXuReqWithBegin(bool firstPage, int64_t from, int64_t count) {
    // The window is kept in members because handMovementRefresh sends it again. The first-page
    // flag replaces the count but not the start row, so callers pass 0 along with it. Asking for
    // 40 rows from 200 stores 200 and 40; with the flag and 0 it stores 0 and 100.
    nBeginNumber_ = from;
    nCurrReqCount_ = firstPage ? kWindowRows : count;
    // A window past the end (or before any total arrived) would ask for no rows: ask the first page instead.
    if (nCurrReqCount_ <= 0) {
        nBeginNumber_ = 0;
        nCurrReqCount_ = kWindowRows;
    }
    // Sort field and direction are read when the request is built, so a change to them has to be
    // made before this call.
    auto option = NUV_ProtobufReqManager::nuv_rankOption(nProType_, nPXType_, nPXDirect_ != 0, nBeginNumber_,
                                                         nCurrReqCount_, kFieldsBitMap);
    // A missing board code is sent as an empty one.
    auto request = NUV_ProtobufReqManager::nuv_stockRankReq(nMarketId_, boardCode_.value_or(""), option);
    NUV_ProtobufReqManager::nuv_sendMultiStockRankReq({request}, this);
}

void NUV_HangQingStockListViewController::handMovementRefresh() {
    NUV_BaseListTableViewController::handMovementRefresh();
    // Asks for the same window again, so a refresh does not send a reader far down the list back
    // to the top. If no usable count is stored yet, the request falls back to the first page.
    sendPaiXuReqWithBegin(false, nBeginNumber_, nCurrReqCount_);
}

void NUV_HangQingStockListViewController::autoRefresh() {
    // The timed refresh sends nothing outside the market's trading time; a refresh by hand has no
    // such limit.
    if (NUV_PublicMethod::isTradeTime(nMarketId_)) handMovementRefresh();
}

void NUV_HangQingStockListViewController::hqListTableTiltleClick(int64_t index, int sortBottonType) {
    // The base handles the tap before the request is built, since the request reads the sort
    // members. The list then restarts at row 0, because the old window holds other stocks under a
    // new order.
    NUV_BaseListTableViewController::hqListTableTiltleClick(index, sortBottonType);
    sendPaiXuReqWithBegin(true, 0, kWindowRows);
}

void NUV_HangQingStockListViewController::hqListTableViewClick(const platform::IndexPath& indexPath) {
    // Foreign-exchange rows have no detail screen.
    if (hqStockListType_ == 110) return;
    NUV_BaseListTableViewController::hqListTableViewClick(indexPath);
}

// ---- view ----

void NUV_HangQingStockListViewController::createView(const Rect& frame) {
    // The base comes first, as the code below uses the view and its width.
    NUV_BaseListTableViewController::createView(frame);
    UQ_Skin::setUq_backgroundColorCollector(*view(), colorKey("HangQingStockList_viewBackground"));
    const double width = view()->frame().size.width;
    // The subviews are built once, while the two style calls at the end run every time, so a
    // repeated call picks up the current skin without adding second copies. Both style methods use
    // these views without a null check and must stay after this block.
    if (bFirstCreateView_) {
        scrollSegementView_ = NUV_ScrollSegementView::create(Rect{0, 0, width, kSegmentHeight});
        view()->addSubview(scrollSegementView_);
        zdpView_ = NUV_ZPDHeadView::create(Rect{0, 0, width, kHeadViewHeight});
        // Three fields, as the texts, fonts and colours given to the head each have three entries.
        zdpView_->setNumOfRightView(3);
        zdpView_->delegate = std::dynamic_pointer_cast<NUV_ZPDHeadViewDelegate>(shared_from_this());
        // Stays hidden until a sector reply has filled it.
        zdpView_->setHidden(true);
        view()->addSubview(zdpView_);
    }
    styleHeadView();
    styleSegmentBar();
}

void NUV_HangQingStockListViewController::styleHeadView() {
    zdpView_->setView_Background_topView_Color(colorKey("HangQing_HS_Cell_backgrounTop_Color"));
    zdpView_->setView_Background_BottomView_Color(colorKey("HangQing_HS_Cell_backgrounBottom_Color"));
    zdpView_->setView_ContentView_Color(colorKey("HangQing_HS_Cell_background_Color"));
    zdpView_->setLabel_leftValue_Font(platform::Font::named("PingFangSC-Semibold", NUV_Skin::FontSize("FontSize_12")));
    zdpView_->setLineColor(colorKey("HangQing_HS_Cell_Line_Color"));
    const auto big = platform::Font::named("PingFangSC-Semibold", scaled(20));
    zdpView_->setRightViewTextFontArray({big, big, big});
    zdpView_->setRightViewTextColorArray(
        {colorKey("HangQing_Color_ZDZUp"), colorKey("HangQing_Color_ZDZNormal"), colorKey("HangQing_Color_ZDZDown")});
}

void NUV_HangQingStockListViewController::styleSegmentBar() {
    auto& bar = *scrollSegementView_;
    // A skin without this colour gives a clear background.
    bar.setBackgroundColor(NUV_Skin::color("HangQing_SegBackColor_Nol").value_or(platform::Color::clearColor()));
    bar.setTextNormalColor(NUV_Skin::color("HangQing_FontColor_SegmentNor"));
    bar.setTextSelectColor(NUV_Skin::color("HangQing_FontColor_SegmentSel"));
    bar.setTextFont(platform::Font::systemFont(NUV_Skin::FontSize("HangQing_FontSize_Segment")));
    const double items = double(qhSegmentNameArray.size());
    // Skips the sizing when there are no segments, which would otherwise divide by zero.
    if (items > 0) {
        // Segments share the width while 68 points each would fit, and otherwise keep 68. With
        // screen and view 375 wide, 5 segments need 340 and get 75 each with a line of 25; 6 would
        // need 408, so they stay at 68 with a line of 34.
        if (items * 68 > design_scale::screenWidth()) {
            bar.setItemWidth(68);
            bar.setLineWidth(34);
        } else {
            bar.setItemWidth(view()->frame().size.width / items);
            bar.setLineWidth(view()->frame().size.width / items / 3);
        }
    }
    bar.setItemArray(qhSegmentNameArray);
    // The controller owns the bar and the bar holds this callback, so a strong reference would
    // keep both alive for good.
    std::weak_ptr<NUV_HangQingStockListViewController> weak = sharedAs<NUV_HangQingStockListViewController>();
    bar.SegementViewClickblock = [weak](int64_t index) {
        auto self = weak.lock();
        // Titles and product types are separate arrays, so the index is checked against the one
        // read here.
        if (!self || index < 0 || index >= int64_t(self->qhKeyArray.size())) return;
        self->bClickListTitleResort_ = true;
        // Changes the product type only: the list type, its columns and the sort stay as they
        // were, and loading restarts at the first page.
        self->nProType_ = self->qhKeyArray[size_t(index)];
        self->sendPaiXuReqWithBegin(true, 0, kWindowRows);
    };
}

void NUV_HangQingStockListViewController::viewWillAppear(bool animated) {
    NUV_BaseListTableViewController::viewWillAppear(animated);
    // Runs on each appearance, so the bar is hidden again whenever the screen returns.
    if (scrollSegementView_) scrollSegementView_->setHidden(true);
}
