/*
 * Shows the user's watch list as a table that stays in editing mode, so that stocks can be
 * dragged, pinned to the top or deleted. The order and membership live in NUV_ZiXuanDataStroe,
 * while dataSourceArray holds the rows built from server replies. A load runs from the store to a
 * quote request, and the reply replaces the rows; with a synchronous id, the cloud list is fetched
 * first and leads to the same request. Stocks with an unknown name are kept out of the rows, so a
 * table row and a store index may differ, and edits look stocks up by code and market. Each edit
 * is written to the store at once, and the confirm button only tells the delegate and leaves the
 * screen.
 */
#include "watchlist/NUV_BaseZiXuanEditorViewController.h"

#include "foundation/NUV_LocalizedText.h"
#include "foundation/NUV_PublicMethod.h"
#include "foundation/UIImage+NUV_Category.h"
#include "messages/NUV_WarnQueryRes.h"
#include "net/NUV_BaseDataControl.h"
#include "net/NUV_WarnOrderData.h"
#include "net/ReceiverData.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "quote_protocol/NUV_ProtobufReqManager.h"
#include "quote_protocol/binary/NUV_ZiXuanData.h"
#include "quote_protocol/binary/NUV_ZiXuanRes.h"
#include "shell/NUV_BaseNavigationController.h"
#include "shell/RouterMessages.h"
#include "skin/NUV_Skin.h"
#include "skin/UIButton+UQ_Skin.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UITableView+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "watchlist/NUV_ZiXuanEditorViewControllerDelegate.h"
#include "watchlist/UQ_ZiXuanEditorBlankView.h"
#include "watchlist/UQ_ZiXuanSynchronouManager.h"
#include "watchlist/ZiXuanEditorCell.h"
#include "watchlist/store/NUV_ZiXuanDataStroe.h"
#include "widgets/DesignScale.h"
#include "widgets/UIButton+NUV_Category.h"
#include "widgets/UIFont+NUV_FontHandle.h"
#include "widgets/UIViewController+UQ_ShowMessage.h"

#include "quote.pb.h"

#include <algorithm>
#include <cmath>
#include <set>

APP_REGISTER_CLASS(NUV_BaseZiXuanEditorViewController);

using platform::IndexPath;
using platform::Rect;
using platform::ui::Button;
using platform::ui::Label;
using platform::ui::TableView;
using platform::ui::TableViewCell;
using platform::ui::TableViewCellEditingStyle;

namespace {

constexpr const char* kReorderControlClass = "UITableViewCellReorderControl";
// Design sizes of a 375 by 667 screen.
constexpr double kRowHeight = 50;
constexpr double kHeaderHeight = 40;
// Measured from the left edge of the whole row, not of the cell's content view; nameLeft()
// converts it.
constexpr double kEditLeftWidth = 45;
constexpr double kNameColumnWidth = 110;
constexpr double kPinSide = 30;
// This margin and kMarkGap are used as they stand, while the other widths go through design_scale.
constexpr double kDragTitleRight = 15;
constexpr double kMarkGap = 3;

// The mark as the watch-list's own rows show it (沪 for a Shanghai connect stock), not its wire code; a code the
// tables do not know is shown as it came.
std::string markTextOf(const std::string& code) {
    // A known code becomes part of a text key, so "HGT" is looked up as "nuv_ZiXuanMark_HGT". A
    // new code needs both an entry here and a text under that key.
    for (const char* known : {"HGT", "SGT", "R", "HK", "US"})
        if (code == known) return NUV_LocalizedText("nuv_ZiXuanMark_" + code);
    return code;
}

std::shared_ptr<UQ_SkinCollector> colorKey(const std::string& key) { return UQ_SkinCollector::colorCollector(key); }

std::shared_ptr<Label> makeLabel(const Rect& frame, const char* fontName, double size, const std::string& colorName,
                                 platform::TextAlignment alignment) {
    auto label = Label::create(frame);
    label->setFont(NUV_FontHandle::nuv_fontWithName(std::string(fontName), size));
    // An empty colour name leaves the text colour to the caller, as initCell does for the white
    // mark text.
    if (!colorName.empty()) UQ_Skin::setUq_textColorCollector(*label, colorKey(colorName));
    label->setTextAlignment(alignment);
    return label;
}

} // namespace

std::shared_ptr<UQ_SkinCollector> NUV_BaseZiXuanEditorViewController::imageKey(const std::string& key) {
    return UQ_SkinCollector::skinCollectorWithCollectorKey(key, UQ_SkinResolverTypeImage);
}

