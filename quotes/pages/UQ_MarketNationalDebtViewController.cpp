/*
 * Shows one market's repo rows in a table of its own while reusing the request cycle of the
 * ranking list it derives from. nMarketId_ ties the page together: a segment tap changes it, the
 * column titles follow it, and the next ranking request carries it. The reply handler lets the
 * base see each reply first, then copies the first ranking into rows_, which the table callbacks
 * and the row tap read. The first createView call builds the views from top to bottom, since each
 * is placed by the one above it. A tapped row becomes a script command that goes along with the
 * trade page being pushed.
 */
#include "quotes/pages/UQ_MarketNationalDebtViewController.h"

#include "foundation/NSString+NUV_Manage.h"
#include "foundation/NUV_LocalizedText.h"
#include "net/ReceiverData.h"
#include "platform/core/Object.h"
#include "platform/core/ScriptLiteral.h"
#include "platform/core/Text.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "quote_protocol/NFloat.h"
#include "quote_protocol/NUV_ProtobufReqManager.h"
#include "quotes/pages/UQ_HangQingNationalDebtTableViewCell.h"
#include "shell/TradeWebScreen.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UINavigationBar+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "web/NUV_TradeEntrace.h"
#include "widgets/DesignScale.h"
#include "widgets/NUV_SegmentedControlView.h"
#include "widgets/UIFont+NUV_FontHandle.h"
#include "widgets/UIViewController+UQ_ShowMessage.h"

#include "quote.pb.h"

#include <cmath>

APP_REGISTER_CLASS(UQ_MarketNationalDebtViewController);

namespace ui = platform::ui;
using platform::Rect;

namespace {

// Used both to dequeue and to create cells; the two must agree or no cell is ever found for reuse.
constexpr const char* kCellIdentifier = "Cell1";
// The navigation and status bars above the page view.
constexpr double kBarsHeight = 64;

// Turns a design length into one for the current screen. The 0.5 hairlines and kBarsHeight do not
// go through it.
double s(double x) { return design_scale::scaled(x); }

// Gives the collector that the UQ_Skin setters take. Setters that want a finished colour get
// UQ_SkinCollector::currentColor instead, which is read at the moment of the call and has to be
// set again to change.
std::shared_ptr<UQ_SkinCollector> color(const char* key) { return UQ_SkinCollector::colorCollector(key); }

platform::Font pingFang(const char* face, double size) {
    return NUV_FontHandle::nuv_fontWithName(std::string(face), size);
}

} // namespace

// ---- set-up ----

void UQ_MarketNationalDebtViewController::setStockListData(int64_t marketId, int64_t productType, int64_t sortType,
                                                           int64_t sortDirection, int64_t beginPage,
                                                           const std::optional<std::string>& boardCode) {
    NUV_HangQingStockListViewController::setStockListData(marketId, productType, sortType, sortDirection, beginPage,
                                                          boardCode);
}

void UQ_MarketNationalDebtViewController::viewDidLoad() {
    // Without a navigation controller there is no bar to tint, and loading goes on.
    if (auto nav = navigationController())
        UQ_Skin::setUq_barTintColorCollector(*nav->navigationBar(), color("NavigationBar_Color_Background"));
    // The list always opens on Shanghai, whatever its opener set.
    nMarketId_ = kShanghai;
    // The market and the empty list are in place before the base loads, so whatever the base
    // starts from there already works with them.
    rows_.clear();
    NUV_HangQingStockListViewController::viewDidLoad();
}

void UQ_MarketNationalDebtViewController::viewDidAppear(bool animated) {
    NUV_HangQingStockListViewController::viewDidAppear(animated);
    // The base has cleared its first-appearance flag by now, so every appearance ends with this call.
    autoRefresh();
}

// ---- view ----

