/*
 * Shows index tiles, sector tiles and stock rankings in one collection. The descriptors in
 * dataArr_ drive it: reqSlave decides which request is sent, which cell is used and which list
 * opens, and receiverArray holds the rows received. A refresh asks for tiles and sectors
 * separately but gathers the open rankings into one message. routeReply hands each result to the
 * first section that matches what the reply echoes, after which the collection is redrawn.
 * nReqCount_ goes up with every message sent and returns to zero when pending requests are
 * dropped.
 */
#include "quotes/pages/NUV_MarketHSViewController.h"

#include "foundation/NUV_PublicMethod.h"
#include "foundation/QuoteFieldText.h"
#include "net/NUV_ConnectionManager.h"
#include "net/ReceiverData.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/NavigationController.h"
#include "quote_protocol/NUV_ProtobufReqManager.h"
#include "quotes/NUV_BKInformationViewController.h"
#include "quotes/NUV_HangQingStockListViewController.h"
#include "quotes/NUV_createListViewController.h"
#include "quotes/pages/NUV_HangQingGGTCollectionViewCell.h"
#include "quotes/pages/NUV_HangQingHangYeCollectionViewCell.h"
#include "quotes/pages/NUV_HangQingHomeFunConfect.h"
#include "quotes/pages/NUV_HangQingZhiShuCollectionViewCell.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include "quote.pb.h"

#include <cmath>

APP_REGISTER_CLASS(NUV_MarketHSViewController);

namespace ui = platform::ui;

