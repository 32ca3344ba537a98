/*
 * Shows the NEEQ rankings as collection sections. dataArr_ holds one shared descriptor per
 * section, and the descriptor carries both the query to send and the rows last received. A
 * finished reply finds its section by the product type it echoes, so two sections with the same
 * product type could not be told apart. A refresh asks for the sections that start open, while
 * opening a header asks for that section alone. createDataArray has to fill dataArr_ before any
 * request can be built from it.
 */
#include "quotes/pages/NUV_MarketGZViewController.h"

#include "foundation/NUV_PublicMethod.h"
#include "net/ReceiverData.h"
#include "platform/graphics/Image.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/NavigationController.h"
#include "quote_protocol/NFloat.h"
#include "quote_protocol/NUV_ProtobufReqManager.h"
#include "quotes/NUV_HangQingStockListViewController.h"
#include "quotes/NUV_createListViewController.h"
#include "quotes/pages/NUV_HangQingGGTCollectionViewCell.h"
#include "quotes/pages/NUV_HangQingHomeFunConfect.h"
#include "skin/NUV_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include "quote.pb.h"

#include <algorithm>
#include <cmath>

namespace ui = platform::ui;

APP_REGISTER_CLASS(NUV_MarketGZViewController);

namespace {

std::shared_ptr<UQ_SkinCollector> color(const char* key) { return UQ_SkinCollector::colorCollector(key); }

} // namespace

void NUV_MarketGZViewController::viewDidLoad() {
    NUV_BaseCollectionViewController::viewDidLoad();
    // Must come before the first dequeue: cellForItemAtIndexPath asks for this identifier and
    // casts the result to this class unchecked.
    hangQingCollectionView_->registerClass<NUV_HangQingGGTCollectionViewCell>(kCellIdentifier);
    // With most groups closed the content is about a screen high; the pull-down must work all the same.
    hangQingCollectionView_->setAlwaysBounceVertical(true);
    // Reads the sections from dataArr_, so it sends nothing while that array is empty.
    requestData();
}

void NUV_MarketGZViewController::viewWillAppear(bool animated) {
    NUV_BaseCollectionViewController::viewWillAppear(animated);
    const auto size = view()->frame().size;
    // Takes the size the page has on appearing, with the origin at the page's own corner.
    hangQingCollectionView_->setFrame({0, 0, size.width, size.height});
    hangQingCollectionView_->setShowsVerticalScrollIndicator(false);
}

void NUV_MarketGZViewController::viewWillDisappear(bool animated) {
    NUV_BaseCollectionViewController::viewWillDisappear(animated);
    // Ends a refresh that is still running when the page is left, without waiting for its reply.
    endRefresh();
}

void NUV_MarketGZViewController::createView(const platform::Rect& frame) {
    NUV_BaseCollectionViewController::createView(frame);
    headImageExpanding = platform::Image::named("hangqing_market_hs_imageMore.png");
    headMoreButtonImg =
        UQ_SkinCollector::skinCollectorWithCollectorKey("hangqing_market_hs_imageMore", UQ_SkinResolverTypeImage);
}

// Only the first build makes the sections; a rebuild (skin or language switch) keeps them with their rows.
void NUV_MarketGZViewController::createDataArray() {
    if (!bFirstCreateView_) return;
    dataArr_.clear();
    // The position in this array is the section number that sectionAt, haveExpand and the header
    // callbacks use, so the configured order is also the order of the sections.
    for (const auto& section : NUV_HangQingHomeFunConfect::hqGZSupFunctionArray()) dataArr_.emplace_back(section);
}

void NUV_MarketGZViewController::requestData() { requestAllData(); }

void NUV_MarketGZViewController::handMovementRefresh() {
    NUV_BaseCollectionViewController::handMovementRefresh();
    // The cancelled requests will not answer, so they no longer count as outstanding.
    nReqCount_ = 0;
    requestData();
}

bool NUV_MarketGZViewController::hasHeader(int64_t) { return true; }

bool NUV_MarketGZViewController::haveExpand(int64_t section) {
    // With an open count of 2, sections 0 and 1 give true and section 2 onward gives false.
    // requestAllData uses the same count to choose what to ask.
    return section < NUV_HangQingHomeFunConfect::hqGZHeaderOpenNum();
}

// Returns the descriptor itself, not a copy, so rows written through it are the ones the page
// shows. An index out of range, or an entry that holds another kind of value, gives null, and
// callers must check for that.
std::shared_ptr<NUV_MarketViewObject> NUV_MarketGZViewController::sectionAt(int64_t section) const {
    if (section < 0 || section >= int64_t(dataArr_.size())) return nullptr;
    const auto* descriptor = std::get_if<std::shared_ptr<NUV_MarketViewObject>>(&dataArr_[size_t(section)]);
    return descriptor ? *descriptor : nullptr;
}

void NUV_MarketGZViewController::requestAllData() {
    // Capped by the number of sections: an open count of 2 asks for sections 0 and 1, but with an
    // empty dataArr_ the loop does not run.
    const int64_t open = std::min<int64_t>(NUV_HangQingHomeFunConfect::hqGZHeaderOpenNum(), int64_t(dataArr_.size()));
    for (int64_t i = 0; i < open; ++i)
        if (auto section = sectionAt(i)) requestData(section->productType, section->pxType, section->pxDirect, kRows);
}