// Tells where a row ends up once the row at from has been taken out and put back at to. Moving 1
// to 3 turns row 1 into 3, row 2 into 1 and row 3 into 2, while rows 0 and 4 stay. Rows outside
// the span between the two positions keep their number.
int64_t NUV_BaseZiXuanEditorViewController::rowAfterMove(int64_t row, int64_t from, int64_t to) {
    if (row == from) return to;
    if (from < to && row > from && row <= to) return row - 1;
    if (from > to && row >= to && row < from) return row + 1;
    return row;
}

// Finds a stock's index in the store, which can be higher than its table row because unknown
// stocks are not listed. Code and market must both match, and the first match wins. The result is
// empty when the store does not hold the stock.
std::optional<int64_t> NUV_BaseZiXuanEditorViewController::storeDisplayIndex(const std::string& code,
                                                                             int64_t marketId) {
    const auto codes = NUV_ZiXuanDataStroe::getZiXuanCodeArray();
    const auto markets = NUV_ZiXuanDataStroe::getZiXuanMarketArray();
    // The two arrays are parallel, so the search ends with the shorter one.
    for (size_t i = 0; i < codes.size() && i < markets.size(); ++i)
        if (codes[i] == code && markets[i] == marketId) return int64_t(i);
    return std::nullopt;
}

// ---- Sizes

double NUV_BaseZiXuanEditorViewController::rowHeight() const { return kRowHeight * design_scale::heightFactor(); }

// Heights are scaled by the screen's height factor, widths by design_scale::scaled.
double NUV_BaseZiXuanEditorViewController::headerHeight() const { return kHeaderHeight * design_scale::heightFactor(); }

double NUV_BaseZiXuanEditorViewController::editLeftWidth() const { return design_scale::scaled(kEditLeftWidth); }

double NUV_BaseZiXuanEditorViewController::nameColumnWidth() const { return design_scale::scaled(kNameColumnWidth); }

// The x of the name inside the content view. In editing mode that view starts to the right of the
// delete control, so the control's width is taken off to put the name editLeftWidth() from the
// row's edge.
double NUV_BaseZiXuanEditorViewController::nameLeft() const { return editLeftWidth() - contentLeft(); }

double NUV_BaseZiXuanEditorViewController::contentLeft() const { return TableViewCell::kEditControlWidth; }

// Only the width comes from the given frame. The height is what the screen leaves below the top
// inset and the navigation bar.
Rect NUV_BaseZiXuanEditorViewController::tableFrame(const Rect& frame) const {
    return {0, 0, frame.size.width, design_scale::screenHeight() - kNavigationBarHeight - design_scale::topInset()};
}

// ---- Life cycle

void NUV_BaseZiXuanEditorViewController::viewDidLoad() {
    NUV_BaseViewController::viewDidLoad();
    // The cloud's answer comes back through URLDataReceiverDidFinish to applySelectReply, which
    // then asks for the quotes. Without an id there is no cloud list to wait for, so the local
    // store is loaded directly.
    if (auto identity = NUV_PublicMethod::getZiXuanSynchronousId())
        NUV_BaseDataControl::sendSelectAllZiXuanReq(NUV_SettingManager::shareInstance()->sZiXuanSycType, *identity,
                                                    UQ_ZiXuanSynchronouManager::kCloudGroup, this);
    else
        reloadTableData();
}

void NUV_BaseZiXuanEditorViewController::viewWillAppear(bool animated) {
    NUV_BaseViewController::viewWillAppear(animated);
    // Set on each appearance, because buttonAction takes the button off the bar when the user
    // confirms.
    if (auto screen = navigationScreen())
        screen->navigationItem()->setLeftBarButtonItem(
            platform::ui::BarButtonItem::createWithCustomView(makeConfirmButton()));
    // Runs even while a cloud request is out, so the locally stored list can be shown before the
    // cloud answers.
    reloadTableData();
    sendData(platform::Value(), router_messages::kMsgRefreshStop, router_messages::kFrameSelf);
}

// The tag is what ties this button to the rest: buttonAction uses it to tell confirm from pin, and
// createView uses it to find the button again.
std::shared_ptr<Button> NUV_BaseZiXuanEditorViewController::makeConfirmButton() {
    auto button = NUV_Category::nuv_createButton(
        {0, 0, kNavigationBarHeight, kNavigationBarHeight}, kConfirmTag, NUV_LocalizedText("nuv_Confirm"),
        NUV_Skin::color("NavigationBar_FontColor_LeftRightTitle"),
        NUV_FontHandle::nuv_fontWithName(std::nullopt, NUV_Skin::FontSize("NavigationBar_FontSize_LeftRightTitle")),
        sharedAs<NUV_BaseZiXuanEditorViewController>(), &NUV_BaseZiXuanEditorViewController::buttonAction);
    return button;
}

