/*
 * Shows one ranking of indices in a single-section table and lets the title row choose its sort.
 * The sort lives in sortType_ and sortDir_: a title click changes them and sends a request, and
 * pull-down and timer refreshes send the same pair again. A ranking reply replaces dataArr_ as a
 * whole and reloads the table, whose cells are filled from that array. Rows arrive in the server's
 * order and are not sorted here. Flags are found by matching the index name and are kept by image
 * name after the first load.
 */
#include "quotes/pages/NUV_MarketGlobalViewController.h"

#include "foundation/NUV_LocalizedText.h"
#include "foundation/NUV_PublicMethod.h"
#include "net/NUV_ConnectionManager.h"
#include "net/ReceiverData.h"
#include "platform/graphics/Image.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "quote_protocol/NFloat.h"
#include "quote_protocol/NUV_ProtobufReqManager.h"
#include "quotes/pages/NUV_HangQingGlobalTableViewCell.h"
#include "quotes/table/NUV_ListText.h"
#include "quotes/table/NUV_listTableTitleView.h"
#include "quotes/table/NUV_sortBotton.h"
#include "skin/NUV_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"
#include "widgets/NUV_PullRefresh.h"
#include "widgets/UIFont+NUV_FontHandle.h"
#include "widgets/UIViewController+UQ_ShowMessage.h"

#include "quote.pb.h"

#include <array>
#include <utility>

APP_REGISTER_CLASS(NUV_MarketGlobalViewController);

namespace ui = platform::ui;

namespace {

constexpr const char* kCellIdentifier = "Cell";
// The latest value and the change percentage, as the sort fields the server knows.
constexpr int64_t kSortLatestValue = 5;
constexpr int64_t kSortChangePercent = 8;

// Turns a design measure into one for the current screen; row, title and column sizes go through
// it.
double s(double x) { return design_scale::scaled(x); }

std::shared_ptr<UQ_SkinCollector> color(const char* key) { return UQ_SkinCollector::colorCollector(key); }

// Quote fields arrive as packed integers, so they pass through NFloat to become text and are not
// printed directly.
std::string quoteText(int32_t word) { return NFloat::initWithValue(word)->toString(); }

// Matches anywhere in the name and minds case: "NASDAQ" is found in "NASDAQ 100", but not in
// "Nasdaq 100".
bool has(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }

// The flag rules after Taiwan's, in order: the first name part found gives the image.
constexpr std::pair<const char*, const char*> kFlagsByNamePart[] = {
    {"巴西股市", "nuv_hq_brazil.png"},    {"俄罗斯", "nuv_hq_Russia.png"},      {"香港", "nuv_hq_hk2.png"},
    {"德国股市", "nuv_hq_germany.png"},   {"法国股市", "nuv_hq_france.png"},    {"新加坡", "nuv_hq_Singapore.png"},
    {"英国股市", "nuv_hq_uk.png"},        {"道琼工业", "nuv_hq_usa3.png"},      {"NASDAQ", "nuv_hq_usa3.png"},
    {"S&P 500", "nuv_hq_usa3.png"},       {"加拿大", "nuv_hq_canada.png"},      {"瑞士", "nuv_hq_Switzerland.png"},
    {"韩国股市", "nuv_hq_Korea.png"},     {"日经225", "nuv_hq_Japan.png"},      {"印度股市", "nuv_hq_India.png"},
    {"CBOE黄金", "nuv_hq_CBOE.png"},      {"瑞典股市", "nuv_hq_sweden.png"},    {"奧地利", "nuv_hq_Austria.png"},
    {"比利時", "nuv_hq_belgium.png"},     {"芬兰", "nuv_hq_Finland.png"},       {"丹麦", "nuv_hq_Denmark.png"},
    {"波兰", "nuv_hq_poland.png"},        {"挪威", "nuv_hq_Norway.png"},        {"墨西哥", "nuv_hq_mexico.png"},
    {"阿根廷", "nuv_hq_argentina.png"},   {"委內瑞拉", "nuv_hq_venezuela.png"}, {"智利", "nuv_hq_chile.png"},
    {"秘鲁", "nuv_hq_peru.png"},          {"意大利", "nuv_hq_italy.png"},       {"西班牙", "nuv_hq_spain.png"},
    {"荷兰", "nuv_hq_holland.png"},       {"希腊", "nuv_hq_Greece.png"},        {"爱尔兰", "nuv_hq_Ireland.png"},
    {"新西兰", "nuv_hq_New Zealand.png"}, {"澳洲", "nuv_hq_Australia.png"},     {"马来西亚", "nuv_hq_Malaysia.png"},
    {"印尼", "nuv_hq_Indonesia.png"},     {"泰国", "nuv_hq_Thailand.png"},      {"越南", "nuv_hq_Vietnam.png"},
    {"巴基斯坦", "nuv_hq_Pakistan.png"},  {"菲律宾", "nuv_hq_Philippines.png"},
};
// The answer for several names, and also what getImageNameWithCode falls back to.
constexpr const char* kTaiwanFlag = "nuv_hq_Taiwan.png";
// Used when a name matches no rule. The lookup by code has a different fallback, so the two
// functions can disagree on an unknown index.
constexpr const char* kDefaultFlag = "nuv_hq_AMEX.png";

} // namespace