void UQ_MarketNationalDebtViewController::createView(const Rect& frame) {
    // The base goes first, so that the views it makes are there to be removed below.
    NUV_HangQingStockListViewController::createView(frame);
    const double W = design_scale::screenWidth();
    // This relies on the flag still being true after the base call above. If it were cleared by
    // then, the bar, control and table would be null where the code after this block dereferences
    // them.
    if (bFirstCreateView_) {
        // The ranking list's own views give way to the segment bar, the column header and the repo table.
        const auto left = view()->subviews();
        // The loop runs over a local copy of the subview list, so taking views out of the page
        // does not disturb it.
        for (const auto& subview : left) subview->removeFromSuperview();

        // The bar spans the screen and the control is centred in it: with a width of 375 and a
        // scale of 1, the control starts at (375 - 250) / 2 = 62.5.
        segmentBar_ = ui::View::create(Rect{0, 0, W, s(38)});
        view()->addSubview(segmentBar_);
        // The order gives the segment index its meaning: 0 is Shanghai, anything else Shenzhen in
        // the selection callback. The titles set again further down must keep the same order.
        const std::vector<std::string> items = {NUV_LocalizedText("HQ_HSGZ_ListTitle_HSGZ"),
                                                NUV_LocalizedText("HQ_HSGZ_ListTitle_SSGZ")};
        // The delegate comes after the first selection, so that building the bar asks for nothing.
        segmentedControl_ = NUV_SegmentedControlView::create(Rect{(W - s(250)) / 2, 0, s(250), s(35)}, items, 0, 0,
                                                             platform::Color::clearColor(),
                                                             std::weak_ptr<NUV_SegmentedControlViewDelegate>(), 0, 2);
        segmentedControl_->setSegmentControlButtonType(1);
        segmentedControl_->setSegmentControlSelectIndex(0);
        segmentedControl_->nuvSegmentDelegate = sharedAs<UQ_MarketNationalDebtViewController>();
        segmentedControl_->setBackgroundColor(platform::Color::clearColor());
        segmentedControl_->setSegmentControlButtonFont(pingFang("PingFangSC-Regular", 14));
        segmentedControl_->isShowBottomLine = true;
        segmentedControl_->setFButtonLine_W(s(75));
        segmentBar_->addSubview(segmentedControl_);

        // Has to follow the segment bar, because the head view takes its top edge from the bar's
        // frame.
        headView_ = createTableHeadView();
        view()->addSubview(headView_);

        // The table fills what is left under the head view. At a scale of 1 the head view ends at
        // 38 + 15 + 48 = 101, so a page 667 high leaves 667 - 101 - 64 = 502.
        const double top = headView_->frame().maxY();
        const platform::Size page = view()->frame().size;
        tableView_ =
            ui::TableView::create(Rect{0, top, page.width, page.height - top - kBarsHeight}, ui::TableViewStyle::Plain);
        auto self = sharedAs<UQ_MarketNationalDebtViewController>();
        tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
        tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
        tableView_->setTableFooterView(createTableFootView());
        tableView_->setSeparatorInset({0, 0, 0, 0});
        // Stays hidden until a reply brings rows; otherwise the footer note would stand alone
        // under the column titles.
        tableView_->setHidden(true);
        view()->addSubview(tableView_);
    }
    // From here on the code runs on every call, not just the first, so a repeated call renews the
    // colours and localized texts of views that already exist.
    UQ_Skin::setUq_backgroundColorCollector(*view(), color("FSKLine_BackColor_NewsListTable"));
    UQ_Skin::setUq_backgroundColorCollector(*tableView_, color("FSKLine_BackColor_NewsListTable"));
    UQ_Skin::setUq_backgroundColorCollector(*segmentBar_, color("NavigationBar_Color_Background"));
    segmentedControl_->setFButtonLine_Color(color("HangQing_FontColor_SegmentSel"));
    segmentedControl_->reSetViewTitle(
        {NUV_LocalizedText("HQ_HSGZ_ListTitle_HSGZ"), NUV_LocalizedText("HQ_HSGZ_ListTitle_SSGZ")});
    segmentedControl_->setSegmentControlButtonBackColor(color("NavigationBar_Color_Background"),
                                                        color("NavigationBar_Color_Background"));
    segmentedControl_->setSegmentControlButtonFontColor(color("News_SegmentFontColor_Sel"),
                                                        color("HangQing_NationalDebt_SegmentTitle_NorColor"));
    // Also gives the column labels their first texts, as createTableHeadView leaves them blank.
    setHeadView();
    tableView_->setSeparatorColor(UQ_SkinCollector::currentColor("FSKLine_FontColor_LineViewColor"));
}

