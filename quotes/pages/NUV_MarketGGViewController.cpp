/*
 * Combines a block of index tiles with ranked stock rows on one page. A descriptor's reqSlave
 * tells the two kinds apart and decides header, item size, cell class and request, so those
 * methods must test it alike. requestAllData sends one request per section;
 * URLDataReceiverDidFinish finds the section again by sub-function and, for rankings, by sort
 * field and direction. Taps on "more" open the section's full list. nReqCount_ rises with every
 * request and is reset when autoRefresh cancels them.
 */
#include "quotes/pages/NUV_MarketGGViewController.h"

#include "foundation/NUV_PublicMethod.h"
#include "net/NUV_ConnectionManager.h"
#include "net/ReceiverData.h"
#include "platform/core/Text.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/NavigationController.h"
#include "quote_protocol/NFloat.h"
#include "quote_protocol/NUV_ProtobufReqManager.h"
#include "quotes/NUV_HangQingStockListViewController.h"
#include "quotes/NUV_createListViewController.h"
#include "quotes/pages/NUV_HangQingGGTCollectionViewCell.h"
#include "quotes/pages/NUV_HangQingHomeFunConfect.h"
#include "quotes/pages/NUV_HangQingZhiShuCollectionViewCell.h"
#include "skin/NUV_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include "quote.pb.h"

#include <cmath>

APP_REGISTER_CLASS(NUV_MarketGGViewController);

namespace ui = platform::ui;

namespace {

// The full-width space U+3000, which can pad short Chinese names and is a different character from
// the ordinary blank.
constexpr const char* kIdeographicSpace = "\u3000";

std::shared_ptr<UQ_SkinCollector> color(const char* key) { return UQ_SkinCollector::colorCollector(key); }

// Swaps all rows of a section for copies of the given ones, so they do not depend on the reply's
// lifetime. An empty range empties the section.
template <class Rows>
void replaceRows(NUV_MarketViewObject& section, const Rows& rows) {
    section.receiverArray.clear();
    for (const auto& row : rows)
        section.receiverArray.emplace_back(std::make_shared<protobuf::stock_details_data>(row));
}

} // namespace

void NUV_MarketGGViewController::viewDidLoad() {
    NUV_BaseCollectionViewController::viewDidLoad();
    // Two cell classes share one collection view. cellForItemAtIndexPath casts without a check, so
    // each identifier has to stay bound to the class it is registered with here.
    hangQingCollectionView_->registerClass<NUV_HangQingZhiShuCollectionViewCell>(kIndexCellIdentifier);
    hangQingCollectionView_->registerClass<NUV_HangQingGGTCollectionViewCell>(kStockCellIdentifier);
}

void NUV_MarketGGViewController::viewWillDisappear(bool animated) {
    NUV_BaseCollectionViewController::viewWillDisappear(animated);
    endRefresh();
}

void NUV_MarketGGViewController::createDataArray() {
    // The section list is rebuilt on every call, not only on the first build as on the sectors
    // page; clearing keeps sections from piling up.
    dataArr_.clear();
    for (const auto& section : NUV_HangQingHomeFunConfect::hqGGSupFunctionArray()) dataArr_.emplace_back(section);
}

// Returns null for an index out of range or an entry that is no descriptor. The layout methods
// then treat the section as a stock section, while the others skip it.
std::shared_ptr<NUV_MarketViewObject> NUV_MarketGGViewController::sectionAt(int64_t section) const {
    if (section < 0 || section >= int64_t(dataArr_.size())) return nullptr;
    const auto* descriptor = std::get_if<std::shared_ptr<NUV_MarketViewObject>>(&dataArr_[size_t(section)]);
    return descriptor ? *descriptor : nullptr;
}

bool NUV_MarketGGViewController::hasHeader(int64_t section) {
    auto descriptor = sectionAt(section);
    // Only the tile section goes without a header. A section that cannot be found reports one,
    // because the negated test is false for null.
    return !(descriptor && descriptor->reqSlave == NUV_MarketViewObject::kSlaveSelectedStocks);
}

platform::Size NUV_MarketGGViewController::sizeForItemAtIndexPath(const platform::IndexPath& indexPath) {
    const double width = design_scale::screenWidth();
    auto descriptor = sectionAt(indexPath.section);
    if (descriptor && descriptor->reqSlave == NUV_MarketViewObject::kSlaveSelectedStocks) {
        // Three points are set aside before dividing by three, and the height follows the 248 to
        // 162 proportion: a width of 375 gives (375 - 3) / 3 = 124, and 124 * 162 / 248 = 81.
        const double tileWidth = (width - 3) / 3;
        return {tileWidth, tileWidth * 162 / 248};
    }
    return {width, design_scale::scaled(55)};
}