// Finds the controller whose navigation item the bar shows, which is the direct child of the
// navigation controller and may be a container around this editor. If the editor sits in a
// container, step 0 fails on the editor and step 1 returns the container. It looks at four levels
// at most and returns null if none fits, so callers must check.
std::shared_ptr<platform::ui::ViewController> NUV_BaseZiXuanEditorViewController::navigationScreen() {
    std::shared_ptr<platform::ui::ViewController> screen = sharedAs<platform::ui::ViewController>();
    for (int step = 0; screen && step < 4; ++step) {
        if (std::dynamic_pointer_cast<NUV_BaseNavigationController>(screen->parentViewController())) return screen;
        screen = screen->parentViewController();
    }
    return nullptr;
}

void NUV_BaseZiXuanEditorViewController::createView(const Rect& frame) {
    NUV_BaseViewController::createView(frame);
    // The views are built on the first pass only. Later passes must return before the code below,
    // or a second table and blank view would be stacked on the first.
    if (!bFirstCreateView_) {
        // Built again after a skin or language switch: the confirm button takes the new title and colour.
        auto screen = navigationScreen();
        auto item = screen ? screen->navigationItem()->leftBarButtonItem() : nullptr;
        if (auto confirm = item ? std::dynamic_pointer_cast<Button>(item->customView()) : nullptr;
            confirm && confirm->tag() == kConfirmTag)
            NUV_Category::uq_button(confirm, NUV_LocalizedText("nuv_Confirm"),
                                    NUV_Skin::color("NavigationBar_FontColor_LeftRightTitle"),
                                    NUV_FontHandle::nuv_fontWithName(
                                        std::nullopt, NUV_Skin::FontSize("NavigationBar_FontSize_LeftRightTitle")));
        // Reloading runs resetCell and styleReorderControl again, which look up the mark text and
        // the grip image for the current language and skin.
        if (tableView_) tableView_->reloadData();
        return;
    }
    UQ_Skin::setUq_backgroundColorCollector(*view(), colorKey("HangQing_Zixuangu_editBack_color"));
    tableView_ = TableView::create(tableFrame(frame), platform::ui::TableViewStyle::Plain);
    UQ_Skin::setUq_backgroundColorCollector(*tableView_, colorKey("HangQing_Zixuangu_editBack_color"));
    UQ_Skin::setUq_separatorColorCollector(*tableView_, colorKey("HangQing_Color_ListTableSeparator"));
    // Empty insets and margins let the separators start at the row's left edge.
    tableView_->setSeparatorInset({});
    tableView_->setLayoutMargins({});
    tableView_->setShowsVerticalScrollIndicator(false);
    tableView_->setShowsHorizontalScrollIndicator(false);
    tableView_->setDataSource(sharedAs<platform::ui::TableViewDataSource>());
    tableView_->setDelegate(sharedAs<platform::ui::TableViewDelegate>());
    // Editing is never switched off here. The delete and reorder controls depend on it, and so do
    // contentLeft() and nameLeft().
    tableView_->setEditing(true);
    view()->addSubview(tableView_);
    // Covers the same area as the table and starts hidden; showBlankViewIfEmpty later shows one of
    // the two.
    blankView_ = UQ_ZiXuanEditorBlankView::create(tableView_->frame());
    blankView_->setHidden(true);
    view()->addSubview(blankView_);
}

// ---- Requests and replies

void NUV_BaseZiXuanEditorViewController::reloadTableData() {
    // Asks for the whole store, not a page, because the reply replaces all rows.
    sendZiXuanReqWithBegin(0, 0, NUV_ZiXuanDataStroe::getZiXuanCount());
}

// Here begin is the store index at which the lists of codes and markets start, whereas from and
// count go into the rank option.
void NUV_BaseZiXuanEditorViewController::sendZiXuanReqWithBegin(int64_t begin, int64_t from, int64_t count) {
    auto codes = NUV_ZiXuanDataStroe::getZiXuanCodeArray();
    auto markets = NUV_ZiXuanDataStroe::getZiXuanMarketArray();
    // A negative begin counts as 0, and one past the end gives empty lists instead of reading
    // outside the array.
    const size_t first = size_t(std::clamp<int64_t>(begin, 0, int64_t(codes.size())));
    std::string codeText, marketText;
    for (size_t i = first; i < codes.size() && i < markets.size(); ++i) {
        // Both texts are built in step so that the n-th market belongs to the n-th code: stocks A
        // in market 4 and B in market 7 give "A,B" and "4,7".
        codeText += (i == first ? "" : ",") + codes[i];
        marketText += (i == first ? "" : ",") + std::to_string(markets[i]);
    }
    auto option = NUV_ProtobufReqManager::nuv_rankOption(3, 0, true, from, count, kFieldsBitMap);
    NUV_ProtobufReqManager::nuv_sendMultiSelectedStocksReq(
        {NUV_ProtobufReqManager::nuv_selectStockReq(codeText, marketText, option)}, this);
}