namespace {

constexpr const char* kCellBackground = "HangQing_Color_CollectionBackground";

std::shared_ptr<UQ_SkinCollector> color(const char* key) { return UQ_SkinCollector::colorCollector(key); }

// Takes the size in design units and scales it to the screen; the result may be empty, as the font
// lookup returns an optional.
std::optional<platform::Font> font(const char* name, double designSize) {
    return NUV_FontHandle::nuv_fontWithName(name, design_scale::scaled(designSize));
}

// Gives null both for an item outside the rows and for a row of another type, so a caller needs a
// single check. With three rows, items 0 to 2 can succeed and item 3 gives null.
template <class T>
std::shared_ptr<T> rowAt(const std::vector<NUV_MarketViewObject::Row>& rows, int64_t item) {
    if (item < 0 || item >= static_cast<int64_t>(rows.size())) return nullptr;
    const auto* row = std::get_if<std::shared_ptr<T>>(&rows[static_cast<size_t>(item)]);
    return row ? *row : nullptr;
}

void fillIndexTile(NUV_HangQingZhiShuCollectionViewCell& cell, const protobuf::stock_details_data& quote) {
    // One colour, taken from the change amount, serves all three figures of the tile.
    const auto change = quote_field_text::riseFallColor(quote.nzd());
    cell.name = quote.stock_name();
    cell.nameTextColor = color("HangQing_HS_FontColor_ZhiShu");
    cell.nameTextFont = font("PingFangSC-Regular", 12);
    cell.xianjia = quote_field_text::figure(quote.nzjcj(), false);
    cell.xianjiaTextColor = change;
    cell.xianjiaTextFont = font("PingFangSC-Semibold", 20);
    cell.zd = quote_field_text::figure(quote.nzd(), false);
    cell.zdTextColor = change;
    cell.zdTextFont = font("PingFangSC-Medium", 12);
    cell.zdf = quote_field_text::signedPercent(quote.nzdf(), false);
    cell.zdfTextColor = change;
    cell.zdfTextFont = font("PingFangSC-Medium", 12);
}

void fillIndustryTile(NUV_HangQingHangYeCollectionViewCell& cell, const protobuf::blockRank_repeated& sector) {
    cell.hangYeName = sector.pszbkname();
    cell.hangYeNameTextColor = color("HangQing_HS_FontColor_RMHYName");
    cell.hangYeNameTextFont = font("PingFangSC-Medium", 15);
    cell.hangYeZDF = quote_field_text::signedPercent(sector.fzdf(), false);
    // The sector and its leading stock are coloured separately, each by its own change, so a
    // falling sector can show a rising leader.
    cell.hangYeZDFTextColor = quote_field_text::riseFallColor(sector.fzdf());
    cell.hangYeZDFTextFont = font("PingFangSC-Semibold", 17);
    cell.numberOneName = sector.pszstockname();
    cell.numberOneNameTextColor = color("HangQing_HS_FontColor_RMHYName");
    cell.numberOneNameTextFont = font("PingFangSC-Regular", 12);
    cell.numberOneZDF = quote_field_text::signedPercent(sector.first_zdf(), false);
    cell.numberOneZDFTextColor = quote_field_text::riseFallColor(sector.first_zdf());
    cell.numberOneZDFTextFont = font("PingFangSC-Medium", 12);
}

// The row's figure of the ranking's own sort field, in its colour.
void fillRankingFigure(NUV_HangQingGGTCollectionViewCell& cell, const protobuf::stock_details_data& quote,
                       int64_t pxType) {
    // Shows the figure the section is ranked by, so a new kind of ranking needs its own case here.
    // Types 8 and 14 are coloured as rise or fall and 13 by its own scale, while 9 and 10 take one
    // neutral colour.
    switch (pxType) {
    case 8:
        cell.zd = quote_field_text::signedPercent(quote.nzdf(), false);
        cell.zdTextColor = quote_field_text::riseFallColor(quote.nzdf());
        return;
    case 9:
        cell.zd = quote_field_text::percent(quote.nzf(), false);
        cell.zdTextColor = color("HangQing_Color_ZDZNormal");
        return;
    case 10:
        cell.zd = quote_field_text::percent(quote.nhsl(), false);
        cell.zdTextColor = color("HangQing_Color_ZDZNormal");
        return;
    case 13:
        cell.zd = quote_field_text::figure(quote.nlb(), false);
        cell.zdTextColor = quote_field_text::volumeRatioColor(quote.nlb());
        return;
    case 14:
        cell.zd = quote_field_text::percent(quote.n5min(), false);
        cell.zdTextColor = quote_field_text::riseFallColor(quote.n5min());
        return;
    default:
        // No figure belongs to this sort field, so the value is cleared and a reused cell does not
        // keep one from another ranking.
        cell.zd = std::nullopt;
        cell.zdTextColor = quote_field_text::riseFallColor(quote.nzdf());
        return;
    }
}

void fillStockRow(NUV_HangQingGGTCollectionViewCell& cell, const protobuf::stock_details_data& quote, int64_t pxType) {
    cell.name = quote.stock_name();
    cell.nameTextColor = color("HangQing_HS_FontColor_RMHYName");
    cell.nameTextFont = font("PingFangSC-Regular", 17);
    cell.code = quote.stock_code();
    cell.codeTextColor = color("HangQing_FontColor_TableListCodeName");
    cell.codeTextFont = font("PingFangSC-Regular", 12);
    // The mark is written only when the configuration supports it; otherwise the field is left
    // alone.
    if (NUV_HangQingHomeFunConfect::bSupportHQHomeStockMark()) cell.stockLXBS = quote.pszmark();
    cell.xianjia = quote_field_text::figure(quote.nzjcj(), false);
    // The price is coloured by the change percentage, since the price by itself does not tell rise
    // from fall.
    cell.xianjiaTextColor = quote_field_text::riseFallColor(quote.nzdf());
    cell.xianjiaTextFont = font("PingFangSC-Regular", 17);
    fillRankingFigure(cell, quote, pxType);
    cell.zdTextFont = font("PingFangSC-Regular", 17);
}

} // namespace

void NUV_MarketHSViewController::viewDidLoad() {
    NUV_BaseCollectionViewController::viewDidLoad();
    // Three cell classes under three identifiers. cellForItemAtIndexPath casts what it dequeues
    // without checking, so each identifier must stay paired with the class it casts to.
    hangQingCollectionView_->registerClass<NUV_HangQingZhiShuCollectionViewCell>(kZhiShuCellIdentifier);
    hangQingCollectionView_->registerClass<NUV_HangQingHangYeCollectionViewCell>(kHangYeCellIdentifier);
    hangQingCollectionView_->registerClass<NUV_HangQingGGTCollectionViewCell>(kStockCellIdentifier);
}

