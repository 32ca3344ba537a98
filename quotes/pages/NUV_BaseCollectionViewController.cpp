/*
 * Runs a market page as a grid of sections with collapsible headers. createView() has
 * createDataArray() fill dataArr_, derives the header titles from it and asks for a reload; the
 * grid then calls back into the collection view methods, which pass most questions on to the hooks
 * a page can replace. dataArr_, headerTitle_ and the list of closed sections are all addressed by
 * section index and have to agree on it. Replies are counted in nReqCount_, so that the base class
 * finishes once per batch. Taps on headers and cells come back as tags or index paths and are
 * resolved against the same data.
 */
#include "quotes/pages/NUV_BaseCollectionViewController.h"

#include "foundation/NUV_LocalizedText.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "quotes/NUV_HangQingStockListViewController.h"
#include "quotes/NUV_createListViewController.h"
#include "quotes/pages/NUV_HangQingCollectionViewHeader.h"
#include "quotes/pages/NUV_HangQingViewFlowLayout.h"
#include "shell/NUV_ViewCommonCaseHandler.h"
#include "shell/StockDetailOpener.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/NUV_PullRefresh.h"

#include "quote.pb.h"

#include <algorithm>

namespace ui = platform::ui;

namespace {

// A linear search; the lists it is used on hold section indexes, so they stay short.
bool contains(const std::vector<int64_t>& list, int64_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Gives the row only if it exists and holds a T. A negative or too large item and a row of another
// type all give null, so callers can pass an index path from a tap without checking it first.
template <class T>
std::shared_ptr<T> rowAs(const std::vector<NUV_MarketViewObject::Row>& rows, int64_t item) {
    if (item < 0 || item >= static_cast<int64_t>(rows.size())) return nullptr;
    const auto* row = std::get_if<std::shared_ptr<T>>(&rows[static_cast<size_t>(item)]);
    return row ? *row : nullptr;
}

} // namespace

void NUV_BaseCollectionViewController::viewDidLoad() {
    NUV_BaseHangQingHomeViewController::viewDidLoad();
    // Set before the registration below, which uses it; cellForItemAtIndexPath() dequeues under
    // the same name. Since it is assigned after the base call, a value set earlier is overwritten.
    cellReuseIdentifier = kCellReuseIdentifier;

    auto layout = NUV_HangQingViewFlowLayout::create();
    // Every supported system keeps section headers pinned to the top.
    layout->setSectionHeadersPinToVisibleBounds(true);
    hangQingCollectionView_ = ui::CollectionView::create(viewFrame(), layout);
    hangQingCollectionView_->registerClass<ui::CollectionViewCell>(cellReuseIdentifier);
    hangQingCollectionView_->registerClassForSupplementaryViewOfKind<NUV_HangQingCollectionViewHeader>(
        ui::kCollectionElementKindSectionHeader, kHeaderReuseIdentifier);
    hangQingCollectionView_->setAllowsSelection(true);
    auto self = sharedAs<NUV_BaseCollectionViewController>();
    hangQingCollectionView_->setDelegate(self);
    hangQingCollectionView_->setDataSource(self);
    // Hidden until reloadCollectionView() first shows it, so an empty grid is not seen while the
    // page has nothing to lay out.
    hangQingCollectionView_->setHidden(true);
    view()->addSubview(hangQingCollectionView_);
    hangQingCollectionView_->setBackgroundColor(platform::Color::clearColor());

    // Both lists start empty together: one holds the sections now closed, the other those whose
    // closed start has already been applied.
    unExpandingSectionIndexs_.clear();
    clickedArr_.clear();
    // Read once here, so a page without pull to refresh must set the flag before this point.
    // endRefresh() copes with a grid that has no refresh header.
    if (!bHidePullRefresh)
        ui::RefreshHeader::attach(
            *hangQingCollectionView_,
            NUV_PullRefresh::headerWithRefreshingTarget(self, &NUV_BaseCollectionViewController::refreshAction));
    bCanExpanding = true;
}

void NUV_BaseCollectionViewController::createView(const platform::Rect& frame) {
    NUV_BaseHangQingHomeViewController::createView(frame);
    headImageExpanding = platform::Image::named("hangqing_market_hs_imageDown.png");
    headMoreButtonImg =
        UQ_SkinCollector::skinCollectorWithCollectorKey("hangqing_market_hs_imageMore", UQ_SkinResolverTypeImage);
    // Has to come before the titles, which are read from the sections it leaves in dataArr_.
    createDataArray();
    headerTitle_.clear();
    // One title is pushed per section, even an empty one, to keep the indexes in step. For a
    // descriptor named A, a plain row list and a descriptor named B the result is A, an empty
    // string, B; skipping the middle one would put B over the wrong section.
    for (const auto& section : dataArr_) {
        const auto* descriptor = std::get_if<std::shared_ptr<NUV_MarketViewObject>>(&section);
        headerTitle_.push_back(descriptor && *descriptor ? (*descriptor)->headerName.value_or("") : "");
    }
    // While bFirstCreateView_ is set no reload is asked for here, and the grid stays hidden until
    // another call to reloadCollectionView().
    if (!bFirstCreateView_) reloadCollectionView();
}

// Hooks --------------------------------------------------------------------------------------------------------------

int64_t NUV_BaseCollectionViewController::numberOfSections() { return static_cast<int64_t>(dataArr_.size()); }

// The placeholder count, 3 for section 0 and 8 for the others, applies only to a section that
// dataArr_ does not have. A section that is there but has no rows gives 0.
int64_t NUV_BaseCollectionViewController::numberOfItemsInSection(int64_t section) {
    const int64_t placeholders = section == 0 ? 3 : 8;
    if (dataArr_.empty() || section < 0 || section >= static_cast<int64_t>(dataArr_.size())) return placeholders;
    return static_cast<int64_t>(rowsOfSection(section).size());
}

std::shared_ptr<ui::CollectionViewCell>
NUV_BaseCollectionViewController::cellForItemAtIndexPath(const platform::IndexPath& indexPath,
                                                         ui::CollectionView& collectionView) {
    return collectionView.dequeueReusableCellWithReuseIdentifier(cellReuseIdentifier, indexPath);
}

// An empty size by default; a page that shows cells has to supply its own.
platform::Size NUV_BaseCollectionViewController::sizeForItemAtIndexPath(const platform::IndexPath&) { return {}; }

// Leaves a gap of 0.5 for stock rank sections, except under skin type 3. Sections held as a plain
// row list have no descriptor and get no inset. The line and item spacing are derived from this
// result too, so a change here also moves the cells apart or together.
platform::EdgeInsets NUV_BaseCollectionViewController::insetForSectionAtIndex(int64_t section) {
    if (section < 0 || section >= static_cast<int64_t>(dataArr_.size())) return {};
    const auto* descriptor = std::get_if<std::shared_ptr<NUV_MarketViewObject>>(&dataArr_[size_t(section)]);
    if (descriptor && *descriptor && (*descriptor)->reqSlave == NUV_MarketViewObject::kSlaveStockRank &&
        NUV_Skin::skinType() != 3)
        return {0, 0, 0.5, 0};
    return {};
}

bool NUV_BaseCollectionViewController::hasHeader(int64_t) { return true; }
// Returning false does not forbid opening: it makes the section start closed, which is applied
// when its header is first built.
bool NUV_BaseCollectionViewController::haveExpand(int64_t) { return true; }
bool NUV_BaseCollectionViewController::hasMoreButton(int64_t) { return true; }
std::vector<std::string> NUV_BaseCollectionViewController::headerText() { return headerTitle_; }
void NUV_BaseCollectionViewController::headerViewDidClick(int64_t, bool) {}
void NUV_BaseCollectionViewController::moreButtonClick(int64_t) {}
void NUV_BaseCollectionViewController::didSelectItemAtIndexPath(const platform::IndexPath&) {}
// Opens the stocks of one industry. The row's code fills the last argument, which
// createOtherMarketListViewController() leaves empty, and the 8 and 1 are the values used there
// for its ordinary rankings. Without a row or a navigation controller nothing happens.
void NUV_BaseCollectionViewController::openIndustryStockList(const std::shared_ptr<protobuf::blockRank_repeated>& row) {
    auto nav = navigationController();
    if (!row || !nav) return;
    auto list = NUV_createListViewController::createHangQingStockListViewController();
    list->setStockListData(3, 0, 8, 1, 0, row->scode());
    list->setTitle(row->pszbkname());
    nav->pushViewController(list, true);
}

// Operations ---------------------------------------------------------------------------------------------------------

void NUV_BaseCollectionViewController::refreshAction() { requestData(); }

// Does nothing before the grid exists or when no refresh header was attached, so the reply
// handlers can call it on any page.
void NUV_BaseCollectionViewController::endRefresh() {
    if (!hangQingCollectionView_) return;
    if (auto header = ui::RefreshHeader::of(*hangQingCollectionView_)) header->endRefreshing();
}

void NUV_BaseCollectionViewController::reloadCollectionView() {
    if (!hangQingCollectionView_) return;
    hangQingCollectionView_->setHidden(false);
    // The posted task holds the grid weakly: a page that goes away before the task runs is not
    // kept alive by it, and the reload is dropped. The rows are read when the reload runs, not
    // when it was asked for, so dataArr_ and the closed sections must still agree by then.
    std::weak_ptr<ui::CollectionView> grid = hangQingCollectionView_;
    platform::RunLoop::main().post([grid] {
        if (auto view = grid.lock()) view->reloadData();
    });
}

void NUV_BaseCollectionViewController::cancelRequest() {
    // Cleared so that requests given up here no longer hold back the end of a batch.
    nReqCount_ = 0;
    endRefresh();
    NUV_BaseHangQingHomeViewController::cancelRequest();
}

// Passes on only the reply that brings the count to 0. With 3 requests out, the first two replies
// leave 2 and 1 and stop here, and the third reaches the base class.
void NUV_BaseCollectionViewController::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) {
    if (--nReqCount_ <= 0) NUV_BaseHangQingHomeViewController::URLDataReceiverDidFinish(reply);
}