// All requests of this screen answer here, and the kind of reply decides who handles it. The cloud
// reply is recognised by its call, the others by the type of their content. The blank view is then
// judged by the rows as they stand, even if the handler has only sent a further request.
void NUV_BaseZiXuanEditorViewController::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) {
    NUV_BaseViewController::URLDataReceiverDidFinish(reply);
    if (!reply) return;
    if (UQ_ZiXuanSynchronouManager::readCloudReply(*reply).call ==
        UQ_ZiXuanSynchronouManager::CloudAnswer::Call::Select) {
        applySelectReply(*reply);
    } else if (auto quotes = reply->messageAs<protobuf::multi_selectedStocks_rep>()) {
        // A reply without any group leaves the present rows alone.
        if (quotes->reps_size() == 0) return;
        std::vector<Row> rows;
        // Only the first group is read, since sendZiXuanReqWithBegin sends a single request in its
        // list.
        for (const auto& d : quotes->reps(0).rep().dataarr()) {
            Row row{d.stock_code(), d.marketid(), d.stock_name(), std::nullopt, false};
            // An unsent mark stays empty as an optional; resetCell hides the mark label for that
            // as well as for an empty text.
            if (d.has_pszmark()) row.pszMark = d.pszmark();
            rows.push_back(std::move(row));
        }
        applyQuoteRows(std::move(rows));
    } else if (reply->dataAs<NUV_ZiXuanRes>()) {
        applyBinaryRows(*reply);
    } else if (reply->dataAs<NUV_WarnQueryRes>()) {
        applyAlerts(*reply);
    }
    showBlankViewIfEmpty();
}

void NUV_BaseZiXuanEditorViewController::applySelectReply(const ReceiverData& reply) {
    // The synchroniser takes the cloud's list; the rows follow what the store then holds.
    const auto cloud = UQ_ZiXuanSynchronouManager::takeCloudReply(reply, this);
    // On a refusal the user sees the reason and the rows stay as they were, with no new quote
    // request.
    if (cloud.refused()) {
        UQ_ShowMessage::showAutoDisappearAlertView(*this, cloud.refusal);
        return;
    }
    reloadTableData();
}

void NUV_BaseZiXuanEditorViewController::applyQuoteRows(std::vector<Row> rows) {
    // More rows than stored stocks means the reply is older than a deletion. If a request went out
    // for 6 stocks and one was deleted since, the reply with 6 rows is dropped, so the deleted
    // stock does not come back.
    if (int64_t(rows.size()) > NUV_ZiXuanDataStroe::getZiXuanCount()) return;
    durtyArr_.clear();
    std::vector<Row> known;
    // Splits the rows without changing their order. With A, X and C in the store and X unknown,
    // the table shows A and C, so C is row 1 but store index 2.
    for (auto& row : rows) (row.name == kUnknownCodeName ? durtyArr_ : known).push_back(std::move(row));
    auto& defaults = platform::UserDefaults::standard();
    // The count goes to the user defaults, so it outlives this screen; deleteDurtyStock sets it
    // back to 0.
    defaults.set(kDurtyNumKey, platform::Value(int64_t(durtyArr_.size())));
    defaults.synchronize();
    replaceRows(std::move(known));
    if (tableView_) tableView_->reloadData();
    // The confirm button passes this flag to the delegate, so it is set only once a reply has been
    // accepted.
    bLoadZiXuanFinish = true;
}

void NUV_BaseZiXuanEditorViewController::replaceRows(std::vector<Row> rows) { dataSourceArray = std::move(rows); }

