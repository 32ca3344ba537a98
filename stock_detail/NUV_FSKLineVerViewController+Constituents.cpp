// The index constituents under the chart of an index: the ranking reply into rows, the cells, their taps, and this
// screen as the delegate of a constituent's detail screen.
#include "stock_detail/NUV_FSKLineVerViewController.h"

#include "foundation/NUV_PublicMethod.h"
#include "platform/core/Object.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "quote.pb.h"
#include "quote_protocol/NFloat.h"
#include "quotes/pages/NUV_HangQingGGTCollectionViewCell.h"
#include "shell/NUV_ViewCommonCaseHandler.h"
#include "shell/StockDetailOpener.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "stock_detail/NUV_FSKLineVerViewController+Private.h"
#include "widgets/DesignScale.h"
#include "widgets/UIFont+NUV_FontHandle.h"

namespace ui = platform::ui;

using namespace detail_screen;

namespace {

// Sizes are given in design points and scaled here, so a cell's fonts keep their proportion to its
// row height, which is scaled the same way.
platform::Font font(const char* name, double designSize) {
    return NUV_FontHandle::nuv_fontWithName(name, design_scale::scaled(designSize));
}

} // namespace

int64_t NUV_FSKLineVerViewController::collectionViewNumberOfItemsInSection(ui::CollectionView&, int64_t) {
    return int64_t(cfgDataArr_.size());
}

// The same size answers for any row, which lets takeStockRankReply ask for item 0 and set the
// result as the flow layout's item size. Both arguments are ignored.
platform::Size NUV_FSKLineVerViewController::sizeForItemAtIndexPath(ui::CollectionView&, const platform::IndexPath&) {
    return {design_scale::screenWidth(), design_scale::scaled(53)};
}

std::shared_ptr<ui::CollectionViewCell>
NUV_FSKLineVerViewController::collectionViewCellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                   const platform::IndexPath& indexPath) {
    // The cast fails, and the method returns null, when the dequeued cell is of another class.
    auto cell = std::dynamic_pointer_cast<NUV_HangQingGGTCollectionViewCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(kConstituentCellIdentifier, indexPath));
    if (!cell) return nullptr;
    const int64_t row = indexPath.item();
    // A row outside the held list, or a null entry in it, gets the dequeued cell back with nothing
    // filled in. The index is checked here because the list is replaced whole by each non-empty
    // ranking reply.
    if (row < 0 || row >= int64_t(cfgDataArr_.size()) || !cfgDataArr_[size_t(row)]) return cell;
    const auto& quote = *cfgDataArr_[size_t(row)];

    // One change value gives the colour of both the price and the change text, so the two agree in
    // a row.
    const auto change = NFloat::initWithValue(quote.nzdf());
    const auto changeColor = NUV_PublicMethod::getColorWithValueString(change->toString());
    const auto flatColor = NUV_PublicMethod::getColorWithValueString(std::string("0"));

    cell->name = quote.stock_name();
    cell->nameTextColor = colorOf("HangQing_HS_FontColor_ZhiShu");
    cell->nameTextFont = font("PingFangSC-Medium", 15);
    cell->code = quote.stock_code();
    cell->codeTextColor = colorOf("HangQing_FontColor_ListTableListCode");
    cell->codeTextFont = font("PingFangSC-Regular", 12);
    cell->xianjia = NFloat::initWithValue(quote.nzjcj())->toString();
    cell->xianjiaTextColor = changeColor;
    cell->xianjiaTextFont = font("PingFangSC-Semibold", 15);
    // The stored tab decides which value the last column shows. With index 2 it is nhsl with a
    // percent sign, in the colour that the value "0" gets; with the other tabs it is the signed
    // change in its own colour. requestCFGData reads the same index, so the column follows the
    // order that was asked for.
    if (NUV_SupportFunManager::shareInstance()->nCFGSegSelectIndex == 2) {
        cell->zd = NUV_PublicMethod::stringByAppendingPercent(NFloat::initWithValue(quote.nhsl()));
        cell->zdTextColor = flatColor;
    } else {
        cell->zd = NUV_PublicMethod::stringFormatPrefixAndPercent(change);
        cell->zdTextColor = changeColor;
    }
    cell->zdTextFont = font("PingFangSC-Semibold", 15);
    // The cell may be a reused one, so its path is set again each time; the tap handler finds the
    // row by the path it is given.
    cell->indexPath = indexPath;
    cell->delegate = sharedAs<NUV_FSKLineVerViewController>();
    cell->setBottomLineColor(colorOf("HangQing_Color_SeparatorLine"));
    UQ_Skin::setUq_backgroundColorCollector(*cell, colorOf("HangQing_Color_HSBackground"));
    cell->setNeedsDisplay();
    return cell;
}