// Builds four labels over a hairline, without texts or text colours; setHeadView supplies both, so
// a change of market needs no new views.
std::shared_ptr<ui::View> UQ_MarketNationalDebtViewController::createTableHeadView() {
    const double W = design_scale::screenWidth();
    auto head = ui::View::create(Rect{0, segmentBar_->frame().maxY() + s(15), W, s(48)});
    const double h = head->frame().size.height;
    // The three right-hand columns share the width left by two margins and the name column. With a
    // width of 375 and a scale of 1, K is (375 - 20 - 50) / 3, about 101.67, so they start at 60,
    // 161.67 and 263.33 and end at 365, one margin short of the edge.
    const double K = (W - 2 * s(10) - s(50)) / 3;
    for (int64_t i = 0; i < 4; ++i) {
        const Rect frame = i == 0 ? Rect{s(10), 0, s(50), h - 0.5} : Rect{s(60) + double(i - 1) * K, 0, K, h - 0.5};
        auto label = ui::Label::create(frame);
        label->setTextAlignment(i == 0 ? platform::TextAlignment::Left : platform::TextAlignment::Right);
        label->setFont(pingFang("PingFangSC-Regular", 13));
        // Zero lifts the line limit, so a long title can wrap.
        label->setNumberOfLines(0);
        label->setTag(kHeadLabelTagBase + i);
        head->addSubview(label);
        headLabels_[size_t(i)] = label;
    }
    // Takes the bottom 0.5 that the label frames leave free, so no label overlaps it.
    headLine_ = ui::View::create(Rect{0, h - 0.5, W, 0.5});
    UQ_Skin::setUq_backgroundColorCollector(*headLine_, color("HangQing_All_Line_Color"));
    head->addSubview(headLine_);
    return head;
}

std::shared_ptr<ui::View> UQ_MarketNationalDebtViewController::createTableFootView() {
    const double W = design_scale::screenWidth();
    const std::string note = NUV_LocalizedText("HQ_List_Foot_HSGZTBSM");
    const platform::Font font = pingFang("PingFangSC-Regular", s(11));
    const double width = view()->frame().size.width - 2 * s(10);
    // The huge height leaves the measurement bound by width alone. Rounding up keeps the last line
    // from being cut: a measured 30.2 becomes 31, and at a scale of 1 the footer is 31 + 20 = 51
    // high.
    const double h = std::ceil(NUV_Manage::nuv_stringSize(note, platform::Size{width, 1e6}, font).height);
    auto footer = ui::View::create(Rect{0, 0, W, h + 2 * s(10)});
    UQ_Skin::setUq_backgroundColorCollector(*footer, color("HangQing_Color_GGTEDuBackground"));
    auto label = ui::Label::create(Rect{s(10), s(10), footer->frame().size.width - 2 * s(10), h});
    label->setText(note);
    label->setFont(font);
    label->setNumberOfLines(2);
    label->setTextAlignment(platform::TextAlignment::Left);
    UQ_Skin::setUq_textColorCollector(*label, color("HangQing_Other_GZCodeColor"));
    footer->addSubview(label);
    return footer;
}

std::vector<std::string> UQ_MarketNationalDebtViewController::headerTitles() const {
    // After the name column, the order must match that of columnTexts. Only Shenzhen gets its own
    // fourth title; any other market id falls back to the Shanghai one.
    return {NUV_LocalizedText("HQ_List_Title_HSGZPZ"), NUV_LocalizedText("HQ_List_Title_HSGZNSYL"),
            NUV_LocalizedText("HQ_List_Title_HSGZMWRSY"),
            NUV_LocalizedText(nMarketId_ == kShenzhen ? "HQ_List_Title_HSGZSQFSY" : "HQ_List_Title_HSGZSWRSY")};
}

void UQ_MarketNationalDebtViewController::setHeadView() {
    // Does nothing until createView has built the head view.
    if (!headView_) return;
    UQ_Skin::setUq_backgroundColorCollector(*headView_, color("HangQing_Color_CollectionBackground"));
    const auto titles = headerTitles();
    for (size_t i = 0; i < titles.size() && i < headLabels_.size(); ++i) {
        const auto& label = headLabels_[i];
        if (!label) continue;
        label->setText(titles[i]);
        UQ_Skin::setUq_textColorCollector(*label, color("HangQing_Color_ListTableHeaderTitle"));
    }
}