void NUV_BaseZiXuanEditorViewController::applyBinaryRows(const ReceiverData& reply) {
    auto quotes = reply.dataAs<NUV_ZiXuanRes>();
    // The same check as in applyQuoteRows, made on the count the reply states and not on the
    // length of its array.
    if (quotes->nZXCount > NUV_ZiXuanDataStroe::getZiXuanCount()) return;
    std::vector<Row> rows;
    for (const auto& d : quotes->arrZiXuan) {
        if (!d) continue;
        rows.push_back({d->sPszCode.value_or(""), d->nMarketID, d->sPszName.value_or(""), d->sPszMark, false});
    }
    // Unlike applyQuoteRows, this path does not sort out unknown names and leaves durtyArr_ as it
    // is.
    replaceRows(std::move(rows));
    bLoadZiXuanFinish = true;
    // Alert marks are asked for only if there is a user id and the push function is supported.
    const bool alerts = !NUV_SettingManager::shareInstance()->sIdentifierId().empty() &&
                        NUV_SupportFunManager::shareInstance()->bSupportInfoPush;
    // The alert reply reloads the table once the marks are set.
    if (quotes->nZXCount > 0 && alerts)
        NUV_BaseDataControl::sendWarnQueryReq("0", std::string("0"), this);
    else if (tableView_)
        tableView_->reloadData();
}

void NUV_BaseZiXuanEditorViewController::applyAlerts(const ReceiverData& reply) {
    auto alerts = reply.dataAs<NUV_WarnQueryRes>();
    // An error reply changes no marks.
    if (alerts->errCode != 0) return;
    for (const auto& order : alerts->order) {
        if (!order) continue;
        const std::string code = order->stockCode.value_or("");
        // The market arrives as text here but is a number in the rows, so it is converted before
        // comparing.
        const int64_t market = platform::text::integerValue(order->marketId.value_or(""));
        auto row = std::find_if(dataSourceArray.begin(), dataSourceArray.end(),
                                [&](const Row& r) { return r.code == code && r.marketId == market; });
        // Orders for stocks that are not listed are passed over. Marks are only ever set here;
        // they go away when new rows replace the old ones.
        if (row != dataSourceArray.end()) row->bWarn = true;
    }
    if (tableView_) tableView_->reloadData();
}

void NUV_BaseZiXuanEditorViewController::URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& reply) {
    NUV_BaseViewController::URLDataReceiverDidFinishButError(reply);
}

void NUV_BaseZiXuanEditorViewController::URLDataReceiverFail(const std::shared_ptr<ReceiverData>& reply,
                                                             const std::optional<platform::Error>& error) {
    NUV_BaseViewController::URLDataReceiverFail(reply, error);
}

void NUV_BaseZiXuanEditorViewController::showBlankViewIfEmpty() {
    // Replies can arrive before createView has made the views.
    if (!tableView_ || !blankView_) return;
    const bool empty = dataSourceArray.empty();
    blankView_->setHidden(!empty);
    tableView_->setHidden(empty);
}

// ---- Editing

void NUV_BaseZiXuanEditorViewController::buttonAction(Button& sender) {
    if (sender.tag() == kConfirmTag) {
        // The confirm button leaves the bar only when the rows had loaded.
        if (bLoadZiXuanFinish)
            if (auto screen = navigationScreen()) screen->navigationItem()->setLeftBarButtonItem(nullptr);
        auto delegate = zxEditorDelegate.lock();
        if (!delegate || !delegate->respondsToZiXuanEditorComplete()) return;
        const bool loaded = bLoadZiXuanFinish;
        // Before the call: the delegate may let the editor go.
        bLoadZiXuanFinish = false;
        // Keeps this object alive until the end of the branch, since navigationController() is
        // still needed after the delegate returns.
        auto self = shared_from_this();
        delegate->ziXuanEditorComplete(loaded);
        if (auto navigation = navigationController()) navigation->popViewControllerAnimated(false);
        return;
    }
    if (sender.tag() != kPinTag || !tableView_) return;
    // The row of the button's cell.
    for (auto v = sender.superview(); v; v = v->superview()) {
        // The pin button sits inside the cell's content view, so the search climbs until it meets
        // a cell. The row is asked of the table at the tap, because a reused cell may have shown
        // another row before.
        auto cell = std::dynamic_pointer_cast<TableViewCell>(v);
        if (!cell) continue;
        auto indexPath = tableView_->indexPathForCell(*cell);
        // The first row is already on top, so there is neither a move nor a message.
        if (!indexPath || indexPath->row == 0) return;
        moveRowResetDeleteIndexPathArrayAtIndexPath(*indexPath, IndexPath::forRow(0, indexPath->section));
        UQ_ShowMessage::showAutoDisappearAlertView(*this, NUV_LocalizedText("ZX_WarnSet_List_Top"));
        return;
    }
}