void NUV_MarketHSViewController::viewWillDisappear(bool animated) {
    NUV_BaseCollectionViewController::viewWillDisappear(animated);
    // Ends a refresh still in progress when the page is left.
    endRefresh();
}

void NUV_MarketHSViewController::createDataArray() {
    // Each call starts again with new descriptors, so rows already received are dropped and the
    // sections wait for the next replies.
    dataArr_.clear();
    for (auto& section : NUV_HangQingHomeFunConfect::hqHSSupFunctionArray()) dataArr_.emplace_back(std::move(section));
}

bool NUV_MarketHSViewController::hasHeader(int64_t section) {
    const auto descriptor = sectionAt(section);
    // Only the index tiles go without a header. A section without a descriptor still reports one.
    return !(descriptor && descriptor->reqSlave == NUV_MarketViewObject::kSlaveSelectedStocks);
}

bool NUV_MarketHSViewController::haveExpand(int64_t section) {
    // Compares position only: with an open count of 4, sections 0 to 3 give true. The tile and
    // sector sections count towards that number too.
    return section < NUV_HangQingHomeFunConfect::hqHSHeaderOpenNum();
}

platform::Size NUV_MarketHSViewController::sizeForItemAtIndexPath(const platform::IndexPath& indexPath) {
    const double width = design_scale::screenWidth();
    const auto descriptor = sectionAt(indexPath.section);
    const int64_t kind = descriptor ? descriptor->reqSlave : 0;
    // A third of the width puts three tiles on a line: a screen 375 wide gives tiles of 125.
    // Screens narrower than the design width use a fixed height of 90 instead of the scaled one.
    if (kind == NUV_MarketViewObject::kSlaveSelectedStocks)
        return {width / 3, design_scale::widthRatio() < 1 ? 90 : design_scale::scaled(100) - 10};
    if (kind == NUV_MarketViewObject::kSlaveBlockRank) return {width / 3, design_scale::scaled(90)};
    return {width, design_scale::scaled(43)};
}

std::shared_ptr<ui::CollectionViewCell>
NUV_MarketHSViewController::cellForItemAtIndexPath(const platform::IndexPath& indexPath,
                                                   ui::CollectionView& collectionView) {
    const auto descriptor = sectionAt(indexPath.section);
    // Without a descriptor there is no telling which cell to build, so the base class supplies it.
    // The same fallback serves a missing row in each branch below.
    if (!descriptor) return NUV_BaseCollectionViewController::cellForItemAtIndexPath(indexPath, collectionView);
    const auto& rows = descriptor->receiverArray;
    const int64_t item = indexPath.item();
    auto self = sharedAs<NUV_MarketHSViewController>();

    if (descriptor->reqSlave == NUV_MarketViewObject::kSlaveSelectedStocks) {
        auto quote = rowAt<protobuf::stock_details_data>(rows, item);
        if (!quote) return NUV_BaseCollectionViewController::cellForItemAtIndexPath(indexPath, collectionView);
        // Dequeued only once the row is known to exist, so the tile is always filled before it is
        // returned.
        auto cell = std::static_pointer_cast<NUV_HangQingZhiShuCollectionViewCell>(
            collectionView.dequeueReusableCellWithReuseIdentifier(kZhiShuCellIdentifier, indexPath));
        fillIndexTile(*cell, *quote);
        // First, middle and last tile of the row of three.
        cell->cellType = item == 0 ? 0 : item == 1 ? 1 : 2;
        UQ_Skin::setUq_backgroundColorCollector(*cell, color(kCellBackground));
        cell->indexPath = indexPath;
        cell->delegate = self;
        cell->setNeedsLayout();
        return cell;
    }
    if (descriptor->reqSlave == NUV_MarketViewObject::kSlaveBlockRank) {
        auto sector = rowAt<protobuf::blockRank_repeated>(rows, item);
        if (!sector) return NUV_BaseCollectionViewController::cellForItemAtIndexPath(indexPath, collectionView);
        // The cast relies on this identifier being registered with the sector cell in viewDidLoad.
        auto cell = std::static_pointer_cast<NUV_HangQingHangYeCollectionViewCell>(
            collectionView.dequeueReusableCellWithReuseIdentifier(kHangYeCellIdentifier, indexPath));
        fillIndustryTile(*cell, *sector);
        UQ_Skin::setUq_backgroundColorCollector(*cell, color(kCellBackground));
        cell->indexPath = indexPath;
        cell->delegate = self;
        cell->setNeedsLayout();
        return cell;
    }
    // Every other section kind is treated as a stock ranking.
    auto quote = rowAt<protobuf::stock_details_data>(rows, item);
    if (!quote) return NUV_BaseCollectionViewController::cellForItemAtIndexPath(indexPath, collectionView);
    auto cell = std::static_pointer_cast<NUV_HangQingGGTCollectionViewCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(kStockCellIdentifier, indexPath));
    fillStockRow(*cell, *quote, descriptor->pxType);
    cell->indexPath = indexPath;
    cell->delegate = self;
    // Assigned for each row, true or false, so a cell reused from the change ranking loses the
    // coloured background in another one.
    if (NUV_HangQingHomeFunConfect::bSupportHQMainZDFBackColor()) cell->bZDFBackColor = descriptor->pxType == 8;
    // Set on the content view here, while the two tile kinds colour the cell itself.
    UQ_Skin::setUq_backgroundColorCollector(*cell->contentView(), color(kCellBackground));
    cell->setBottomLineColor(color("HangQing_HS_Cell_Line_Color"));
    cell->setNeedsLayout();
    return cell;
}