// Counts like a success, so an error in the middle of a batch does not reach the base class. The
// refresh header is ended at once, even with other replies still to come.
void NUV_BaseCollectionViewController::URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& reply) {
    if (--nReqCount_ <= 0) NUV_BaseHangQingHomeViewController::URLDataReceiverDidFinishButError(reply);
    endRefresh();
}

void NUV_BaseCollectionViewController::URLDataReceiverFail(const std::shared_ptr<ReceiverData>&,
                                                           const std::optional<platform::Error>&) {
    // No message and no change to the rows: the page keeps what it showed.
    if (--nReqCount_ <= 0) stopActivity();
    endRefresh();
}

// Hides the two forms a section can take: a plain list of rows, or a descriptor that keeps its
// rows in receiverArray. An index out of range and a null descriptor give an empty list. The
// result is a copy, so changing it leaves the page's data alone. Closed sections still return
// their rows.
std::vector<NUV_BaseCollectionViewController::Row>
NUV_BaseCollectionViewController::rowsOfSection(int64_t section) const {
    if (section < 0 || section >= static_cast<int64_t>(dataArr_.size())) return {};
    const Section& entry = dataArr_[static_cast<size_t>(section)];
    if (const auto* list = std::get_if<std::vector<Row>>(&entry)) return *list;
    const auto& descriptor = std::get<std::shared_ptr<NUV_MarketViewObject>>(entry);
    return descriptor ? descriptor->receiverArray : std::vector<Row>{};
}