void NUV_MarketGlobalViewController::viewDidLoad() {
    NUV_BaseHangQingHomeViewController::viewDidLoad();
    imageArray.clear();
    // Loading the view starts from the default sort, whatever was chosen before.
    sortType_ = kDefaultSortType;
    sortDir_ = 0;

    tableView_ = ui::TableView::create(viewFrame(), ui::TableViewStyle::Plain);
    tableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    // The table and the pull-down header are given shared pointers to this object. The casts
    // select which of its base classes each one receives.
    auto self = sharedAs<NUV_MarketGlobalViewController>();
    tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
    tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    UQ_Skin::setUq_backgroundColorCollector(*tableView_, color("HangQing_BackColor_ListTable"));
    view()->addSubview(tableView_);
    // Needs the table to exist already, since it installs the footer on it.
    setExtraCellHidden(*tableView_);
    UQ_Skin::setUq_backgroundColorCollector(*view(), color("HangQing_HS_TopView_backColor"));
    // A pull-down calls refreshAction; the reply handlers then stop the header through
    // endRefreshing.
    ui::RefreshHeader::attach(
        *tableView_, NUV_PullRefresh::headerWithRefreshingTarget(self, &NUV_MarketGlobalViewController::refreshAction));
}

void NUV_MarketGlobalViewController::viewDidAppear(bool animated) {
    NUV_BaseHangQingHomeViewController::viewDidAppear(animated);
    // The strip above the table shows the page's background.
    const platform::Size size = view()->frame().size;
    // The height shrinks by the same 10 as the top moves down, so the bottom edge stays on the
    // page: a page 600 high gives a table from 10 to 600.
    tableView_->setFrame({0, 10, size.width, size.height - 10});
}

void NUV_MarketGlobalViewController::viewWillDisappear(bool animated) {
    NUV_BaseHangQingHomeViewController::viewWillDisappear(animated);
    // Stops the pull-down header even though a reply may still be outstanding.
    endRefreshing();
}

void NUV_MarketGlobalViewController::createView(const platform::Rect& frame) {
    NUV_BaseHangQingHomeViewController::createView(frame);
    // On a rebuild the rows are kept and only drawn again, so that cells and title row are filled
    // anew. The table is made in viewDidLoad, hence the null check.
    if (!bFirstCreateView_ && tableView_) tableView_->reloadData();
}

void NUV_MarketGlobalViewController::requestData() { requestAllData(); }

void NUV_MarketGlobalViewController::refreshAction() { requestAllData(); }

