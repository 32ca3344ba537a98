/*
 * Shows stock indices as tiles, keeping the sections to ask for (reqDataArr_) apart from the
 * sections on display (dataArr_). createView loads the first list, and requestAllData joins the
 * codes of its sections into one request. URLDataReceiverDidFinish hands the returned rows back to
 * each section by code and market, then showRequestedSections rebuilds the second list before the
 * reload. Both lists share the same descriptors, so rows stored through one are seen through the
 * other.
 */
#include "quotes/pages/NUV_MarketDPZSViewController.h"

#include "foundation/NUV_PublicMethod.h"
#include "net/NUV_ConnectionManager.h"
#include "net/ReceiverData.h"
#include "platform/ui/CollectionView.h"
#include "quote_protocol/NFloat.h"
#include "quote_protocol/NUV_ProtobufReqManager.h"
#include "quotes/pages/NUV_HangQingHomeFunConfect.h"
#include "quotes/pages/NUV_HangQingZhiShuCollectionViewCell.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include "quote.pb.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

APP_REGISTER_CLASS(NUV_MarketDPZSViewController);

namespace ui = platform::ui;

namespace {

// Looked for inside a reply's URL to recognise the futures-index answer, so it has to stay in step
// with the path that request uses.
constexpr const char* kFuturesIndexPath = "quote/pb_futures_index";

// Cuts at every comma and keeps empty pieces, so that codes and markets stay paired by position:
// "a,,b" gives "a", "" and "b". Missing or empty text gives no pieces at all, not a single empty
// one.
std::vector<std::string> split(const std::optional<std::string>& text) {
    std::vector<std::string> out;
    if (!text || text->empty()) return out;
    size_t start = 0;
    for (size_t comma = text->find(','); comma != std::string::npos; comma = text->find(',', start)) {
        out.push_back(text->substr(start, comma - start));
        start = comma + 1;
    }
    // The piece after the last comma. With a trailing comma start equals the length, for which
    // substr returns an empty string and does not throw.
    out.push_back(text->substr(start));
    return out;
}

std::shared_ptr<UQ_SkinCollector> color(const char* key) { return UQ_SkinCollector::colorCollector(key); }

} // namespace

void NUV_MarketDPZSViewController::viewDidLoad() {
    NUV_BaseCollectionViewController::viewDidLoad();
    UQ_Skin::setUq_backgroundColorCollector(*view(), color("HangQing_BackColor_ListTable"));
    hangQingCollectionView_->registerClass<NUV_HangQingZhiShuCollectionViewCell>(kCellIdentifier);
    bCanExpanding = false;
    // Comes after the registration because the reply leads to a reload that dequeues this cell. It
    // also needs reqDataArr_ to be filled by createView, as an empty list sends no request.
    requestData();
}

void NUV_MarketDPZSViewController::viewDidAppear(bool animated) {
    NUV_BaseCollectionViewController::viewDidAppear(animated);
    // The frame is taken from the view's bounds, not its frame, because a subview is placed in its
    // parent's own coordinates.
    if (hangQingCollectionView_) hangQingCollectionView_->setFrame(view()->bounds());
}

void NUV_MarketDPZSViewController::viewWillDisappear(bool animated) {
    NUV_BaseCollectionViewController::viewWillDisappear(animated);
    endRefresh();
}

void NUV_MarketDPZSViewController::createView(const platform::Rect& frame) {
    // The base's build would make the sections; here only the replies do.
    NUV_BaseHangQingHomeViewController::createView(frame);
    // Loaded only while empty, so a later rebuild of the view keeps the descriptors together with
    // the rows already received.
    if (reqDataArr_.empty()) reqDataArr_ = NUV_HangQingHomeFunConfect::hqDPZSSupFunctionArray();
    headerTitle_.clear();
    for (const auto& section : reqDataArr_) headerTitle_.push_back(section->headerName.value_or(""));
    // The first build has no rows to show before a reply; later ones reload at once so that the
    // kept rows are drawn again.
    if (!bFirstCreateView_) reloadCollectionView();
}

bool NUV_MarketDPZSViewController::hasMoreButton(int64_t) { return false; }

