/*
 * Shows sector rankings as rows and opens stock lists from them. createDataArray puts section
 * descriptors into dataArr_, requestAllData sends one ranking request per descriptor, and
 * URLDataReceiverDidFinish stores the rows in the descriptor whose productType the reply echoes.
 * The reload that follows brings cellForItemAtIndexPath to those rows. nReqCount_ goes up with
 * each request and is set to zero when autoRefresh cancels the pending ones, so cancelling and
 * resetting belong together.
 */
#include "quotes/pages/NUV_MarketBKViewController.h"

#include "foundation/NUV_PublicMethod.h"
#include "net/NUV_ConnectionManager.h"
#include "net/ReceiverData.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/NavigationController.h"
#include "quote_protocol/NFloat.h"
#include "quote_protocol/NUV_ProtobufReqManager.h"
#include "quotes/NUV_BKInformationViewController.h"
#include "quotes/NUV_HangQingStockListViewController.h"
#include "quotes/NUV_createListViewController.h"
#include "quotes/pages/NUV_HangQingBanKuaiCollectionViewCell.h"
#include "quotes/pages/NUV_HangQingHomeFunConfect.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include "quote.pb.h"

APP_REGISTER_CLASS(NUV_MarketBKViewController);

namespace ui = platform::ui;

namespace {

std::shared_ptr<UQ_SkinCollector> color(const char* key) { return UQ_SkinCollector::colorCollector(key); }

} // namespace

void NUV_MarketBKViewController::viewDidLoad() {
    NUV_BaseCollectionViewController::viewDidLoad();
    // The identifier has to be registered before the first dequeue, and cellForItemAtIndexPath
    // casts to this class without a check, so the two must change together.
    hangQingCollectionView_->registerClass<NUV_HangQingBanKuaiCollectionViewCell>(kCellIdentifier);
}

void NUV_MarketBKViewController::viewWillDisappear(bool animated) {
    NUV_BaseCollectionViewController::viewWillDisappear(animated);
    endRefresh();
}

void NUV_MarketBKViewController::createDataArray() {
    // A skin or language switch keeps the sections with their rows and titles.
    if (!bFirstCreateView_) return;
    // Clearing first keeps a repeated call during the first build from listing the sections twice.
    dataArr_.clear();
    for (const auto& section : NUV_HangQingHomeFunConfect::hqBKSupFunctionArray()) dataArr_.emplace_back(section);
}

// Returns null for an index out of range and for an entry that holds something other than a
// descriptor, so callers test the result instead of the index.
std::shared_ptr<NUV_MarketViewObject> NUV_MarketBKViewController::sectionAt(int64_t section) const {
    if (section < 0 || section >= int64_t(dataArr_.size())) return nullptr;
    const auto* descriptor = std::get_if<std::shared_ptr<NUV_MarketViewObject>>(&dataArr_[size_t(section)]);
    return descriptor ? *descriptor : nullptr;
}

platform::Size NUV_MarketBKViewController::sizeForItemAtIndexPath(const platform::IndexPath&) {
    const double height = design_scale::screenHeight();
    // Height is 39 up to a screen height of 667 and grows in proportion above it: 736 gives 736 *
    // 39 / 667, about 43. Both branches meet at 39, so there is no jump.
    return {design_scale::screenWidth(), height < 667 ? 39 : height * 39 / 667};
}

std::shared_ptr<ui::CollectionViewCell>
NUV_MarketBKViewController::cellForItemAtIndexPath(const platform::IndexPath& indexPath,
                                                   ui::CollectionView& collectionView) {
    auto cell = std::static_pointer_cast<NUV_HangQingBanKuaiCollectionViewCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(kCellIdentifier, indexPath));
    // The sector pointer below points into this local, which therefore has to live until the cell
    // is filled.
    const auto rows = rowsOfSection(indexPath.section);
    const auto item = indexPath.item();
    // The sign is tested before the cast to size_t, where -1 would turn into a huge index.
    const auto* sector = item >= 0 && item < int64_t(rows.size())
                             ? std::get_if<std::shared_ptr<protobuf::blockRank_repeated>>(&rows[size_t(item)])
                             : nullptr;
    if (sector && *sector) {
        const auto font = NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", design_scale::scaled(17));
        const auto change = NFloat::initWithValue((*sector)->fzdf());
        const auto leaderChange = NFloat::initWithValue((*sector)->first_zdf());
        cell->name1 = (*sector)->pszbkname();
        cell->name1TextColor = color("HangQing_BK_FontColor_BKName");
        cell->name1TextFont = font;
        cell->value1 = NUV_PublicMethod::stringFormatPrefixAndPercent(change);
        // The colour is worked out from the plain number; the text with prefix and percent sign is
        // for display only. The second pair below is coloured by its own value, so one row can
        // show two different colours.
        cell->value1TextColor = NUV_PublicMethod::getColorWithValueString(change->toString());
        cell->value1TextFont = font;
        cell->name2 = (*sector)->pszstockname();
        cell->name2TextColor = color("HangQing_BK_FontColor_BKName");
        cell->name2TextFont = font;
        cell->value2 = NUV_PublicMethod::stringFormatPrefixAndPercent(leaderChange);
        cell->value2TextColor = NUV_PublicMethod::getColorWithValueString(leaderChange->toString());
        cell->value2TextFont = font;
    }
    UQ_Skin::setUq_backgroundColorCollector(*cell, color("HangQing_Color_HSBackground"));
    UQ_Skin::setUq_backgroundColorCollector(*cell->contentView(), color("HangQing_Color_HSBackground"));
    // Set on every fill, because a reused cell may last have stood at another position and a tap
    // is resolved by index path.
    cell->indexPath = indexPath;
    cell->delegate = sharedAs<NUV_MarketBKViewController>();
    cell->setNeedsLayout();
    return cell;
}