// The one path for both dragging and pinning: it moves the row in dataSourceArray and the stock in
// the store, then reloads. Equal or out-of-range positions change nothing.
void NUV_BaseZiXuanEditorViewController::moveRowResetDeleteIndexPathArrayAtIndexPath(const IndexPath& from,
                                                                                     const IndexPath& to) {
    const int64_t a = from.row, b = to.row, n = int64_t(dataSourceArray.size());
    if (a == b || a < 0 || b < 0 || a >= n || b >= n) return;
    // The stored stocks of the two rows, not their positions: unknown stocks stay in the store unlisted. The first
    // row is the top of the store.
    const auto storeFrom = storeDisplayIndex(dataSourceArray[size_t(a)].code, dataSourceArray[size_t(a)].marketId);
    // Both store indexes must be read before the rows move, since afterwards a and b name other
    // stocks. With A, X, B, C stored and X unlisted, dragging C from row 2 to row 1 gives store
    // indexes 3 and 2. For row 0 the target is store index 0 even if an unlisted stock is there.
    const auto storeTo = b == 0
                             ? std::optional<int64_t>(0)
                             : storeDisplayIndex(dataSourceArray[size_t(b)].code, dataSourceArray[size_t(b)].marketId);
    Row moved = std::move(dataSourceArray[size_t(a)]);
    dataSourceArray.erase(dataSourceArray.begin() + a);
    // After the erase, inserting at b puts the row exactly at b in either direction: moving 0 to 2
    // in A, B, C, D gives B, C, A, D.
    dataSourceArray.insert(dataSourceArray.begin() + b, std::move(moved));
    if (storeFrom && storeTo) NUV_ZiXuanDataStroe::changeZiXuanArrayWith(*storeFrom, *storeTo);
    if (tableView_) tableView_->reloadData();
}

void NUV_BaseZiXuanEditorViewController::deleteZiXianStock(const std::vector<IndexPath>& positions) {
    // The set drops repeated positions and sorts the rest, so no row is deleted twice; positions
    // outside the list are skipped.
    std::set<int64_t> rows;
    for (const auto& p : positions)
        if (p.row >= 0 && p.row < int64_t(dataSourceArray.size())) rows.insert(p.row);
    // The store comes first, while the rows still hold the code and market it needs.
    for (int64_t r : rows)
        NUV_ZiXuanDataStroe::deleteZiXuan(dataSourceArray[size_t(r)].code, dataSourceArray[size_t(r)].marketId);
    // Erased from the highest index down, so the lower ones stay valid: for rows 1 and 3, erasing
    // 1 first would move the other to 2.
    for (auto r = rows.rbegin(); r != rows.rend(); ++r) dataSourceArray.erase(dataSourceArray.begin() + *r);
    if (tableView_) tableView_->reloadData();
}

void NUV_BaseZiXuanEditorViewController::deleteDurtyStock(const std::vector<Row>& rows) {
    // This loop must end before durtyArr_ is cleared, because the caller may pass durtyArr_ itself
    // by reference. The listed rows need no change, as applyQuoteRows kept these stocks out of
    // them.
    for (const auto& row : rows) NUV_ZiXuanDataStroe::deleteZiXuan(row.code, row.marketId);
    durtyArr_.clear();
    auto& defaults = platform::UserDefaults::standard();
    defaults.set(kDurtyNumKey, platform::Value(int64_t(0)));
    defaults.synchronize();
    if (tableView_) tableView_->reloadData();
}

// The screen is created by its class name, so its header is not needed here. Nothing happens if
// the class cannot be created or there is no navigation controller.
void NUV_BaseZiXuanEditorViewController::warnSetAction(Button&) {
    auto screen = std::dynamic_pointer_cast<platform::ui::ViewController>(
        platform::ClassRegistry::create("NUV_RegisterViewController"));
    auto navigation = navigationController();
    if (!screen || !navigation) return;
    // Has to be set before the push, which is when the navigation controller reads it.
    screen->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(screen, true);
}

std::shared_ptr<platform::Image>
NUV_BaseZiXuanEditorViewController::createImageWithColor(const platform::Color& color) {
    return NUV_Category::nuv_imageWithColor(color);
}

// ---- The table

int64_t NUV_BaseZiXuanEditorViewController::tableViewNumberOfRowsInSection(TableView&, int64_t) {
    return int64_t(dataSourceArray.size());
}

// Subviews are added once, when a cell is first made; resetCell then fills in everything that
// depends on the row, for new and reused cells alike.
std::shared_ptr<TableViewCell>
NUV_BaseZiXuanEditorViewController::tableViewCellForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<ZiXuanEditorCell>(tableView.dequeueReusableCellWithIdentifier(kCellID));
    if (!cell) {
        cell = ZiXuanEditorCell::create(platform::ui::TableViewCellStyle::Default, std::string(kCellID));
        initCell(*cell, indexPath);
    }
    resetCell(*cell, indexPath);
    return cell;
}