platform::Size NUV_MarketDPZSViewController::sizeForItemAtIndexPath(const platform::IndexPath&) {
    const double height = design_scale::widthRatio() < 1 ? 75 : design_scale::scaled(90);
    // The width is a third of the view, not of the screen: a view 375 wide gives tiles of 125.
    return {view()->frame().size.width / 3, height};
}

std::shared_ptr<ui::CollectionViewCell>
NUV_MarketDPZSViewController::cellForItemAtIndexPath(const platform::IndexPath& indexPath,
                                                     ui::CollectionView& collectionView) {
    auto cell = std::static_pointer_cast<NUV_HangQingZhiShuCollectionViewCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(kCellIdentifier, indexPath));
    // The quote pointer below points into this local, so it has to outlive the filling of the
    // cell.
    const auto rows = rowsOfSection(indexPath.section);
    const auto item = indexPath.item();
    const auto* quote = item >= 0 && item < int64_t(rows.size())
                            ? std::get_if<std::shared_ptr<protobuf::stock_details_data>>(&rows[size_t(item)])
                            : nullptr;
    if (quote && *quote) {
        const auto change = NFloat::initWithValue((*quote)->nzd())->toString();
        // The price has no sign to judge by, so the change decides one colour for price, change
        // and percentage, and the three always agree.
        const auto changeColor = NUV_PublicMethod::getColorWithValueString(change);
        cell->name = (*quote)->stock_name();
        cell->nameTextColor = color("HangQing_HS_FontColor_ZhiShu");
        // "Medium-Regular" names no font: the font helper answers with the system font.
        cell->nameTextFont = NUV_FontHandle::nuv_fontWithName("Medium-Regular", design_scale::ratioScaled(12));
        cell->xianjia = NFloat::initWithValue((*quote)->nzjcj())->toString();
        cell->xianjiaTextColor = changeColor;
        cell->xianjiaTextFont = NUV_FontHandle::nuv_fontWithName("PingFangSC-Semibold", design_scale::ratioScaled(20));
        cell->zd = change;
        cell->zdTextColor = changeColor;
        cell->zdTextFont = NUV_FontHandle::nuv_fontWithName("PingFangSC-Medium", design_scale::ratioScaled(12));
        cell->zdf = NUV_PublicMethod::stringFormatPrefixAndPercent(NFloat::initWithValue((*quote)->nzdf()));
        cell->zdfTextColor = changeColor;
        // Reads the font assigned to zdTextFont just above, so this line has to stay after it.
        cell->zdfTextFont = cell->zdTextFont;
    }
    cell->cellType = 3;
    cell->indexPath = indexPath;
    cell->delegate = sharedAs<NUV_MarketDPZSViewController>();
    cell->setNeedsLayout();
    return cell;
}

void NUV_MarketDPZSViewController::handMovementRefresh() {
    NUV_BaseCollectionViewController::handMovementRefresh();
    requestData();
}

void NUV_MarketDPZSViewController::autoRefresh() {
    // Returning here leaves pending requests alone: outside trading hours nothing is cancelled and
    // their replies are still taken.
    if (!NUV_PublicMethod::isTradeTime(kMarket)) return;
    NUV_ConnectionManager::connection()->cancelObjectRequest(this);
    // The dropped requests will not answer: their share of the count goes with them.
    nReqCount_ = 0;
    requestData();
}

void NUV_MarketDPZSViewController::requestData() { requestAllData(); }

void NUV_MarketDPZSViewController::requestAllData() {
    // Stands for the futures-index request; requestZiXuanType adds one for the indices. A refresh
    // thus counts 2 for its two replies.
    ++nReqCount_;
    std::shared_ptr<NUV_MarketViewObject> merged;
    std::string codes, markets;
    // Joins the sections into two parallel lists: codes "A,B" with markets "1,2", then "C" with
    // "3", become "A,B,C" and "1,2,3". Code and market belong together by position, so both lists
    // must grow in the same step.
    for (const auto& section : reqDataArr_) {
        if (section->reqSlave != NUV_MarketViewObject::kSlaveSelectedStocks) continue;
        if (!merged) {
            merged = section;
            codes = section->codeString.value_or("");
            markets = section->marketCodes.value_or("");
            continue;
        }
        codes = codes + "," + section->codeString.value_or("");
        markets = markets + "," + section->marketCodes.value_or("");
    }
    // The first section's sorting serves the whole request. This does not affect the tiles, whose
    // order comes from the code table when the reply is read.
    if (merged) requestZiXuanType(kMarket, codes, markets, merged->pxType, merged->pxDirect);
}