// The closed state belongs to the position, not to the content: if section 2 is closed and the
// data is rebuilt, whatever is then at index 2 is closed.
bool NUV_BaseCollectionViewController::isSectionClosed(int64_t section) const {
    return contains(unExpandingSectionIndexs_, section);
}

std::string NUV_BaseCollectionViewController::statusBarTipsSuccessString() const {
    return NUV_LocalizedText("HQ_Message_RefreshSuccess");
}

std::string NUV_BaseCollectionViewController::statusBarTipsFailedString() const {
    return NUV_LocalizedText("HQ_Message_RefreshFail");
}

// Header and cells ---------------------------------------------------------------------------------------------------

void NUV_BaseCollectionViewController::NUV_HangQingCollectionViewHeaderDidTouch(
    NUV_HangQingCollectionViewHeader& header) {
    if (!bCanExpanding) return;
    // Reverses the tag given when the header was built: kHeaderTagBase + 2 means section 2.
    const int64_t section = header.tag() - kHeaderTagBase;
    const bool wasClosed = isSectionClosed(section);
    if (wasClosed)
        std::erase(unExpandingSectionIndexs_, section);
    else
        unExpandingSectionIndexs_.push_back(section);
    reloadCollectionView();
    // Gets the state before the tap, so true means that the section has just been opened.
    headerViewDidClick(section, wasClosed);
}