void NUV_BaseZiXuanEditorViewController::initCell(ZiXuanEditorCell& cell, const IndexPath&) {
    // The vertical positions are fractions of this height, written in fiftieths to match the
    // 50-point design row.
    const double h = rowHeight();
    UQ_Skin::setUq_backgroundColorCollector(cell, colorKey("HangQing_Zixuan_edit_ListCell"));
    cell.setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    auto content = cell.contentView();
    auto name = makeLabel({nameLeft(), h * 7 / 50, nameColumnWidth(), h / 2}, "PingFangSC-Medium", 15,
                          "HangQing_HS_FontColor_ZhiShu", platform::TextAlignment::Left);
    name->setTag(kNameLabelTag);
    content->addSubview(name);
    cell.nameLabel = name;
    // A one-character mark (沪, 深) in a small box: 10 points keep the box small.
    auto mark = makeLabel({}, "PingFangSC-Regular", 10, "", platform::TextAlignment::Center);
    mark->setTextColor(platform::Color::whiteColor());
    // Longer marks, such as an unknown code shown as it came, shrink to fit the box.
    mark->setAdjustsFontSizeToFitWidth(true);
    mark->setTag(kMarkLabelTag);
    content->addSubview(mark);
    cell.markLabel = mark;
    auto code =
        makeLabel({}, "PingFangSC-Regular", 12, "HangQing_FontColor_TableListCodeName", platform::TextAlignment::Left);
    code->setTag(kCodeLabelTag);
    content->addSubview(code);
    cell.codeLabel = code;
    const double side = design_scale::scaled(kPinSide);
    // Placed right after the name column and centred in height: with a row of 50 and a side of 30
    // it starts at y 10.
    auto pin = NUV_Category::nuv_createButton({nameLeft() + nameColumnWidth(), (h - side) / 2, side, side}, kPinTag,
                                              sharedAs<NUV_BaseZiXuanEditorViewController>(),
                                              &NUV_BaseZiXuanEditorViewController::buttonAction);
    // The same image in all three states keeps the button from changing its look when touched.
    for (unsigned state :
         {platform::ui::ControlStateNormal, platform::ui::ControlStateHighlighted, platform::ui::ControlStateSelected})
        UQ_Skin::uq_setImageCollector(*pin, imageKey("hangqing_zixuangu_dingzhi"), state);
    content->addSubview(pin);
}

void NUV_BaseZiXuanEditorViewController::resetCell(ZiXuanEditorCell& cell, const IndexPath& indexPath) {
    // The rows can change before the table reloads, as in applyBinaryRows while the alert query is
    // out, so an index may no longer fit.
    if (indexPath.row < 0 || indexPath.row >= int64_t(dataSourceArray.size())) return;
    const Row& row = dataSourceArray[size_t(indexPath.row)];
    const double h = rowHeight(), top = h * (7.0 / 50 + 0.5), markHeight = h * 11 / 50;
    const auto& name = cell.nameLabel;
    const auto& mark = cell.markLabel;
    const auto& code = cell.codeLabel;
    name->setFrame({nameLeft(), h * 7 / 50, nameColumnWidth(), h / 2});
    name->setText(row.name);
    const bool showMark =
        NUV_SupportFunManager::shareInstance()->bSupportZXEditGPLXBS && row.pszMark && !row.pszMark->empty();
    // Set in both cases, because a reused cell may still show the mark of another stock.
    mark->setHidden(!showMark);
    double codeLeft = nameLeft();
    if (showMark) {
        // The box is at least the mark font's line high, about the code's middle, so that no glyph is cut.
        const double boxHeight = std::max(markHeight, std::ceil(mark->font().lineHeight()));
        // With a code line of 11 and a font line of 14, the box is 14 high and 17.5 wide and
        // starts 1.5 above the code line.
        mark->setFrame({nameLeft(), top + (markHeight - boxHeight) / 2, boxHeight * 5 / 4, boxHeight});
        mark->setText(markTextOf(*row.pszMark));
        // The colour is chosen by the wire code, not by the translated text.
        mark->setBackgroundColor(NUV_PublicMethod::getHangQingListMarkBackColorWithMarkCode(row.pszMark));
        codeLeft += mark->frame().size.width + kMarkGap;
    }
    // The code gives up the width the mark takes, so both end at the name column's right edge: a
    // 17.5 box and the gap of 3 leave 89.5 of 110.
    code->setFrame({codeLeft, top, nameColumnWidth() - (codeLeft - nameLeft()), markHeight});
    code->setText(row.code);
}

void NUV_BaseZiXuanEditorViewController::tableViewWillDisplayCell(TableView&, TableViewCell& cell, const IndexPath&) {
    styleReorderControl(cell);
}