void NUV_MarketDPZSViewController::requestZiXuanType(int64_t, const std::optional<std::string>& codes,
                                                     const std::optional<std::string>& markets, int64_t sortType,
                                                     int64_t sortDirection) {
    ++nReqCount_;
    // kIndexCount limits the rows of all sections together, so a table with more than 12 codes
    // needs a higher value.
    auto option = NUV_ProtobufReqManager::nuv_rankOption(33, sortType, sortDirection != 0, 0, kIndexCount, 0);
    // OR keeps the bits nuv_rankOption has already set and adds this one.
    option->set_fields_bitmap(option->fields_bitmap() | 4096);
    NUV_ProtobufReqManager::nuv_sendMultiSelectedStocksReq(
        {NUV_ProtobufReqManager::nuv_selectStockReq(codes, markets, option)}, this);
    // Its reply is covered by the refresh's own count.
    NUV_ProtobufReqManager::nuv_sendQHMultiSelectedStocksReqsuperClass(this);
}

void NUV_MarketDPZSViewController::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) {
    NUV_BaseCollectionViewController::URLDataReceiverDidFinish(reply);
    // The futures index answers in the same message and sub-function but holds none of the indices: taking it
    // for the indices' reply would blank the tiles, so it is told apart by the call it answers.
    const bool futures = reply->url && reply->url->find(kFuturesIndexPath) != std::string::npos;
    auto selected = reply->messageAs<protobuf::multi_selectedStocks_rep>();
    // One request was sent in the list, so exactly one result is expected. Any other reply leaves
    // the stored rows as they were.
    if (!futures && selected && selected->reps_size() == 1) {
        const auto& found = selected->reps(0).rep().dataarr();
        for (const auto& section : reqDataArr_) {
            // There is no break after a match: the joined request answers for every section with
            // this sub-function, and each picks its own codes.
            if (section->reqSlave != reply->slaveFun) continue;
            section->receiverArray.clear();
            const auto sectionCodes = split(section->codeString);
            const auto sectionMarkets = split(section->marketCodes);
            // Walks the section's codes, not the reply, which gives the tiles table order. The
            // shorter list sets the end: three codes with two markets look up two pairs. A code
            // without a row in the reply gets no tile, and the next ones move up.
            for (size_t j = 0; j < std::min(sectionCodes.size(), sectionMarkets.size()); ++j) {
                const int market = std::atoi(sectionMarkets[j].c_str());
                for (const auto& row : found) {
                    // Code and market must both match, since the same code can exist in more than
                    // one market.
                    if (row.stock_code() != sectionCodes[j] || row.marketid() != market) continue;
                    section->receiverArray.emplace_back(std::make_shared<protobuf::stock_details_data>(row));
                    // The first match is enough; a repeated row in the reply adds no second tile.
                    break;
                }
            }
        }
    }
    // Runs for the futures reply as well, showing the rows stored so far again. It has to come
    // before the reload, which needs the rebuilt dataArr_.
    showRequestedSections();
    reloadCollectionView();
    endRefresh();
    stopActivity();
}

// Takes the first and last requested sections: from a list of three, the first and third are
// shown. The size test keeps a single section from appearing twice. Sections and titles are
// appended in the same step, so equal indexes belong together.
void NUV_MarketDPZSViewController::showRequestedSections() {
    dataArr_.clear();
    headerTitle_.clear();
    if (reqDataArr_.empty()) return;
    std::vector<std::shared_ptr<NUV_MarketViewObject>> shown{reqDataArr_.front()};
    if (reqDataArr_.size() > 1) shown.push_back(reqDataArr_.back());
    for (const auto& section : shown) {
        dataArr_.emplace_back(section);
        headerTitle_.push_back(section->headerName.value_or(""));
    }
}