void NUV_MarketHSViewController::headerViewDidClick(int64_t section, bool bExpand) {
    const auto descriptor = sectionAt(section);
    // Closing asks for nothing, and neither does a section without a descriptor.
    if (!bExpand || !descriptor) return;
    // Sectors and stocks use different messages, so the request must follow the section's kind.
    // Opening is also what first loads the rankings that requestAllData leaves out.
    if (descriptor->reqSlave == NUV_MarketViewObject::kSlaveBlockRank)
        requestHQSecondType(kMarketId, descriptor->productType, descriptor->pxType, descriptor->pxDirect,
                            kIndustryRows);
    else
        requestData(kMarketId, descriptor->productType, descriptor->pxType, descriptor->pxDirect, kStockRows,
                    descriptor->bitMap);
}

void NUV_MarketHSViewController::moreButtonClick(int64_t section) {
    const auto descriptor = sectionAt(section);
    auto navigation = navigationController();
    // The page may not be inside a navigation controller; the button then does nothing.
    if (!descriptor || !navigation) return;
    std::shared_ptr<ui::ViewController> list;
    // Sectors open the sector list and other kinds the stock list, both with the section's own
    // sort, so the long list continues the order of the short one.
    if (descriptor->reqSlave == NUV_MarketViewObject::kSlaveBlockRank) {
        auto sectors = NUV_createListViewController::createBKInformationViewController();
        sectors->setBKSecondListData(kMarketId, descriptor->productType, descriptor->pxType, descriptor->pxDirect, 0,
                                     std::nullopt);
        list = sectors;
    } else {
        auto stocks = NUV_createListViewController::createHangQingStockListViewController();
        stocks->setStockListData(kMarketId, descriptor->productType, descriptor->pxType, descriptor->pxDirect, 0,
                                 std::nullopt);
        list = stocks;
    }
    // Title and push are common to both lists, which is why they are held through the base
    // controller type.
    list->setTitle(descriptor->headerName);
    navigation->pushViewController(list, true);
}

// Refreshing ---------------------------------------------------------------------------------------------------------

void NUV_MarketHSViewController::handMovementRefresh() {
    NUV_BaseCollectionViewController::handMovementRefresh();
    // The cancelled requests will not answer.
    nReqCount_ = 0;
    requestData();
}

void NUV_MarketHSViewController::autoRefresh() {
    // Outside the market's trading time the timer does nothing, and pending requests are left to
    // finish.
    if (!NUV_PublicMethod::isTradeTime(kMarketId)) return;
    // Comes before the new requests; the other way round it would cancel those as well.
    cancelPendingRequests();
    requestData();
}

void NUV_MarketHSViewController::requestData() { requestAllData(); }

