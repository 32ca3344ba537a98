/*
 * Runs the life of a ranking list: building the table, choosing the sort, turning replies into
 * rows and opening a stock. A header tap or the first appearance stores the sort and raises two
 * one-time flags; the subclass then sends the request. The reply goes through the subclass's
 * listTextDataArray, usually by way of mergeWindow, to showRows. mergeWindow and showRows each
 * consume one flag, to rebuild the rows and to scroll to the top. The table's rows and
 * currSourceDataArray_ run in parallel by row index, and taps and swiping depend on that.
 */
#include "quotes/NUV_BaseListTableViewController.h"

#include "foundation/NSString+UQ_Size.h"
#include "foundation/NUV_LocalizedText.h"
#include "net/NUV_BaseRes.h"
#include "net/ReceiverData.h"
#include "platform/core/Device.h"
#include "platform/core/Text.h"
#include "platform/graphics/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "quotes/table/NUV_ListText.h"
#include "quotes/table/NUV_listTableTitleView.h"
#include "shell/NUV_ViewCommonCaseHandler.h"
#include "shell/StockDetailOpener.h"
#include "skin/NUV_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"
#include "widgets/UIViewController+UQ_ShowMessage.h"

#include "quote.pb.h"

#include <algorithm>
#include <cstdlib>

using design_scale::scaled;
using platform::Rect;

namespace {

// The row and header heights are design sizes, scaled where they are used; the navigation bar
// height is subtracted unscaled.
constexpr double kRowHeight = 55;
constexpr double kHeaderHeight = 36;
constexpr double kNavigationBarHeight = 44;

std::shared_ptr<UQ_SkinCollector> colorKey(const std::string& key) { return UQ_SkinCollector::colorCollector(key); }

std::optional<platform::Font> pingFang(double size) { return platform::Font::named("PingFangSC-Regular", size); }

} // namespace

// ---- view ----

void NUV_BaseListTableViewController::viewDidLoad() {
    // The parent's call has to come first: hqListTableView_ must already exist for the lines
    // below.
    NUV_HangQingParentViewController::viewDidLoad();
    currSourceDataArray_.clear();
    bFirstViewDidAppearReq_ = true;
    bDisplayNoDataTinsView_ = true;
    nLeftListColCount_ = 1;
    listTitleFont_ = pingFang(13);
    firstAlignment_ = platform::TextAlignment::Left;
    otherAlignment_ = platform::TextAlignment::Center;
    rightAlignment_ = platform::TextAlignment::Right;
    // Must run before the header row is built, since titleListTextArray reads the non-sortable
    // list to align the titles.
    rebuildNonSortableColumns();
    hqListTableView_->reLoadListTableViewData(listTextEmptyDataListBegin(), titleListTextArray(listTitleFont_),
                                              nLeftListColCount_);
}

// The header font is not made here: viewDidLoad sets listTitleFont_, at an unscaled 13.
void NUV_BaseListTableViewController::makeFonts() {
    nameFont_ = pingFang(scaled(17));
    valueFont_ = pingFang(scaled(17));
    codeFont_ = pingFang(scaled(12));
}

void NUV_BaseListTableViewController::createView(const Rect& frame) {
    NUV_HangQingParentViewController::createView(frame);
    // The views are made only on the first build. Everything after this block runs at every build,
    // so that colours, images and fonts are set again on the existing table.
    if (bFirstCreateView_) {
        view()->setBackgroundColor(platform::Color::clearColor());
        const double screenWidth = design_scale::screenWidth();
        const double k = design_scale::heightFactor();
        const double hairline = platform::Device::systemVersionAtLeast("7.0") ? 0.5 : 1;
        const double h = hairline + 10 * k;
        topView_ = platform::ui::View::create(Rect{0, 0, screenWidth, h});
        UQ_Skin::setUq_backgroundColorCollector(*topView_, colorKey("HangQing_HS_TopView_backColor"));
        view()->addSubview(topView_);

        // What is left below the navigation bar and the top strip. On a 667 high screen with a top
        // inset of 20 and a strip of 10.5, that is 667 - 20 - 44 - 10.5 = 592.5.
        const double height = design_scale::screenHeight() - design_scale::topInset() - kNavigationBarHeight - h;
        hqListTableView_ = NUV_HQListTableView::create(Rect{0, h, screenWidth, height});
        hqListTableView_->hqListTableViewDelegate =
            std::dynamic_pointer_cast<NUV_HQListTableViewDelegate>(shared_from_this());
        hqListTableView_->fHeaderHeight = scaled(kHeaderHeight);
        hqListTableView_->fRowHeight = scaled(kRowHeight);
        hqListTableView_->beginSortType = 1;
        // The quote lists draw their own row lines.
        hqListTableView_->separatorstyle = platform::ui::TableViewCellSeparatorStyle::None;
        view()->addSubview(hqListTableView_);
    }
    hqListTableView_->headerMarkColor = NUV_Skin::getColorString("HangQing_Color_ListTableHeaderMark");
    hqListTableView_->headerBackColor = colorKey("HangQing_Color_ListTableHeaderBack");
    hqListTableView_->separatorColor = colorKey("HangQing_Color_ListTableSeparator");
    hqListTableView_->cellBackColor = colorKey("HangQing_BackColor_ListTableCell");
    hqListTableView_->arrowRightImg = platform::Image::named("arrowRight.png");
    UQ_Skin::setUq_backgroundColorCollector(*hqListTableView_, colorKey("HangQing_ZX_Tableview_backgroun_Color"));
    makeFonts();
    // Cells are built with their fonts, so a reply already held is turned into rows again after
    // makeFonts.
    if (receiverData) {
        hqListTableView_->reLoadListTableViewData(listTextDataArray(receiverData), titleListTextArray(listTitleFont_),
                                                  nLeftListColCount_);
    }
}