std::shared_ptr<ui::CollectionViewCell>
NUV_MarketGGViewController::cellForItemAtIndexPath(const platform::IndexPath& indexPath,
                                                   ui::CollectionView& collectionView) {
    auto descriptor = sectionAt(indexPath.section);
    const auto rows = rowsOfSection(indexPath.section);
    const auto item = indexPath.item();
    const auto* found = item >= 0 && item < int64_t(rows.size())
                            ? std::get_if<std::shared_ptr<protobuf::stock_details_data>>(&rows[size_t(item)])
                            : nullptr;
    // Holds its own reference to the message, so the quote stays valid independently of the rows
    // list.
    const std::shared_ptr<protobuf::stock_details_data> quote = found ? *found : nullptr;
    const auto font = NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 17);

    // Has to follow the same test as sizeForItemAtIndexPath, or a tile would be drawn in a row's
    // size and the other way round.
    if (descriptor && descriptor->reqSlave == NUV_MarketViewObject::kSlaveSelectedStocks) {
        auto cell = std::static_pointer_cast<NUV_HangQingZhiShuCollectionViewCell>(
            collectionView.dequeueReusableCellWithReuseIdentifier(kIndexCellIdentifier, indexPath));
        if (quote) {
            const auto change = NFloat::initWithValue(quote->nzd())->toString();
            // Price, change and percentage all take the colour of the change, as the price alone
            // does not tell rise from fall.
            const auto changeColor = NUV_PublicMethod::getColorWithValueString(change);
            cell->name = quote->stock_name();
            cell->nameTextColor = color("HangQing_HS_FontColor_ZhiShu");
            cell->xianjia = NFloat::initWithValue(quote->nzjcj())->toString();
            cell->xianjiaTextColor = changeColor;
            cell->zd = change;
            cell->zdTextColor = changeColor;
            cell->zdf = NUV_PublicMethod::stringFormatPrefixAndPercent(NFloat::initWithValue(quote->nzdf()));
            cell->zdfTextColor = changeColor;
            // One font object for all four texts; changing it for one label means taking that
            // label out of the chain.
            cell->nameTextFont = cell->xianjiaTextFont = cell->zdTextFont = cell->zdfTextFont = font;
        }
        cell->indexPath = indexPath;
        cell->delegate = sharedAs<NUV_MarketGGViewController>();
        UQ_Skin::setUq_backgroundColorCollector(*cell, color("HangQing_Color_HSBackground"));
        cell->setNeedsLayout();
        return cell;
    }

    auto cell = std::static_pointer_cast<NUV_HangQingGGTCollectionViewCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(kStockCellIdentifier, indexPath));
    if (quote) {
        const auto percent = NFloat::initWithValue(quote->nzdf());
        // The colour for the value "0", that of an unchanged quote, serves name and code, so they
        // do not move with the price.
        const auto neutral = NUV_PublicMethod::getColorWithValueString(std::string("0"));
        const auto riseFall = NUV_PublicMethod::getColorWithValueString(percent->toString());
        // Padding spaces inside the name are removed too, not only those at its ends.
        cell->name = platform::text::replacingOccurrences(quote->stock_name(), kIdeographicSpace, "");
        cell->nameTextColor = neutral;
        cell->code = quote->stock_code();
        cell->codeTextColor = neutral;
        cell->stockLXBS = quote->pszmark();
        cell->xianjia = NFloat::initWithValue(quote->nzjcj())->toString();
        cell->xianjiaTextColor = riseFall;
        cell->zd = NUV_PublicMethod::stringFormatPrefixAndPercent(percent);
        cell->zdTextColor = riseFall;
        cell->nameTextFont = cell->xianjiaTextFont = cell->zdTextFont = font;
        // The code line under a 17-point name has room only for the small size the other stock rows use.
        cell->codeTextFont = NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", design_scale::scaled(12));
    }
    // Refreshed on every fill, with or without a quote, since a reused cell may come from another
    // position.
    cell->indexPath = indexPath;
    cell->delegate = sharedAs<NUV_MarketGGViewController>();
    if (NUV_HangQingHomeFunConfect::bSupportHQMainZDFBackColor()) cell->bZDFBackColor = true;
    // Taken once from the skin: a switch recolours the row at its next fill.
    if (auto background = NUV_Skin::color("HangQing_Color_HSBackground")) cell->setBackgroundColor(*background);
    cell->setNeedsLayout();
    return cell;
}

void NUV_MarketGGViewController::moreButtonClick(int64_t section) {
    auto descriptor = sectionAt(section);
    auto nav = navigationController();
    if (!descriptor || !nav) return;
    auto list = NUV_createListViewController::createHangQingStockListViewController();
    // Uses the market and sorting of the section's own ranking request, so the full list begins in
    // the same order as the rows on the page.
    list->setStockListData(kRankingMarket, descriptor->productType, descriptor->pxType, descriptor->pxDirect, 0,
                           std::nullopt);
    list->setTitle(descriptor->headerName.value_or(""));
    nav->pushViewController(list, true);
}