void NUV_MarketGZViewController::requestData(int64_t productType, int64_t sortType, int64_t sortDirection,
                                             int64_t requestCount) {
    // Counts one per request sent, so a refresh with two open sections adds 2.
    ++nReqCount_;
    // The direction becomes a flag: 0 sends false, any other value sends true. The request starts
    // at row 0 and asks for requestCount rows.
    auto option = NUV_ProtobufReqManager::nuv_rankOption(productType, sortType, sortDirection != 0, 0, requestCount, 0);
    NUV_ProtobufReqManager::nuv_sendMultiStockRankReq(
        {NUV_ProtobufReqManager::nuv_stockRankReq(kMarket, std::nullopt, option)}, this);
}

void NUV_MarketGZViewController::headerViewDidClick(int64_t section, bool bExpand) {
    // Closing a section sends nothing; its rows stay in the descriptor.
    if (!bExpand) return;
    if (auto descriptor = sectionAt(section))
        requestData(descriptor->productType, descriptor->pxType, descriptor->pxDirect, kRows);
}

void NUV_MarketGZViewController::moreButtonClick(int64_t section) {
    auto descriptor = sectionAt(section);
    auto nav = navigationController();
    if (!descriptor || !nav) return;
    auto list = NUV_createListViewController::createHangQingStockListViewController();
    // The full list gets the same market, product type, sort and direction as the short ranking,
    // so it opens in the same order.
    list->setStockListData(kMarket, descriptor->productType, descriptor->pxType, descriptor->pxDirect, 0, std::nullopt);
    list->setTitle(descriptor->headerName);
    nav->pushViewController(list, true);
}

void NUV_MarketGZViewController::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) {
    NUV_BaseCollectionViewController::URLDataReceiverDidFinish(reply);
    // Only the first result is read, because each request here carries a single ranking. A reply
    // without rows leaves the section's earlier rows in place.
    if (auto ranked = reply->messageAs<protobuf::multi_stockRank_rep>();
        ranked && ranked->reps_size() > 0 && ranked->reps(0).rep().dataarr_size() > 0) {
        const auto& rep = ranked->reps(0).rep();
        for (size_t i = 0; i < dataArr_.size(); ++i) {
            auto section = sectionAt(int64_t(i));
            // The first section with the echoed product type takes the rows, and the search ends
            // there.
            if (!section || section->productType != rep.options().wtype()) continue;
            section->receiverArray.clear();
            for (const auto& row : rep.dataarr())
                section->receiverArray.emplace_back(std::make_shared<protobuf::stock_details_data>(row));
            break;
        }
    }
    // Runs also for a reply that matched no section, so the refresh ends either way.
    reloadCollectionView();
    endRefresh();
}

platform::Size NUV_MarketGZViewController::sizeForItemAtIndexPath(const platform::IndexPath&) {
    // A cell as wide as the screen puts one stock on each line.
    return {design_scale::screenWidth(), design_scale::scaled(40)};
}

std::shared_ptr<ui::CollectionViewCell> NUV_MarketGZViewController::cellForItemAtIndexPath(const platform::IndexPath& p,
                                                                                           ui::CollectionView& view) {
    auto cell = std::static_pointer_cast<NUV_HangQingGGTCollectionViewCell>(
        view.dequeueReusableCellWithReuseIdentifier(kCellIdentifier, p));
    const auto rows = rowsOfSection(p.section);
    // The row may be missing, or of another kind than a quote; quote is then null and the texts
    // below are not set.
    const auto* quote = p.item() >= 0 && p.item() < int64_t(rows.size())
                            ? std::get_if<std::shared_ptr<protobuf::stock_details_data>>(&rows[size_t(p.item())])
                            : nullptr;
    if (quote && *quote) {
        const auto& row = **quote;
        const auto percent = NFloat::initWithValue(row.nzdf());
        // The sign of the change percentage decides the colour, and the price shares it with the
        // percentage so the two cannot disagree.
        const auto riseFall = NUV_PublicMethod::getColorWithValueString(percent->toString());
        const auto figureFont =
            NUV_FontHandle::nuv_fontWithName("PingFangSC-Semibold", NUV_Skin::FontSize("FontSize_22"));
        cell->name = row.stock_name();
        cell->nameTextColor = color("HangQing_Color_GZ_Name");
        cell->nameTextFont = figureFont;
        cell->code = row.stock_code();
        cell->codeTextColor = color("HangQing_Color_GZ_Code");
        cell->codeTextFont = NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", NUV_Skin::FontSize("FontSize_5"));
        cell->xianjia = NFloat::initWithValue(row.nzjcj())->toString();
        cell->zd = NUV_PublicMethod::stringFormatPrefixAndPercent(percent);
        cell->xianjiaTextColor = cell->zdTextColor = riseFall;
        cell->xianjiaTextFont = cell->zdTextFont = figureFont;
    }
    cell->indexPath = p;
    cell->delegate = sharedAs<NUV_MarketGZViewController>();
    UQ_Skin::setUq_backgroundColorCollector(*cell, color("HangQing_Color_HSBackground"));
    cell->setBottomLineColor(color("HangQing_HS_Cell_Line_Color"));
    cell->setNeedsLayout();
    return cell;
}