// Converts positions among all columns to positions among the scrolling ones. With sort fields 1,
// 8, -1, 20 and one fixed column, the -1 at position 2 gives 1. Controller type 1 adds 1 as well,
// which here is the same column and a harmless duplicate.
void NUV_BaseListTableViewController::rebuildNonSortableColumns() {
    std::vector<int64_t> fixed;
    for (size_t i = 0; i < pxTypeArray_.size(); ++i)
        if (pxTypeArray_[i] == -1) fixed.push_back(int64_t(i) - nLeftListColCount_);
    if (controllerType_ == 1) fixed.push_back(1);
    hqListTableView_->noClickIndexArr = fixed;
}

void NUV_BaseListTableViewController::viewDidAppear(bool animated) {
    NUV_HangQingParentViewController::viewDidAppear(animated);
    // Only the first appearance sets up the opening sort; later ones go to autoRefresh, where the
    // subclass decides whether to send.
    if (!bFirstViewDidAppearReq_) {
        autoRefresh();
        return;
    }
    bFirstViewDidAppearReq_ = false;
    // nIndexMarkSort_ counts all columns, the right table only the scrolling ones: position 1
    // becomes column 0. The fixed column gives -1 and kNotFound gives -2, and both fall through to
    // the unsorted request at the end.
    const int64_t column = nIndexMarkSort_ - nLeftListColCount_;
    // The inverse of the mapping in hqListTableTiltleClick, where state 2 stands for direction 0
    // and state 1 for direction 1.
    const int state = nPXDirect_ != 0 ? 1 : 2;
    // The title row is the right table's header: lay the table out so that it exists to be marked.
    view()->layoutIfNeeded();
    hqListTableView_->rightTableView()->layoutIfNeeded();
    auto titles = hqListTableView_->rightTableTitleView();
    if (nIndexMarkSort_ != kNotFound && column >= 0 && titles && titles->sortButton(column)) {
        hqListTableView_->setSortRightTableIndex(column, state);
        return;
    }
    // No column to mark (the fixed one, or a sort the columns do not have): reported as no sort, so the first
    // request asks for the server's order.
    hqListTableTiltleClick(nIndexMarkSort_, 0);
}

// ---- columns ----

std::vector<std::string> NUV_BaseListTableViewController::titleWidthArray(const std::optional<platform::Font>& font) {
    const std::vector<std::string> titles = titleNameArray();
    std::vector<double> widths;
    // Returns before titles[0] is measured below, as the default titleNameArray is empty.
    if (titles.empty()) return {};
    double base = scaled(60);
    const double viewWidth = view()->frame().size.width;
    const double screenWidth = design_scale::screenWidth();
    const double firstTitle = UQ_Size::sizeByFont(titles[0], font).width;
    // Five or more titles scroll sideways. With a 600 wide view, a 375 screen, a first column of
    // 115 and 15 for the arrow, a third is 161.67. Since 115 + 2 * 161.67 passes 360, the second
    // and third columns shrink to (375 - 115 - 15) / 2 = 122.5, so the first three end where the
    // arrow begins. Later columns keep 161.67, and the fifth sets the snapping pitch.
    if (titles.size() >= 5) {
        const double w0 = base + firstTitle + 10;
        const double third = (viewWidth - w0) / 3;
        const auto& arrow = hqListTableView_->arrowRightImg;
        const double arrowWidth = (arrow ? arrow->size().width : 0) + hqListTableView_->fArrowRightWidth;
        double second = third;
        if (w0 + third + third > screenWidth - arrowWidth) second = (screenWidth - w0 - arrowWidth) * 0.5;
        widths = {w0, second, second};
        while (widths.size() < titles.size()) widths.push_back(third);
        hqListTableView_->titleWidth = widths[4];
    } else {
        // Fewer titles share the view's width. At scale 1 with a first title 45 wide, the first
        // column is 63 + 45 + 15 = 123, and in a 375 wide view the others get (375 - 123) / 3 =
        // 84. Four titles therefore fill the view exactly.
        base += 3;
        const double first = base + firstTitle + scaled(15);
        widths = {first};
        while (widths.size() < titles.size()) widths.push_back((viewWidth - first) / 3);
        hqListTableView_->titleWidth = first;
    }
    std::vector<std::string> out;
    for (double w : widths) out.push_back(platform::text::format("%f", w));
    return out;
}