void NUV_MarketGlobalViewController::autoRefresh() {
    // Replies are not compared with the current sort, so an answer to an older request would
    // overwrite newer rows. Cancelling first prevents that.
    NUV_ConnectionManager::connection()->cancelObjectRequest(this);
    requestData();
}

void NUV_MarketGlobalViewController::requestAllData() {
    // Sends the sort as it stands, so a refresh keeps the user's choice. One request covers the
    // table, up to kRequestCount rows.
    requestData(kMarketId, kProductType, sortType_, sortDir_, kRequestCount);
}

void NUV_MarketGlobalViewController::requestData(int64_t marketId, int64_t productType, int64_t sortType,
                                                 int64_t sortDirection, int64_t requestCount) {
    // The direction is reduced to a flag: 1 and -1 both send true, and 0 sends false. The first
    // request therefore sends sort 21 with false, and a cleared sort sends 21 with true.
    auto option = NUV_ProtobufReqManager::nuv_rankOption(productType, sortType, sortDirection != 0, 0, requestCount, 0);
    NUV_ProtobufReqManager::nuv_sendMultiStockRankReq(
        {NUV_ProtobufReqManager::nuv_stockRankReq(marketId, std::nullopt, option)}, this);
}

void NUV_MarketGlobalViewController::endRefreshing() {
    // May be called before viewDidLoad has made the table, and the table may have no header
    // attached; both cases do nothing.
    if (!tableView_) return;
    if (auto header = ui::RefreshHeader::of(*tableView_)) header->endRefreshing();
}

void NUV_MarketGlobalViewController::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) {
    NUV_BaseHangQingHomeViewController::URLDataReceiverDidFinish(reply);
    // A null reply, or one that holds no ranking, leaves the rows as they are and only ends the
    // refresh.
    if (auto ranking = reply ? reply->messageAs<protobuf::multi_stockRank_rep>() : nullptr) {
        if (ranking->reps_size() > 0) {
            // The array is replaced, not merged, so an index absent from the new reply disappears.
            // A result that holds no rows empties the table without a message; the message is for
            // a reply with no result at all.
            dataArr_.clear();
            for (const auto& row : ranking->reps(0).rep().dataarr())
                dataArr_.push_back(std::make_shared<protobuf::stock_details_data>(row));
        } else {
            UQ_ShowMessage::showAutoDisappearAlertView(*this, std::string(kNoDataText));
            dataArr_.clear();
        }
        // Must follow the change of dataArr_, because the row count and the cells are read from
        // it.
        tableView_->reloadData();
    }
    endRefreshing();
}

void NUV_MarketGlobalViewController::URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& reply) {
    NUV_BaseHangQingHomeViewController::URLDataReceiverDidFinishButError(reply);
    // An error reply keeps the rows already shown.
    endRefreshing();
}

void NUV_MarketGlobalViewController::URLDataReceiverFail(const std::shared_ptr<ReceiverData>&,
                                                         const std::optional<platform::Error>&) {
    // Not the base screen's handling: a failure shows nothing; only the spinners stop.
    stopActivity();
    endRefreshing();
}

void NUV_MarketGlobalViewController::listTableTitleClick(int64_t index, int sortBottonType) {
    // An index other than 1 or 2 leaves the sort field unchanged.
    if (index == 1) sortType_ = kSortLatestValue;
    if (index == 2) sortType_ = kSortChangePercent;
    // Runs after the column is chosen, so clearing wins over it. A descending click on column 2
    // gives sort 8 with direction 1; clearing it then gives sort 21 with direction -1.
    if (sortBottonType == NUV_sortBotton::kSortNone) {
        sortType_ = kDefaultSortType;
        sortDir_ = -1;
    } else if (sortBottonType == NUV_sortBotton::kSortDescending) {
        sortDir_ = 1;
    } else if (sortBottonType == NUV_sortBotton::kSortAscending) {
        sortDir_ = 0;
    }
    // The old rows stay visible until the reply replaces them.
    requestAllData();
}

