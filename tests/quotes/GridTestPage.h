/*
 * Builds a market grid whose data goes round in one loop. A refresh sends three requests, the
 * reply handler picks the sections to fill by the kind of message that came in, and the reload at
 * its end has the cells drawn from the rows just stored. The section descriptors carry the state
 * between these steps: sending reads its codes and markets from the first one, and replies write
 * into their receiverArray. The section list must therefore exist before a refresh or a reply.
 * Around the loop, the overrides note clicks, replies, refreshes and indicator stops in public
 * fields for a test to read.
 */
#pragma once

// A small market page on the sectioned page base, for the base's tests: the Shanghai and Shenzhen sections (the
// first four open), index tiles, industry tiles and stock rows filled from the station's replies, and what the
// base told it recorded.

#include "foundation/NUV_PublicMethod.h"
#include "net/ReceiverData.h"
#include "platform/ui/CollectionView.h"
#include "quote_protocol/NFloat.h"
#include "quote_protocol/NUV_ProtobufReqManager.h"
#include "quotes/pages/NUV_BaseCollectionViewController.h"
#include "quotes/pages/NUV_HangQingGGTCollectionViewCell.h"
#include "quotes/pages/NUV_HangQingHangYeCollectionViewCell.h"
#include "quotes/pages/NUV_HangQingHomeFunConfect.h"
#include "quotes/pages/NUV_HangQingZhiShuCollectionViewCell.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include "quote.pb.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace quotestest {

// Sections 0 and 1 are tiles, three to a line, and later sections are full-width rows. The section
// numbers written out in the overrides depend on the order in which createDataArray adds the
// descriptors, so a change there has to be followed in the sizes, the cells and the reply handler.
class GridTestPage : public NUV_BaseCollectionViewController {
    APP_OBJECT(GridTestPage, NUV_BaseCollectionViewController, "NUV_MarketGridTestViewController")

public:
    static constexpr const char* kTile = "tile";
    static constexpr const char* kIndustry = "industry";
    static constexpr const char* kStock = "stock";

    // Without sections the page declares three and keeps no section list.
    bool withSections = true;
    std::vector<std::pair<int64_t, bool>> headerClicks;
    std::vector<int64_t> moreClicks;
    std::vector<std::shared_ptr<protobuf::blockRank_repeated>> industries;
    // The outstanding count at each stop of the activity indicator.
    std::vector<int64_t> stops;
    int replies = 0;
    int refreshes = 0;

    std::vector<Section>& sections() { return dataArr_; }
    // Throws instead of answering null: at() when the index is past the list, std::get when the
    // entry holds another kind of section. With withSections off the list is empty, so requestData
    // and the reply branches that fill rows can't run.
    std::shared_ptr<NUV_MarketViewObject> descriptor(size_t i) {
        return std::get<std::shared_ptr<NUV_MarketViewObject>>(dataArr_.at(i));
    }
    std::vector<int64_t>& closed() { return unExpandingSectionIndexs_; }

    void viewDidLoad() override {
        NUV_BaseCollectionViewController::viewDidLoad();
        hangQingCollectionView_->registerClass<NUV_HangQingZhiShuCollectionViewCell>(kTile);
        hangQingCollectionView_->registerClass<NUV_HangQingHangYeCollectionViewCell>(kIndustry);
        hangQingCollectionView_->registerClass<NUV_HangQingGGTCollectionViewCell>(kStock);
    }
    // The list is emptied before the early return, so a second call doesn't double the sections,
    // and a call after withSections was turned off leaves none behind.
    void createDataArray() override {
        dataArr_.clear();
        if (!withSections) return;
        for (const auto& section : NUV_HangQingHomeFunConfect::hqHSSupFunctionArray()) dataArr_.emplace_back(section);
    }
    // Without sections the count of 3 doesn't match the empty dataArr_, which puts the base in the
    // position of being asked about sections that have no descriptor.
    int64_t numberOfSections() override {
        return withSections ? NUV_BaseCollectionViewController::numberOfSections() : 3;
    }
    bool haveExpand(int64_t section) override { return section < NUV_HangQingHomeFunConfect::hqHSHeaderOpenNum(); }
    platform::Size sizeForItemAtIndexPath(const platform::IndexPath& p) override {
        const double width = viewFrame().size.width;
        // Rounding down keeps three tiles on one line: at a width of 320 a third is 106.67, and
        // three tiles of 106 take 318. Rounded up to 107 they would need 321 and the third would
        // not fit.
        if (p.section <= 1) return {std::floor(width / 3), 90};
        return {width, 43};
    }