void NUV_MarketHSViewController::cancelPendingRequests() {
    NUV_ConnectionManager::connection()->cancelObjectRequest(this);
    // Goes together with the cancel: requests that were dropped must not stay counted.
    nReqCount_ = 0;
}

void NUV_MarketHSViewController::requestAllData() {
    // The combined stock ranking is covered by this one.
    ++nReqCount_;
    // Gathers the open rankings so that they travel in one message. With a tile section, a sector
    // section and two open rankings, three messages go out and nReqCount_ rises by 3, not 4.
    std::vector<std::shared_ptr<protobuf::stockRank_req>> rankings;
    for (int64_t i = 0; i < static_cast<int64_t>(dataArr_.size()); ++i) {
        const auto descriptor = sectionAt(i);
        // A section the user has closed is skipped whatever its kind; headerViewDidClick asks for
        // it when it is opened again.
        if (!descriptor || isSectionClosed(i)) continue;
        if (descriptor->reqSlave == NUV_MarketViewObject::kSlaveSelectedStocks)
            requestZiXuanType(kMarketId, descriptor->codeString, descriptor->marketCodes, descriptor->pxType,
                              descriptor->pxDirect);
        else if (descriptor->reqSlave == NUV_MarketViewObject::kSlaveBlockRank)
            requestHQSecondType(kMarketId, descriptor->productType, descriptor->pxType, descriptor->pxDirect,
                                kIndustryRows);
        // The rankings that start closed are asked only when the user opens them.
        else if (i < NUV_HangQingHomeFunConfect::hqHSHeaderOpenNum())
            rankings.push_back(stockRank_reqWith(kMarketId, descriptor->productType, descriptor->pxType,
                                                 descriptor->pxDirect, kStockRows, descriptor->bitMap));
    }
    // Sent once, after the loop, to match the single count taken at the start.
    NUV_ProtobufReqManager::nuv_sendMultiStockRankReq(rankings, this);
}

void NUV_MarketHSViewController::requestZiXuanType(int64_t, const std::optional<std::string>& codeString,
                                                   const std::optional<std::string>& marketCode, int64_t sortType,
                                                   int64_t sortDirection) {
    ++nReqCount_;
    // Asks for three rows from row 0, one for each tile across the screen. The market parameter is
    // unnamed and plays no part in the request.
    auto option = NUV_ProtobufReqManager::nuv_rankOption(33, sortType, sortDirection != 0, 0, 3, 0);
    // Adding 4096 turns on bit 12 of the field mask. This holds only while that bit is still
    // clear, since adding to a set bit would carry into the next one.
    option->set_fields_bitmap(option->fields_bitmap() + 4096);
    NUV_ProtobufReqManager::nuv_sendMultiSelectedStocksReq(
        {NUV_ProtobufReqManager::nuv_selectStockReq(codeString, marketCode, option)}, this);
}

void NUV_MarketHSViewController::requestHQSecondType(int64_t, int64_t productType, int64_t sortType,
                                                     int64_t sortDirection, int64_t requestCount) {
    ++nReqCount_;
    // Built without a field mask and, as the unnamed first parameter shows, without the market.
    // The reply is matched by the product type passed here.
    auto option = NUV_ProtobufReqManager::nuv_rankOption(productType, sortType, sortDirection != 0, 0, requestCount, 0);
    NUV_ProtobufReqManager::nuv_sendMultiBlockRankReq({NUV_ProtobufReqManager::nuv_blockRankReq(option)}, this);
}

void NUV_MarketHSViewController::requestData(int64_t market, int64_t productType, int64_t sortType,
                                             int64_t sortDirection, int64_t requestCount, int64_t bitMap) {
    // A ranking sent by itself counts as one message; this is the path for a header being opened.
    ++nReqCount_;
    NUV_ProtobufReqManager::nuv_sendMultiStockRankReq(
        {stockRank_reqWith(market, productType, sortType, sortDirection, requestCount, bitMap)}, this);
}