void NUV_MarketGGViewController::handMovementRefresh() {
    NUV_BaseCollectionViewController::handMovementRefresh();
    // Has no trading-hours test, so a manual refresh also asks while the market is closed.
    requestData();
}

void NUV_MarketGGViewController::autoRefresh() {
    // The Hong Kong calendar decides for the whole page, including the sections that are requested
    // with kRankingMarket.
    if (!NUV_PublicMethod::isTradeTime(kHongKongMarket)) return;
    // Pending requests are dropped before new ones go out, so an older reply cannot overwrite
    // newer rows.
    NUV_ConnectionManager::connection()->cancelObjectRequest(this);
    // The dropped requests will not answer: their share of the count goes with them.
    nReqCount_ = 0;
    requestData();
}

void NUV_MarketGGViewController::requestData() { requestAllData(); }

void NUV_MarketGGViewController::requestAllData() {
    for (int64_t i = 0; i < int64_t(dataArr_.size()); ++i) {
        auto section = sectionAt(i);
        if (!section) continue;
        if (section->reqSlave == NUV_MarketViewObject::kSlaveSelectedStocks) {
            // Counted like the rankings: its reply counts down too, and the count would otherwise end below 0.
            ++nReqCount_;
            // Asks for three rows, as many tiles as sizeForItemAtIndexPath fits across the screen.
            auto option = NUV_ProtobufReqManager::nuv_rankOption(kHongKongMarket, section->pxType,
                                                                 section->pxDirect != 0, 0, 3, 0);
            // Adds one bit to the field selection and leaves those set by nuv_rankOption
            // untouched.
            option->set_fields_bitmap(option->fields_bitmap() | 4096);
            NUV_ProtobufReqManager::nuv_sendMultiSelectedStocksReq(
                {NUV_ProtobufReqManager::nuv_selectStockReq(section->codeString, section->marketCodes, option)}, this);
            // A tile section is finished here; without this it would also send a ranking request.
            continue;
        }
        requestStockListData(kRankingMarket, section->productType, section->pxType, section->pxDirect, kRowCount);
    }
}

void NUV_MarketGGViewController::requestStockListData(int64_t market, int64_t productType, int64_t sortType,
                                                      int64_t sortDirection, int64_t requestCount) {
    // Raised here and not by the caller, so every ranking request is counted exactly once. Each
    // request carries a single ranking, which is why the reply handler reads only reps(0).
    ++nReqCount_;
    auto option = NUV_ProtobufReqManager::nuv_rankOption(productType, sortType, sortDirection != 0, 0, requestCount, 0);
    NUV_ProtobufReqManager::nuv_sendMultiStockRankReq(
        {NUV_ProtobufReqManager::nuv_stockRankReq(market, std::nullopt, option)}, this);
}

void NUV_MarketGGViewController::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) {
    NUV_BaseCollectionViewController::URLDataReceiverDidFinish(reply);
    // The message type decides which kind of reply this is: messageAs gives null for a different
    // type, and the ranking branch is tried next. A reply that fits neither changes no rows.
    if (auto selected = reply->messageAs<protobuf::multi_selectedStocks_rep>(); selected && selected->reps_size() > 0) {
        for (int64_t i = 0; i < int64_t(dataArr_.size()); ++i) {
            auto section = sectionAt(i);
            if (!section || section->reqSlave != reply->slaveFun) continue;
            replaceRows(*section, selected->reps(0).rep().dataarr());
            // Only the first section with this sub-function is filled, so the page can hold one
            // tile section.
            break;
        }
    } else if (auto ranked = reply->messageAs<protobuf::multi_stockRank_rep>(); ranked && ranked->reps_size() > 0) {
        // Gainers and losers share everything but the direction the station echoes.
        const auto& rep = ranked->reps(0).rep();
        for (int64_t i = 0; i < int64_t(dataArr_.size()); ++i) {
            auto section = sectionAt(i);
            // Sub-function and sort field can be equal for two sections, so the direction has to
            // settle it: with pxDirect 1 and 0, an echoed 0 picks the second. The request sends
            // direction as a flag, so pxDirect must be 0 or 1; a 2 would be asked as true and
            // never equal an echoed 1.
            if (!section || section->reqSlave != reply->slaveFun || section->pxType != rep.options().bsort() ||
                section->pxDirect != int64_t(rep.options().bdirect()))
                continue;
            replaceRows(*section, rep.dataarr());
            break;
        }
    }
    // Done for every reply, matched or not, so the refresh also ends when no section took the
    // rows.
    reloadCollectionView();
    endRefresh();
}