// ---- requests and replies ----

void UQ_MarketNationalDebtViewController::sendPaiXuReqWithBegin(bool firstPage, int64_t from, int64_t count) {
    // Both values go into the base's fields before the option is built from them. A first page
    // asks for kWindowRows and ignores count.
    nBeginNumber_ = from;
    nCurrReqCount_ = firstPage ? kWindowRows : count;
    // Any direction other than 0 is sent as true.
    auto option = NUV_ProtobufReqManager::nuv_rankOption(nProType_, nPXType_, nPXDirect_ != 0, nBeginNumber_,
                                                         nCurrReqCount_, uint64_t(kRepoFieldsBitMap));
    auto request = NUV_ProtobufReqManager::nuv_stockRankReq(nMarketId_, boardCode_.value_or(""), option);
    // One request is sent in the multi-ranking form, which is why the reply handler looks only at
    // the first ranking.
    NUV_ProtobufReqManager::nuv_sendMultiStockRankReq({request}, this);
}

void UQ_MarketNationalDebtViewController::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) {
    // The base's table is off screen: its empty-list notice would only double this screen's own.
    const bool notice = bDisplayNoDataTinsView_;
    // Off only while the base handles the reply; the saved value must be back before the check at
    // the end of this method, or this screen's own notice would never show.
    bDisplayNoDataTinsView_ = false;
    NUV_HangQingStockListViewController::URLDataReceiverDidFinish(reply);
    bDisplayNoDataTinsView_ = notice;
    auto ranking = reply ? reply->messageAs<protobuf::multi_stockRank_rep>() : nullptr;
    // An absent reply or one of another message type leaves the rows as they were.
    if (!ranking) return;
    if (ranking->reps_size() > 0) {
        // Each ranking replaces the whole list instead of adding to it. A ranking without rows
        // empties the list, while a reply without any ranking keeps the earlier rows.
        rows_.clear();
        // Each row is copied out of the message, so rows_ does not depend on how long the reply
        // lives.
        for (const auto& row : ranking->reps(0).rep().dataarr())
            rows_.push_back(std::make_shared<protobuf::stock_details_data>(row));
    }
    // Needs the table, so createView must have run before a ranking is handled.
    tableView_->setHidden(rows_.empty());
    tableView_->reloadData();
    if (rows_.empty() && bDisplayNoDataTinsView_)
        UQ_ShowMessage::showAutoDisappearAlertView(*this, NUV_LocalizedText("HQ_List_NoData"));
}

void UQ_MarketNationalDebtViewController::segmentedControl(NUV_SegmentedControlView&, int64_t index) {
    // The market is set first because both calls below depend on it. rows_ is not cleared here, so
    // it keeps the earlier market's rows until a ranking replaces them.
    nMarketId_ = index == 0 ? kShanghai : kShenzhen;
    setHeadView();
    handMovementRefresh();
}

// ---- table ----

std::vector<std::string> UQ_MarketNationalDebtViewController::columnTexts(const protobuf::stock_details_data& row) {
    auto yield = NFloat::initWithValue(row.apy());
    // Dividing by 36500 turns a yearly percentage into a daily fraction, 100 for the percent and
    // 365 for the days. A yield of 3.65 gives 3.65 / 36500 * 10000, shown as 1.0000.
    const double perTenThousand = NFloat::nfloatToFloat(yield) / 36500 * 10000;
    return {platform::text::format("%s%%", yield->toString().c_str()), platform::text::format("%.4f", perTenThousand),
            NFloat::initWithValue(row.earnings())->toString()};
}

int64_t UQ_MarketNationalDebtViewController::tableViewNumberOfRowsInSection(ui::TableView&, int64_t) {
    // The section is ignored: the count is that of the whole list.
    return int64_t(rows_.size());
}