// Builds a ranking request without sending or counting it, so that requestAllData can batch
// several and requestData can send one.
std::shared_ptr<protobuf::stockRank_req>
NUV_MarketHSViewController::stockRank_reqWith(int64_t market, int64_t productType, int64_t sortType,
                                              int64_t sortDirection, int64_t requestCount, int64_t bitMap) {
    // Any direction other than 0 sends true; routeReply applies the same conversion when it
    // compares the echo.
    auto option = NUV_ProtobufReqManager::nuv_rankOption(productType, sortType, sortDirection != 0, 0, requestCount,
                                                         static_cast<uint64_t>(bitMap));
    return NUV_ProtobufReqManager::nuv_stockRankReq(market, std::string(), option);
}

// Replies ------------------------------------------------------------------------------------------------------------

void NUV_MarketHSViewController::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) {
    NUV_BaseCollectionViewController::URLDataReceiverDidFinish(reply);
    // A null reply is not routed, but the redraw and the end of the refresh still happen.
    if (reply) routeReply(*reply);
    reloadCollectionView();
    endRefresh();
}

// Tells the three reply types apart by trying each message type in turn, and each is matched by a
// different key. Rows are replaced as a whole, and a result that matches no section is dropped.
void NUV_MarketHSViewController::routeReply(const ReceiverData& reply) {
    using Rows = std::vector<NUV_MarketViewObject::Row>;
    // The first match in section order wins, so two sections with the same key would both send
    // requests but only the earlier one would get rows.
    auto firstSection = [this](auto&& matches) -> std::shared_ptr<NUV_MarketViewObject> {
        for (int64_t i = 0; i < static_cast<int64_t>(dataArr_.size()); ++i)
            if (auto descriptor = sectionAt(i); descriptor && matches(*descriptor)) return descriptor;
        return nullptr;
    };
    // Copies each row into an object of its own, so the sections do not depend on the reply
    // staying alive.
    auto quotes = [](const protobuf::multiStocks_rep& rep) {
        Rows rows;
        for (const auto& row : rep.dataarr()) rows.emplace_back(std::make_shared<protobuf::stock_details_data>(row));
        return rows;
    };

    if (auto selected = reply.messageAs<protobuf::multi_selectedStocks_rep>()) {
        // No result at all leaves the tiles as they were.
        if (selected->reps_size() == 0) return;
        // An empty first result empties the tiles.
        if (auto section = firstSection([&](const auto& d) { return d.reqSlave == reply.slaveFun; }))
            section->receiverArray = quotes(selected->reps(0).rep());
    } else if (auto blocks = reply.messageAs<protobuf::multi_blockRank_rep>()) {
        for (const auto& result : blocks->reps()) {
            // A sector result without rows is passed over, so the tiles keep their earlier
            // content.
            if (result.dataarr_size() == 0) continue;
            // Sector results are told apart by product type alone; sort and direction are not
            // compared.
            auto section = firstSection([&](const auto& d) { return d.productType == result.options().wtype(); });
            if (!section) continue;
            Rows rows;
            for (const auto& row : result.dataarr())
                rows.emplace_back(std::make_shared<protobuf::blockRank_repeated>(row));
            section->receiverArray = std::move(rows);
        }
    } else if (auto stocks = reply.messageAs<protobuf::multi_stockRank_rep>()) {
        for (const auto& result : stocks->reps()) {
            const auto& options = result.rep().options();
            auto section = firstSection([&](const auto& d) {
                // Risers and fallers share a sort field and differ in direction, so both are
                // needed. A section with sort 8 and direction 1 takes a result echoing 8 and true,
                // while one with sort 8 and direction 0 takes 8 and false.
                return d.reqSlave == reply.slaveFun && d.pxType == options.bsort() &&
                       (d.pxDirect != 0) == options.bdirect();
            });
            // Unlike the sector branch, a result without rows empties the ranking.
            if (section) section->receiverArray = quotes(result.rep());
        }
    }
}

// Returns the shared descriptor, so routeReply's changes to its rows are what the cells read
// later. A bad index or an entry of another kind gives null.
std::shared_ptr<NUV_MarketViewObject> NUV_MarketHSViewController::sectionAt(int64_t section) const {
    if (section < 0 || section >= static_cast<int64_t>(dataArr_.size())) return nullptr;
    const auto* descriptor = std::get_if<std::shared_ptr<NUV_MarketViewObject>>(&dataArr_[size_t(section)]);
    return descriptor ? *descriptor : nullptr;
}