void NUV_BaseCollectionViewController::NUV_HangQingCollectionViewHeaderButtonDidTouch(
    NUV_HangQingCollectionViewHeader& header) {
    moreButtonClick(header.tag() - kHeaderTagBase);
}

// The record is null when the row is missing or is not a stock; the opener is still called, with
// the index path and this page as the list.
void NUV_BaseCollectionViewController::openStockDetail(const platform::IndexPath& indexPath) {
    auto record = rowAs<protobuf::stock_details_data>(rowsOfSection(indexPath.section), indexPath.item());
    StockDetailOpener::open(navigationController().get(), {.stock = record,
                                                           .list = sharedAs<NUV_BaseCollectionViewController>(),
                                                           .indexPath = indexPath,
                                                           .pushFirst = true});
}

void NUV_BaseCollectionViewController::NUV_HangQingGGTCollectionViewCellDidClick(const platform::IndexPath& indexPath) {
    openStockDetail(indexPath);
}

void NUV_BaseCollectionViewController::NUV_HangQingZhiShuCollectionViewCellDidClick(
    const platform::IndexPath& indexPath) {
    openStockDetail(indexPath);
}

void NUV_BaseCollectionViewController::NUV_HangQingHangYeCollectionViewCellDidClick(
    const platform::IndexPath& indexPath) {
    // A row of another type gives null, and the tap is ignored.
    if (auto row = rowAs<protobuf::blockRank_repeated>(rowsOfSection(indexPath.section), indexPath.item()))
        openIndustryStockList(row);
}

// The stock detail screen --------------------------------------------------------------------------------------------

void NUV_BaseCollectionViewController::translationWithCurrentStockData(
    const std::shared_ptr<protobuf::stock_details_data>& record, bool direction, const platform::IndexPath& indexPath) {
    // Rebuilds the whole page as stock records, section by section, with closed sections included.
    // Rows that are not stocks go in as null instead of being left out, so that the index path
    // keeps its meaning: a stock, an industry and a stock become stock, null, stock, and item 2 is
    // still the third row.
    std::vector<NUV_ViewCommonCaseHandler::Entry> dataSource;
    for (int64_t section = 0; section < static_cast<int64_t>(dataArr_.size()); ++section) {
        std::vector<NUV_ViewCommonCaseHandler::Row> rows;
        const auto all = rowsOfSection(section);
        for (int64_t item = 0; item < static_cast<int64_t>(all.size()); ++item)
            rows.push_back(rowAs<protobuf::stock_details_data>(all, item));
        dataSource.emplace_back(std::move(rows));
    }
    NUV_ViewCommonCaseHandler::viewController(sharedAs<ui::ViewController>(), dataSource, record, direction, indexPath);
}

void NUV_BaseCollectionViewController::navItemClickBack() {
    NUV_ViewCommonCaseHandler::popBelowFirstDetailScreen(sharedAs<ui::ViewController>());
}

// The collection view ------------------------------------------------------------------------------------------------

int64_t NUV_BaseCollectionViewController::numberOfSectionsInCollectionView(ui::CollectionView&) {
    return numberOfSections();
}

// A closed section reports no items without asking the hook, so pages need not handle closing
// themselves. Its rows stay in dataArr_ and return on the next reload after it is opened.
int64_t NUV_BaseCollectionViewController::collectionViewNumberOfItemsInSection(ui::CollectionView&, int64_t section) {
    return isSectionClosed(section) ? 0 : numberOfItemsInSection(section);
}

std::shared_ptr<ui::CollectionViewCell>
NUV_BaseCollectionViewController::collectionViewCellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                       const platform::IndexPath& indexPath) {
    return cellForItemAtIndexPath(indexPath, collectionView);
}