// Tries whole codes first, then parts of names, and ends with the default image. A name equal to
// "800005" gives the Taiwan flag, one containing "道琼工业" gives nuv_hq_usa3.png, and one that
// matches nothing gives kDefaultFlag.
std::string NUV_MarketGlobalViewController::getImageNameWithName(const std::string& name) {
    for (const char* code : {"800005", "800006", "800009", "800008"})
        if (name == code) return kTaiwanFlag;
    if (has(name, "台湾加权") || has(name, "海峡中国")) return kTaiwanFlag;
    for (const char* code : {"800007", "800004", "800003"})
        if (name == code) return kTaiwanFlag;
    // The first match wins, so a name that contains two listed parts takes the image of the
    // earlier entry.
    for (const auto& [part, image] : kFlagsByNamePart)
        if (has(name, part)) return image;
    return kDefaultFlag;
}

// Compares the whole code, unlike the search by name: "800017" gives nuv_hq_Korea.png, while
// "800016" is not in the list and falls through to the Taiwan flag.
std::string NUV_MarketGlobalViewController::getImageNameWithCode(const std::string& code) {
    static const std::pair<const char*, const char*> byCode[] = {
        {"800000", "nuv_hq_hk2.png"},    {"800001", "nuv_hq_hk2.png"},    {"800002", "nuv_hq_hk2.png"},
        {"800010", "nuv_hq_brazil.png"}, {"800011", "nuv_hq_canada.png"}, {"800012", "nuv_hq_Switzerland.png"},
        {"800013", "nuv_hq_Russia.png"}, {"800014", "nuv_hq_India.png"},  {"800015", "nuv_hq_Singapore.png"},
        {"800017", "nuv_hq_Korea.png"},  {"800018", "nuv_hq_Japan.png"},  {"800019", "nuv_hq_germany.png"},
        {"800020", "nuv_hq_france.png"}, {"800021", "nuv_hq_uk.png"},     {"800022", "nuv_hq_AMEX.png"},
        {"800023", "nuv_hq_AMEX.png"},   {"800024", "nuv_hq_usa3.png"},
    };
    for (const auto& [c, image] : byCode)
        if (code == c) return image;
    // 800003 to 800009, 800016 and every other code.
    return kTaiwanFlag;
}

void NUV_MarketGlobalViewController::setExtraCellHidden(ui::TableView& tableView) {
    // The footer has no content and a clear colour, so it adds nothing visible after the last row.
    auto footer = ui::View::create();
    footer->setBackgroundColor(platform::Color::clearColor());
    tableView.setTableFooterView(footer);
}

// The order fixes the column index that listTableTitleClick receives: 0 is the name, 1 the latest
// value and 2 the change. A reordered list would need the same change there and in
// noClickIndexArr.
std::vector<std::shared_ptr<NUV_ListText>> NUV_MarketGlobalViewController::headerData() {
    const auto font =
        NUV_FontHandle::nuv_fontWithName(std::string("PingFangSC-Regular"), NUV_Skin::FontSize("FontSize_5"));
    const auto mark = color("HangQing_Color_ListTableHeaderMark_Global");
    return {
        NUV_ListText::listTextWithFont(font, mark, NUV_LocalizedText("HQ_Global_ListTitle_Name"),
                                       platform::TextAlignment::Left, s(120)),
        NUV_ListText::listTextWithFont(font, mark, NUV_LocalizedText("HQ_Global_ListTitle_ZXJ"),
                                       platform::TextAlignment::Center, s(95)),
        NUV_ListText::listTextWithFont(font, mark, NUV_LocalizedText("HQ_Global_ListTitle_ZhangDie"),
                                       platform::TextAlignment::Right, s(70)),
    };
}

// The cache is keyed by image, not by index, so indices with the same flag share one loaded image.
// A failed load is not stored and is tried again the next time the flag is needed.
std::shared_ptr<platform::Image> NUV_MarketGlobalViewController::flagImage(const std::string& name) {
    const std::string imageName = getImageNameWithName(name);
    auto found = imageArray.find(imageName);
    if (found != imageArray.end()) return found->second;
    auto image = platform::Image::named(imageName);
    if (image) imageArray.emplace(imageName, image);
    return image;
}