std::shared_ptr<ui::TableViewCell>
UQ_MarketNationalDebtViewController::tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                    const platform::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<UQ_HangQingNationalDebtTableViewCell>(
        tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
    // Reached when there is nothing to reuse, or when the dequeued cell is of another type and the
    // cast gives null.
    if (!cell) cell = UQ_HangQingNationalDebtTableViewCell::create(ui::TableViewCellStyle::Default, kCellIdentifier);
    // A path outside the list still gets a cell, just not one filled for it.
    if (indexPath.row < 0 || size_t(indexPath.row) >= rows_.size()) return cell;
    const protobuf::stock_details_data& row = *rows_[size_t(indexPath.row)];
    const auto texts = columnTexts(row);
    const auto nameColor = UQ_SkinCollector::currentColor("HangQing_NationalDebt_StockName_Color");
    const auto medium = pingFang("PingFangSC-Medium", s(15));
    // Every field is written for each row, since a reused cell still holds the values of the row
    // it showed before.
    cell->nameKind = row.repurchase_name();
    cell->nameKindFont = medium;
    cell->nameKindColor = nameColor;
    cell->code = row.stock_code();
    cell->codeTextFont = pingFang("PingFangSC-Regular", s(12));
    cell->codeTextColor = UQ_SkinCollector::currentColor("HangQing_Color_GZ_Code");
    cell->incomeRate = texts[0];
    cell->incomeRateTextFont = medium;
    cell->incomeRateTextColor = nameColor;
    cell->incomeWan = texts[1];
    cell->incomeWanTextFont = medium;
    cell->incomeWanTextColor = nameColor;
    cell->income = texts[2];
    cell->incomeTextFont = medium;
    cell->incomeTextColor = UQ_SkinCollector::currentColor("HangQing_Other_GZIncomeColor");
    UQ_Skin::setUq_backgroundColorCollector(*cell, color("HangQing_Color_CollectionBackground"));
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    // Comes after the last field is set, so the cell refreshes from this row's values only.
    cell->reloadCollectionViewCell();
    return cell;
}

std::optional<double>
UQ_MarketNationalDebtViewController::tableViewHeightForRowAtIndexPath(ui::TableView&, const platform::IndexPath&) {
    return s(44);
}

void UQ_MarketNationalDebtViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& tableView,
                                                                           const platform::IndexPath& indexPath) {
    // Clears the table's selection before leaving, so the row is not still selected on return.
    tableView.deselectRowAtIndexPath(indexPath, true);
    jumpToLoginWeb(indexPath);
}

// ---- trade pages ----

std::string UQ_MarketNationalDebtViewController::jumpCommand(const std::string& code, const std::string& marketId) {
    // The code and market come from the quote server: as string literals they stay plain text in the page.
    return "jumpToView(\"UQ_GZNHG_WTXD\"," + platform::scriptLiteral(code) + "," + platform::scriptLiteral(marketId) +
           ");";
}

void UQ_MarketNationalDebtViewController::jumpToLoginWeb(const platform::IndexPath& indexPath) {
    // Ignores a tap whose row is no longer in the list, as after a reply with fewer rows.
    if (indexPath.row < 0 || size_t(indexPath.row) >= rows_.size()) return;
    const protobuf::stock_details_data& row = *rows_[size_t(indexPath.row)];
    const std::string code = row.stock_code();
    // The market is the row's own, not nMarketId_: after a segment tap the list can still show the
    // other market's repos until the reply arrives.
    const std::string market = std::to_string(row.marketid());
    // Both branches pass on the same code and market; the login state decides the page and whether
    // the push is animated.
    if (NUV_TradeEntrace::getInstance()->tradeLoginStatus())
        pushIntoTradeWebViewWithCode(code, market);
    else
        noLoginJumpToWebWithCode(code, market);
}

void UQ_MarketNationalDebtViewController::pushIntoTradeWebViewWithCode(const std::string& code,
                                                                       const std::string& marketId) {
    pushTradePage(kOrderPage, code, marketId, false);
}

void UQ_MarketNationalDebtViewController::noLoginJumpToWebWithCode(const std::string& code,
                                                                   const std::string& marketId) {
    pushTradePage(kLoginPage, code, marketId, true);
}

void UQ_MarketNationalDebtViewController::pushTradePage(const std::string& page, const std::string& code,
                                                        const std::string& marketId, bool animated) {
    auto nav = navigationController();
    // The command travels with the page, the login page included, so the chosen repo is not lost
    // on the way. If the push does not happen, the navigation bar is left alone.
    if (!TradeWebScreen::push(nav, {page, {jumpCommand(code, marketId)}, false, nullptr, animated})) return;
    nav->setNavigationBarHidden(false, animated);
}