void NUV_MarketBKViewController::moreButtonClick(int64_t section) {
    auto descriptor = sectionAt(section);
    auto nav = navigationController();
    if (!descriptor || !nav) return;
    auto list = NUV_createListViewController::createBKInformationViewController();
    // The list gets the section's own product type and sorting, so it opens in the same order as
    // the rows shown here.
    list->setBKSecondListData(kMarket, descriptor->productType, descriptor->pxType, descriptor->pxDirect, 0,
                              std::nullopt);
    list->setTitle(descriptor->headerName.value_or(""));
    nav->pushViewController(list, true);
}

void NUV_MarketBKViewController::NUV_HangQingBanKuaiCollectionViewCellDidClick(const platform::IndexPath& indexPath) {
    auto descriptor = sectionAt(indexPath.section);
    auto nav = navigationController();
    if (!descriptor || !nav) return;
    const auto item = indexPath.item();
    // The position is checked against the rows held now, since a reply may have replaced
    // receiverArray after the tapped cell was filled.
    if (item < 0 || item >= int64_t(descriptor->receiverArray.size())) return;
    const auto* sector =
        std::get_if<std::shared_ptr<protobuf::blockRank_repeated>>(&descriptor->receiverArray[size_t(item)]);
    if (!sector || !*sector) return;
    auto list = NUV_createListViewController::createHangQingStockListViewController();
    // Same call shape as a section's list, but the last argument carries the tapped sector's code
    // to pick out its stocks.
    list->setStockListData(kMarket, descriptor->productType, descriptor->pxType, descriptor->pxDirect, 0,
                           (*sector)->scode());
    list->setTitle((*sector)->pszbkname());
    nav->pushViewController(list, true);
}

void NUV_MarketBKViewController::handMovementRefresh() {
    NUV_BaseCollectionViewController::handMovementRefresh();
    // Not tied to trading hours, unlike autoRefresh: a pull by the user asks at any time.
    requestData();
}

void NUV_MarketBKViewController::autoRefresh() {
    if (!NUV_PublicMethod::isTradeTime(kMarket)) return;
    // Cancelling goes by this object, the same receiver that requestHQSecondType passes with each
    // request.
    NUV_ConnectionManager::connection()->cancelObjectRequest(this);
    // The dropped requests will not answer: their share of the count goes with them.
    nReqCount_ = 0;
    requestData();
}

void NUV_MarketBKViewController::requestData() { requestAllData(); }

void NUV_MarketBKViewController::requestAllData() {
    // Three sections mean three separate requests and three replies, which may arrive in any
    // order.
    for (int64_t i = 0; i < int64_t(dataArr_.size()); ++i)
        if (auto section = sectionAt(i))
            requestHQSecondType(kMarket, section->productType, section->pxType, section->pxDirect, kRowCount);
}

void NUV_MarketBKViewController::requestHQSecondType(int64_t, int64_t productType, int64_t sortType,
                                                     int64_t sortDirection, int64_t requestCount) {
    // Counted before sending, so the request is already in the count when its reply arrives. The
    // market argument is unnamed and not sent, and any nonzero sortDirection becomes true.
    ++nReqCount_;
    NUV_ProtobufReqManager::nuv_sendMultiBlockRankReq(
        {NUV_ProtobufReqManager::nuv_blockRankReq(
            NUV_ProtobufReqManager::nuv_rankOption(productType, sortType, sortDirection != 0, 0, requestCount, 0))},
        this);
}

void NUV_MarketBKViewController::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) {
    NUV_BaseCollectionViewController::URLDataReceiverDidFinish(reply);
    auto blocks = reply->messageAs<protobuf::multi_blockRank_rep>();
    // Each request carries one ranking, hence only reps(0) is read. A reply without rows leaves
    // the section's earlier rows in place.
    if (blocks && blocks->reps_size() > 0 && blocks->reps(0).dataarr_size() > 0) {
        const auto& result = blocks->reps(0);
        for (int64_t i = 0; i < int64_t(dataArr_.size()); ++i) {
            auto section = sectionAt(i);
            // The echoed type picks the section, not the order of arrival. The first match takes
            // the rows, so each section needs a productType of its own.
            if (!section || section->productType != result.options().wtype()) continue;
            section->receiverArray.clear();
            // Rows are copied into messages of their own, so they do not depend on the reply
            // staying alive.
            for (const auto& row : result.dataarr())
                section->receiverArray.emplace_back(std::make_shared<protobuf::blockRank_repeated>(row));
            break;
        }
    }
    // Reached whether or not a section matched, so an empty or foreign reply still ends the
    // refresh.
    reloadCollectionView();
    endRefresh();
}