NUV_BaseListTableViewController::Row
NUV_BaseListTableViewController::titleListTextArray(const std::optional<platform::Font>& font) {
    const std::vector<std::string> titles = titleNameArray();
    // titleWidthArray returns one width per title, so widths[i] below stays in range.
    const std::vector<std::string> widths = titleWidthArray(font);
    const auto& fixed = hqListTableView_->noClickIndexArr;
    Row row;
    for (size_t i = 0; i < titles.size(); ++i) {
        // The non-sortable list counts scrolling columns only, but is compared with the position among all titles.
        platform::TextAlignment alignment = platform::TextAlignment::Left;
        if (i > 0)
            alignment = std::find(fixed.begin(), fixed.end(), int64_t(i)) != fixed.end()
                            ? platform::TextAlignment::Right
                            : platform::TextAlignment::Center;
        row.push_back(NUV_ListText::listTextWithFont(font, colorKey("HangQing_Color_ListTableHeaderTitle"), titles[i],
                                                     alignment, std::atof(widths[i].c_str())));
    }
    return row;
}

int64_t NUV_BaseListTableViewController::indexOfSortType(int64_t sortType) const {
    auto found = std::find(pxTypeArray_.begin(), pxTypeArray_.end(), sortType);
    return found == pxTypeArray_.end() ? kNotFound : int64_t(found - pxTypeArray_.begin());
}

// ---- replies ----

int64_t NUV_BaseListTableViewController::clampedTotal(int64_t total) {
    // Bounds the rows mergeWindow allocates from a server's number: -5 becomes 0 and 25000 becomes
    // 10000. It also keeps the later conversion to size_t from seeing a negative total.
    return std::clamp<int64_t>(total, 0, kMaxListRows);
}

// The caller sets nCurrResTotalCount_ first, because a rebuild takes its length from it. With a
// total of 240, a window of 100 records from row 100 fills rows 100 to 199 and leaves the others
// as placeholders. Without a rebuild the table's present rows are the starting point, so windows
// received earlier stay in place and the length does not change.
std::vector<NUV_BaseListTableViewController::Row>
NUV_BaseListTableViewController::mergeWindow(const std::vector<Record>& records, int64_t from) {
    std::vector<Row> rows;
    if (currSourceDataArray_.empty() || bClickListTitleResort_) {
        // Cleared at once so that only one reply rebuilds the list; the windows after it are
        // merged into that result.
        bClickListTitleResort_ = false;
        const Row placeholder = listCellTextArray(nullptr);
        rows.assign(size_t(nCurrResTotalCount_), placeholder);
        currSourceDataArray_.assign(size_t(nCurrResTotalCount_), nullptr);
    } else {
        rows = hqListTableView_->tableArray;
    }
    for (size_t i = 0; i < records.size(); ++i) {
        const int64_t at = int64_t(i) + from;
        // Both lengths are checked because the rows may come from the table while the records are
        // held here. A record outside either one is skipped.
        if (at < 0 || at >= int64_t(rows.size()) || at >= int64_t(currSourceDataArray_.size())) continue;
        rows[size_t(at)] = listCellTextArray(records[i]);
        currSourceDataArray_[size_t(at)] = records[i];
    }
    return rows;
}

void NUV_BaseListTableViewController::showRows(const std::vector<Row>& rows,
                                               const std::function<void()>& beforeFinishing) {
    hqListTableView_->reLoadListTableViewData(rows, titleListTextArray(listTitleFont_), nLeftListColCount_);
    if (beforeFinishing) beforeFinishing();
    // Raised by a header tap and used up here, so refreshes and paging leave the scroll position
    // alone.
    if (bScrollToTableTop_) {
        bScrollToTableTop_ = false;
        hqListTableView_->tableScrollToTop();
    }
    if (bDisplayNoDataTinsView_ && hqListTableView_->tableArray.empty())
        UQ_ShowMessage::showAutoDisappearAlertView(*this, NUV_LocalizedText("HQ_List_NoData"));
}