// One section is enough: its header serves as the title row.
int64_t NUV_MarketGlobalViewController::numberOfSectionsInTableView(ui::TableView&) { return 1; }

int64_t NUV_MarketGlobalViewController::tableViewNumberOfRowsInSection(ui::TableView&, int64_t) {
    return int64_t(dataArr_.size());
}

std::shared_ptr<ui::TableViewCell>
NUV_MarketGlobalViewController::tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                               const platform::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<NUV_HangQingGlobalTableViewCell>(
        tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
    // Nothing is registered for this identifier here, so an empty reuse queue means making a cell
    // by hand.
    if (!cell) cell = NUV_HangQingGlobalTableViewCell::create(ui::TableViewCellStyle::Default, kCellIdentifier);
    // Guards the array access below; a row beyond the data gets a cell that is not filled.
    if (indexPath.row < 0 || size_t(indexPath.row) >= dataArr_.size()) return cell;
    const protobuf::stock_details_data& d = *dataArr_[size_t(indexPath.row)];
    UQ_Skin::setUq_backgroundColorCollector(*cell, color("HangQing_HS_Cell_background_Color"));
    cell->image = flagImage(d.stock_name());
    cell->name = d.stock_name();
    cell->nameTextColor = color("HangQing_Global_FontColor_MCDM");
    cell->nameTextFont = NUV_FontHandle::nuv_fontWithName(std::string("PingFangSC-Regular"), 17);
    cell->xianjia = quoteText(d.nzjcj());
    cell->zhangfu = NUV_PublicMethod::stringFormatPrefixAndPercent(NFloat::initWithValue(d.nzdf()));
    const auto valueFont = NUV_FontHandle::nuv_fontWithName(std::string("PingFangSC-Semibold"), 15);
    // The colour follows the change amount and is shared by the latest value and the percentage.
    const auto valueColor = NUV_PublicMethod::getColorWithValueString(quoteText(d.nzd()));
    cell->xianjiaTextFont = valueFont;
    cell->zhangfuTextFont = valueFont;
    cell->xianjiaTextColor = valueColor;
    cell->zhangfuTextColor = valueColor;
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setNeedsLayout();
    return cell;
}

std::optional<double> NUV_MarketGlobalViewController::tableViewHeightForRowAtIndexPath(ui::TableView&,
                                                                                       const platform::IndexPath&) {
    return s(42);
}

std::optional<double> NUV_MarketGlobalViewController::tableViewHeightForHeaderInSection(ui::TableView&, int64_t) {
    // Equals the height given to the title view when it is created; change both together.
    return s(36);
}

std::shared_ptr<ui::View> NUV_MarketGlobalViewController::tableViewViewForHeaderInSection(ui::TableView&, int64_t) {
    // The title view is made once and reused, so table reloads keep the same object. Its texts,
    // fonts and colours are set again on each call, which lets a skin or language change reach it.
    if (!header_) {
        header_ = NUV_listTableTitleView::create(platform::Rect{0, 0, view()->frame().size.width, s(36)});
        header_->listTableTitleDelegate =
            std::static_pointer_cast<NUV_listTableTitleViewelegate>(sharedAs<NUV_MarketGlobalViewController>());
    }
    header_->isGolbal = true;
    header_->titleArray = headerData();
    // The name column takes no clicks, as listTableTitleClick has no sort field for index 0.
    header_->noClickIndexArr = {0};
    header_->titleBackColor = color("HangQing_Color_HeaderViewBack");
    // Comes after the fields above are set, since it rebuilds the titles from them.
    header_->reloadListTitleData();
    return header_;
}

void NUV_MarketGlobalViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& tableView,
                                                                      const platform::IndexPath& indexPath) {
    // Drops the selection at once, without animation, so no row stays marked.
    tableView.deselectRowAtIndexPath(indexPath, false);
}