void NUV_BaseZiXuanEditorViewController::styleReorderControl(TableViewCell& cell) {
    // The grip is the image view inside the cell's reorder control ("UITableViewCellReorderControl"), which the
    // cell makes when it lays out its editing controls.
    cell.layoutIfNeeded();
    auto control = cell.reorderControl();
    // Any other kind of view is left alone, so its images are not replaced by the grip.
    if (!control || control->className() != kReorderControlClass) return;
    const char* grip = NUV_Skin::skinType() != 0 ? "hangqing_zixuangu_tuodong_night" : "hangqing_zixuangu_tuodong";
    auto image = imageKey(grip)->uq_image();
    for (const auto& inner : control->subviews())
        if (auto imageView = std::dynamic_pointer_cast<platform::ui::ImageView>(inner)) {
            imageView->setImage(image);
            // The image view takes the size of the new image, and the control is then laid out
            // again to place it.
            imageView->sizeToFit();
        }
    control->setNeedsLayout();
}

void NUV_BaseZiXuanEditorViewController::tableViewCommitEditingStyle(TableView&, TableViewCellEditingStyle style,
                                                                     const IndexPath& indexPath) {
    if (style != TableViewCellEditingStyle::Delete) return;
    deleteZiXianStock({indexPath});
    // Needed here because deleteZiXianStock reloads the table but does not switch to the blank
    // view when the last row goes.
    showBlankViewIfEmpty();
}

void NUV_BaseZiXuanEditorViewController::tableViewMoveRowAtIndexPath(TableView&, const IndexPath& from,
                                                                     const IndexPath& to) {
    moveRowResetDeleteIndexPathArrayAtIndexPath(from, to);
}

std::optional<double> NUV_BaseZiXuanEditorViewController::tableViewHeightForRowAtIndexPath(TableView&,
                                                                                           const IndexPath&) {
    return rowHeight();
}

std::optional<double> NUV_BaseZiXuanEditorViewController::tableViewHeightForHeaderInSection(TableView&, int64_t) {
    return headerHeight();
}

std::shared_ptr<platform::ui::View>
NUV_BaseZiXuanEditorViewController::tableViewViewForHeaderInSection(TableView& table, int64_t) {
    const double width = table.frame().size.width, h = headerHeight();
    auto header = platform::ui::View::create(Rect{0, 0, width, h});
    UQ_Skin::setUq_backgroundColorCollector(*header, colorKey("HangQing_Color_ListTableHeaderBack"));
    const std::string color = "HangQing_Color_ListTableHeaderTitle";
    // The header has no delete control to push its content aside, so contentLeft() is added back
    // and the title lines up with the names below.
    const double left = contentLeft() + nameLeft(), side = design_scale::scaled(kPinSide);
    auto name =
        makeLabel({left, 0, nameColumnWidth(), h}, "PingFangSC-Regular", 13, color, platform::TextAlignment::Left);
    name->setText(NUV_LocalizedText("HQ_List_Title_NameCode"));
    header->addSubview(name);
    // The title is centred over the pin button but is wider than it. At scale 1 the centre is 45 +
    // 110 + 15 = 170, so the label runs from 115 to 225.
    const double pinCentre = left + nameColumnWidth() + side / 2;
    auto top = makeLabel({pinCentre - nameColumnWidth() / 2, 0, nameColumnWidth(), h}, "PingFangSC-Regular", 13, color,
                         platform::TextAlignment::Center);
    top->setText(NUV_LocalizedText("ZX_Editor_Title_Top"));
    header->addSubview(top);
    // Right-aligned so that the text ends kDragTitleRight from the edge: in a table 375 wide with
    // a 110 column, the label runs from 250 to 360.
    auto drag = makeLabel({width - kDragTitleRight - nameColumnWidth(), 0, nameColumnWidth(), h}, "PingFangSC-Regular",
                          13, color, platform::TextAlignment::Right);
    drag->setText(NUV_LocalizedText("ZX_Editor_Title_Drag"));
    header->addSubview(drag);
    return header;
}

TableViewCellEditingStyle NUV_BaseZiXuanEditorViewController::tableViewEditingStyleForRowAtIndexPath(TableView&,
                                                                                                     const IndexPath&) {
    // This style gives each row the delete control whose width contentLeft() allows for.
    return TableViewCellEditingStyle::Delete;
}

bool NUV_BaseZiXuanEditorViewController::tableViewShouldIndentWhileEditingRowAtIndexPath(TableView&, const IndexPath&) {
    // The content view has to move aside for the delete control, or nameLeft() would place the
    // name too far left.
    return true;
}