    std::shared_ptr<platform::ui::CollectionViewCell>
    cellForItemAtIndexPath(const platform::IndexPath& p, platform::ui::CollectionView& view) override {
        const auto rows = rowsOfSection(p.section);
        // An item past the stored rows gives a null row: the fill below is then skipped, but the
        // cell still gets its index path and delegate. The pointer leads into the local copy above
        // and is good for this call alone.
        const auto* row = p.item() < int64_t(rows.size()) ? &rows[size_t(p.item())] : nullptr;
        // Taking a shared pointer to itself requires that the page is already owned by one when
        // cells are made.
        auto self = sharedAs<GridTestPage>();
        if (p.section == 0) {
            auto cell = std::static_pointer_cast<NUV_HangQingZhiShuCollectionViewCell>(
                view.dequeueReusableCellWithReuseIdentifier(kTile, p));
            // get_if answers null when the row holds another kind of record, so a mismatched row
            // is treated like an absent one.
            if (auto* quote = row ? std::get_if<std::shared_ptr<protobuf::stock_details_data>>(row) : nullptr) {
                // Kept as text because it is used twice, as the displayed change and as the value
                // that decides the colour of price, change and percentage together.
                const auto change = NFloat::initWithValue((*quote)->nzd())->toString();
                cell->name = (*quote)->stock_name();
                cell->nameTextColor = color("HangQing_HS_FontColor_ZhiShu");
                cell->nameTextFont = NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", design_scale::scaled(12));
                cell->xianjia = NFloat::initWithValue((*quote)->nzjcj())->toString();
                cell->xianjiaTextFont =
                    NUV_FontHandle::nuv_fontWithName("PingFangSC-Semibold", design_scale::scaled(20));
                cell->zd = change;
                cell->zdf = NUV_PublicMethod::stringFormatPrefixAndPercent(NFloat::initWithValue((*quote)->nzdf()));
                cell->zdTextFont = cell->zdfTextFont =
                    NUV_FontHandle::nuv_fontWithName("PingFangSC-Medium", design_scale::scaled(12));
                cell->xianjiaTextColor = cell->zdTextColor = cell->zdfTextColor =
                    NUV_PublicMethod::getColorWithValueString(change);
            }
            // The position within a line of three: items 0, 1 and 2 give 0, 1 and 2, and item 4
            // gives 1. It goes with the tile width of a third of the page.
            cell->cellType = int32_t(p.item() % 3);
            cell->indexPath = p;
            cell->delegate = self;
            cell->setNeedsLayout();
            return cell;
        }
        if (p.section == 1) {
            auto cell = std::static_pointer_cast<NUV_HangQingHangYeCollectionViewCell>(
                view.dequeueReusableCellWithReuseIdentifier(kIndustry, p));
            if (auto* sector = row ? std::get_if<std::shared_ptr<protobuf::blockRank_repeated>>(row) : nullptr) {
                const auto percent = NFloat::initWithValue((*sector)->fzdf());
                // The tile has two independent percentages, the sector's own and that of the stock
                // named under it, so each is coloured from its own value and the two may differ.
                const auto first = NFloat::initWithValue((*sector)->first_zdf());
                cell->hangYeName = (*sector)->pszbkname();
                cell->hangYeNameTextColor = cell->numberOneNameTextColor = color("HangQing_HS_FontColor_RMHYName");
                cell->hangYeZDF = NUV_PublicMethod::stringFormatPrefixAndPercent(percent);
                cell->hangYeZDFTextColor = NUV_PublicMethod::getColorWithValueString(percent->toString());
                cell->hangYeZDFTextFont =
                    NUV_FontHandle::nuv_fontWithName("PingFangSC-Semibold", design_scale::scaled(17));
                cell->numberOneName = (*sector)->pszstockname();
                cell->numberOneZDF = NUV_PublicMethod::stringFormatPrefixAndPercent(first);
                cell->numberOneZDFTextColor = NUV_PublicMethod::getColorWithValueString(first->toString());
            }
            cell->indexPath = p;
            cell->delegate = self;
            cell->setNeedsLayout();
            return cell;
        }
        auto cell = std::static_pointer_cast<NUV_HangQingGGTCollectionViewCell>(
            view.dequeueReusableCellWithReuseIdentifier(kStock, p));
        if (auto* quote = row ? std::get_if<std::shared_ptr<protobuf::stock_details_data>>(row) : nullptr) {
            const auto change = NFloat::initWithValue((*quote)->nzd())->toString();
            cell->name = (*quote)->stock_name();
            cell->code = (*quote)->stock_code();
            cell->stockLXBS = (*quote)->pszmark();
            cell->xianjia = NFloat::initWithValue((*quote)->nzjcj())->toString();
            // In a stock row zd shows the percentage, whereas the index tile uses zd for the
            // change and zdf for the percentage. The colour still comes from the change.
            cell->zd = NUV_PublicMethod::stringFormatPrefixAndPercent(NFloat::initWithValue((*quote)->nzdf()));
            cell->nameTextColor = cell->codeTextColor = color("HangQing_HS_FontColor_ZhiShu");
            cell->nameTextFont = NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 15);
            cell->codeTextFont = NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 10);
            cell->xianjiaTextFont = cell->zdTextFont = NUV_FontHandle::nuv_fontWithName("PingFangSC-Medium", 16);
            cell->xianjiaTextColor = cell->zdTextColor = NUV_PublicMethod::getColorWithValueString(change);
        }
        cell->indexPath = p;
        cell->delegate = self;
        cell->setBottomLineColor(color("HangQing_Color_ListTableSeparator"));
        cell->setNeedsLayout();
        return cell;
    }

    // The click overrides record without calling the base, so a test sees what was passed in and
    // nothing further happens from here.
    void headerViewDidClick(int64_t section, bool bExpand) override { headerClicks.emplace_back(section, bExpand); }
    void moreButtonClick(int64_t section) override { moreClicks.push_back(section); }
    void openIndustryStockList(const std::shared_ptr<protobuf::blockRank_repeated>& row) override {
        industries.push_back(row);
    }

    // One refresh: the index quotes, the industries and one stock ranking for sections 2 and 3.
    void requestData() override {
        ++refreshes;
        const auto indices = descriptor(0);
        // One for each of the three sends below, added before the first of them so that a reply
        // handled early would already find the full count. Nothing else in this class changes the
        // count.
        nReqCount_ += 3;
        NUV_ProtobufReqManager::nuv_sendMultiSelectedStocksReq(
            {NUV_ProtobufReqManager::nuv_selectStockReq(
                indices->codeString, indices->marketCodes,
                NUV_ProtobufReqManager::nuv_rankOption(0, 0, true, 0, 3, uint64_t(indices->bitMap)))},
            this);
        NUV_ProtobufReqManager::nuv_sendMultiBlockRankReq(
            {NUV_ProtobufReqManager::nuv_blockRankReq(NUV_ProtobufReqManager::nuv_rankOption(1, 8, true, 0, 6, 0))},
            this);
        // Two rankings travel in one request, alike except for the direction: ten rows descending,
        // then ten ascending. Their order matters, since the reply handler gives the first to
        // section 2 and the second to section 3.
        NUV_ProtobufReqManager::nuv_sendMultiStockRankReq(
            {NUV_ProtobufReqManager::nuv_stockRankReq(3, std::nullopt,
                                                      NUV_ProtobufReqManager::nuv_rankOption(0, 8, true, 0, 10, 0)),
             NUV_ProtobufReqManager::nuv_stockRankReq(3, std::nullopt,
                                                      NUV_ProtobufReqManager::nuv_rankOption(0, 8, false, 0, 10, 0))},
            this);
        // What sending did to the indicator is not the replies' business.
        stops.clear();
    }

    // Replies are told apart by message type and not by arrival, so they may come in any order.
    // Rows are stored before the reload is asked for, and a reply of some other type changes no
    // rows but is still counted and passed to the base.
    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override {
        ++replies;
        if (auto selected = reply->messageAs<protobuf::multi_selectedStocks_rep>()) {
            auto& rows = descriptor(0)->receiverArray;
            // Clearing first makes a refresh replace the old rows, and a reply without results
            // leaves the section empty. The rows are copied out of the message, so they don't
            // depend on the reply staying alive.
            rows.clear();
            if (selected->reps_size() > 0)
                for (const auto& row : selected->reps(0).rep().dataarr())
                    rows.emplace_back(std::make_shared<protobuf::stock_details_data>(row));
        } else if (auto blocks = reply->messageAs<protobuf::multi_blockRank_rep>()) {
            auto& rows = descriptor(1)->receiverArray;
            rows.clear();
            if (blocks->reps_size() > 0)
                for (const auto& row : blocks->reps(0).dataarr())
                    rows.emplace_back(std::make_shared<protobuf::blockRank_repeated>(row));
        } else if (auto stocks = reply->messageAs<protobuf::multi_stockRank_rep>()) {
            // Result 0 fills section 2 and result 1 fills section 3; further results are ignored.
            // If just one comes back, section 3 keeps the rows it had.
            for (int i = 0; i < stocks->reps_size() && i < 2; ++i) {
                auto& rows = descriptor(size_t(2 + i))->receiverArray;
                rows.clear();
                for (const auto& row : stocks->reps(i).rep().dataarr())
                    rows.emplace_back(std::make_shared<protobuf::stock_details_data>(row));
            }
        }
        NUV_BaseCollectionViewController::URLDataReceiverDidFinish(reply);
        endRefresh();
        reloadCollectionView();
    }
    void stopActivity() override {
        // Noted before the base runs, so the value is the count at the moment of the call,
        // whatever the base does afterwards.
        stops.push_back(nReqCount_);
        NUV_BaseCollectionViewController::stopActivity();
    }

protected:
    GridTestPage() = default;

private:
    static std::shared_ptr<UQ_SkinCollector> color(const char* key) { return UQ_SkinCollector::colorCollector(key); }
};

} // namespace quotestest