std::shared_ptr<ui::CollectionReusableView>
NUV_BaseCollectionViewController::collectionViewViewForSupplementaryElementOfKind(
    ui::CollectionView& collectionView, const std::string& kind, const platform::IndexPath& indexPath) {
    const int64_t section = indexPath.section;
    // The grid is always given a view: for another kind, or a section without a header, an empty
    // one of zero size.
    if (kind != ui::kCollectionElementKindSectionHeader || !hasHeader(section))
        return ui::CollectionViewCell::create(platform::Rect{});

    auto holder = collectionView.dequeueReusableSupplementaryViewOfKind(kind, kHeaderReuseIdentifier, indexPath);
    const platform::Rect frame{0, 0, view()->frame().size.width, NUV_HangQingCollectionViewHeader::kHeight};
    // A reused holder may already contain a header, which is taken over; a new one is made only
    // when there is none.
    auto header = NUV_HangQingCollectionViewHeader::keptIn(*holder, frame);
    if (!header) header = NUV_HangQingCollectionViewHeader::create(frame);
    // Every property is set again: a kept header may have shown another section.
    header->setImageExpanding(headImageExpanding);
    const auto titles = headerText();
    // Cleared before the range check, so a section beyond the titles shows none instead of the one
    // left from earlier use.
    header->title.reset();
    if (section >= 0 && section < static_cast<int64_t>(titles.size())) header->title = titles[size_t(section)];
    header->titleColor = UQ_SkinCollector::colorCollector("HangQing_FontColor_HeaderCollection");
    // The touch handlers find the section from this tag alone, so it must be renewed on each
    // reuse.
    header->setTag(section + kHeaderTagBase);
    header->delegate = sharedAs<NUV_BaseCollectionViewController>();
    header->setMoreButtonImage(hasMoreButton(section) ? headMoreButtonImg : nullptr);

    // A section that starts closed is recorded the first time its header is built, and only then.
    if (!contains(clickedArr_, section) && !haveExpand(section) && !isSectionClosed(section)) {
        // Noting the section in clickedArr_ lets the user's choice win afterwards. If
        // haveExpand(2) is false, the first build puts 2 in both lists; a tap removes it from the
        // closed ones, and the next build finds it in clickedArr_ and leaves it open.
        clickedArr_.push_back(section);
        unExpandingSectionIndexs_.push_back(section);
    }
    // Read after the step above, so a section that starts closed shows as closed from its first
    // header on.
    header->setIsExpanding(!isSectionClosed(section));

    // Copied before the header is added, so removing views below does not disturb the loop.
    // Afterwards the header is the only one left of the views the holder had, and nothing from an
    // earlier use lies under or over it.
    const auto others = holder->subviews();
    if (header->superview() != holder) holder->addSubview(header);
    for (const auto& other : others)
        if (other != header) other->removeFromSuperview();
    return holder;
}

std::optional<platform::Size> NUV_BaseCollectionViewController::collectionViewLayoutSizeForItemAtIndexPath(
    ui::CollectionView&, ui::CollectionViewLayout&, const platform::IndexPath& indexPath) {
    return sizeForItemAtIndexPath(indexPath);
}

std::optional<platform::EdgeInsets> NUV_BaseCollectionViewController::collectionViewLayoutInsetForSectionAtIndex(
    ui::CollectionView&, ui::CollectionViewLayout&, int64_t section) {
    // Without this a closed stock rank section would still leave its 0.5 gap below the header.
    if (isSectionClosed(section)) return platform::EdgeInsets{};
    return insetForSectionAtIndex(section);
}

std::optional<double> NUV_BaseCollectionViewController::collectionViewLayoutMinimumLineSpacingForSectionAtIndex(
    ui::CollectionView&, ui::CollectionViewLayout&, int64_t section) {
    const platform::EdgeInsets inset = insetForSectionAtIndex(section);
    return std::max(inset.bottom, inset.right);
}

std::optional<double> NUV_BaseCollectionViewController::collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(
    ui::CollectionView&, ui::CollectionViewLayout&, int64_t section) {
    // The same rule between cells of one line, so both gaps have equal width.
    const platform::EdgeInsets inset = insetForSectionAtIndex(section);
    return std::max(inset.bottom, inset.right);
}

std::optional<platform::Size> NUV_BaseCollectionViewController::collectionViewLayoutReferenceSizeForHeaderInSection(
    ui::CollectionView&, ui::CollectionViewLayout&, int64_t section) {
    // Closing is not looked at here: a closed section keeps its header, which is what the user
    // taps to open it again. The height matches the frame the header is built with.
    return hasHeader(section) ? platform::Size{0, NUV_HangQingCollectionViewHeader::kHeight} : platform::Size{};
}

void NUV_BaseCollectionViewController::collectionViewDidSelectItemAtIndexPath(ui::CollectionView&,
                                                                              const platform::IndexPath& indexPath) {
    // Goes to a hook that does nothing by default. Stock and industry cells report their taps
    // through the DidClick methods above instead.
    didSelectItemAtIndexPath(indexPath);
}