void NUV_BaseListTableViewController::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) {
    NUV_HangQingParentViewController::URLDataReceiverDidFinish(reply);
    if (!reply) return;
    // Binary replies are tried first, then the two protobuf rankings; a reply of any other kind
    // leaves the table unchanged. Only a stock ranking also updates the extra views, after the
    // table has its new rows and before any scroll to the top.
    if (reply->dataAs<NUV_BaseRes>()) {
        showRows(listTextDataArray(reply));
    } else if (auto ranking = reply->messageAs<protobuf::multi_stockRank_rep>()) {
        showRows(listTextDataArray(reply), [&] { reloadTableViewForOtherView(*ranking); });
    } else if (reply->messageAs<protobuf::multi_blockRank_rep>()) {
        showRows(listTextDataArray(reply));
    }
}

// ---- table ----

void NUV_BaseListTableViewController::hqListTableTiltleClick(int64_t index, int sortBottonType) {
    // The index counts all columns, the fixed one included. With sort fields 1, 8, -1, 20, index 3
    // and state 2 give sort type 20 and direction 0. An index outside the list keeps the previous
    // field but still takes the new direction; state 0 clears the field and leaves the direction
    // as it was.
    if (sortBottonType != 0) {
        if (index >= 0 && index < int64_t(pxTypeArray_.size())) nPXType_ = pxTypeArray_[size_t(index)];
        nPXDirect_ = sortBottonType == 2 ? 0 : 1;
    } else {
        nPXType_ = 0;
    }
    // Back to the first row, with the old rows marked for replacement. Nothing is sent here, so an
    // override calls this first and then sends its request.
    nBeginNumber_ = 0;
    bClickListTitleResort_ = true;
    bScrollToTableTop_ = true;
}

void NUV_BaseListTableViewController::loadMoreDataFromScrollPointRow(int64_t row, int64_t) {
    // Starts ten rows above the given row so a short scroll back is covered too. With a total of
    // 240, row 57 asks for 100 rows from 47, while row 200 asks for the last 50 from 190.
    // handMovementRefresh is virtual and may replace this window, as the sector list does by
    // asking for everything.
    nBeginNumber_ = std::max<int64_t>(0, row - 10);
    nCurrReqCount_ = std::min(kWindowRows, nCurrResTotalCount_ - nBeginNumber_);
    handMovementRefresh();
}

void NUV_BaseListTableViewController::tableViewRefreshAction() { handMovementRefresh(); }

void NUV_BaseListTableViewController::hqListTableViewClick(const platform::IndexPath& indexPath) {
    if (indexPath.row < 0 || indexPath.row >= int64_t(currSourceDataArray_.size())) return;
    // Gives null for a row whose record has not arrived and for records that are not stocks, so a
    // list of another kind needs its own override.
    auto record = std::dynamic_pointer_cast<protobuf::stock_details_data>(currSourceDataArray_[size_t(indexPath.row)]);
    if (!record) return;
    StockDetailOpener::open(
        navigationController().get(),
        {.stock = record, .list = sharedAs<NUV_BaseListTableViewController>(), .indexPath = indexPath});
}

// ---- stock detail ----

void NUV_BaseListTableViewController::translationWithCurrentStockData(
    const std::shared_ptr<protobuf::stock_details_data>& record, bool direction, const platform::IndexPath& indexPath) {
    // Rows without a stock record stay in as null entries; dropping them would shift the positions
    // that indexPath refers to.
    std::vector<NUV_ViewCommonCaseHandler::Entry> source;
    source.reserve(currSourceDataArray_.size());
    for (const auto& entry : currSourceDataArray_)
        source.emplace_back(std::dynamic_pointer_cast<protobuf::stock_details_data>(entry));
    NUV_ViewCommonCaseHandler::viewController(sharedAs<platform::ui::ViewController>(), source, record, direction,
                                              indexPath);
}

void NUV_BaseListTableViewController::navItemClickBack() {
    NUV_ViewCommonCaseHandler::popBelowFirstDetailScreen(sharedAs<platform::ui::ViewController>());
}

void NUV_BaseListTableViewController::popViewController() {
    auto navigation = navigationController();
    if (!navigation) return;
    // Works on a copy of the stack: screens A, B, C become A, C, with C still on top. With fewer
    // than two screens there is nothing below the top one to remove.
    auto stack = navigation->viewControllers();
    if (stack.size() < 2) return;
    stack.erase(stack.end() - 2);
    navigation->setViewControllers(stack, true);
}