void NUV_FSKLineVerViewController::NUV_HangQingGGTCollectionViewCellDidClick(const platform::IndexPath& indexPath) {
    // The list can have become shorter since the cell was filled, so the path is checked against
    // the current list before it is used as an index.
    if (indexPath.section != 0 || indexPath.item() < 0 || indexPath.item() >= int64_t(cfgDataArr_.size())) return;
    // Copying the pointer keeps this record alive even if a later ranking reply clears
    // cfgDataArr_.
    const auto row = cfgDataArr_[size_t(indexPath.item())];
    StockDetailOpener::open(
        navigationController().get(),
        {.stock = row, .list = sharedAs<NUV_FSKLineVerViewController>(), .indexPath = indexPath, .pushFirst = true});
}

// Takes the first ranking of the reply and shows it. An empty reply returns before anything is
// cleared, so the rows on screen stay as they are.
void NUV_FSKLineVerViewController::takeStockRankReply(const protobuf::multi_stockRank_rep& reply) {
    if (reply.reps_size() == 0) return;
    const auto& ranking = reply.reps(0).rep();
    // Two stores serve the rankings, chosen by the reply's own direction and not by the tab
    // selected now: bdirect true fills cfgZfDataArr_, false fills cfgDfDataArr_. Two rankings of
    // the same direction therefore share a store, and the later one replaces the earlier.
    auto& target = ranking.options().bdirect() ? cfgZfDataArr_ : cfgDfDataArr_;
    cfgDataArr_.clear();
    target.clear();
    // Each row becomes a new record, so one already handed to a detail screen isn't changed by the
    // next reply.
    for (const auto& row : ranking.dataarr()) target.push_back(std::make_shared<protobuf::stock_details_data>(row));
    // This copies the pointers, so the shown list and its store share the records but can be
    // cleared separately.
    cfgDataArr_ = target;
    // The rows are kept even when there is no collection view yet; what follows only touches
    // views.
    if (!cfgCollectionView_) return;
    // Every row is one full line of the collection.
    if (auto flow = std::dynamic_pointer_cast<ui::CollectionViewFlowLayout>(cfgCollectionView_->collectionViewLayout()))
        flow->setItemSize(sizeForItemAtIndexPath(*cfgCollectionView_, platform::IndexPath::forItem(0, 0)));
    cfgCollectionView_->reloadSections({0});
    // The page is laid out again once the section has its new rows.
    if (backScrollView_) setScrollViewSubViewFrame(backScrollView_->frame());
}

bool NUV_FSKLineVerViewController::respondsToTranslation() const { return true; }

void NUV_FSKLineVerViewController::translationWithCurrentStockData(
    const std::shared_ptr<protobuf::stock_details_data>& record, bool direction, const platform::IndexPath& indexPath) {
    // The whole shown list goes in as a single entry, in keeping with the one section 0 that the
    // tap handler accepts.
    const std::vector<NUV_ViewCommonCaseHandler::Entry> source = {cfgDataArr_};
    NUV_ViewCommonCaseHandler::viewController(sharedAs<ui::ViewController>(), source, record, direction, indexPath);
}

bool NUV_FSKLineVerViewController::respondsToNavItemClickBack() const { return true; }

void NUV_FSKLineVerViewController::navItemClickBack() {
    NUV_ViewCommonCaseHandler::popBelowFirstDetailScreen(sharedAs<ui::ViewController>());
}
