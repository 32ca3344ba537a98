#pragma once

#include "quotes/pages/NUV_BaseCollectionViewController.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace protobuf {
class stockRank_req;
}

// The Shanghai/Shenzhen page of the market container: the three main indices as tiles, the hot industries as
// tiles and six top-ten stock rankings as rows, in eight sections of which the first four start open. One refresh
// sends three calls (the indices, the industries, and one stock ranking carrying the open sections among the
// first four); a section opened later is asked alone. Replies land in the section whose kind, sort and direction
// they answer. Every request and list of the page is for market 3. Main thread only.
class NUV_MarketHSViewController : public NUV_BaseCollectionViewController {
    APP_OBJECT(NUV_MarketHSViewController, NUV_BaseCollectionViewController)

public:
    static constexpr const char* kZhiShuCellIdentifier = "hangqingZhiShuCollectionCell";
    static constexpr const char* kHangYeCellIdentifier = "hangqinghangyeCollectionCell";
    static constexpr const char* kStockCellIdentifier = "cellReuseIdentifier_hs";
    static constexpr int64_t kMarketId = 3;
    // Rows asked for a tile section of industries and for a stock ranking.
    static constexpr int64_t kIndustryRows = 6;
    static constexpr int64_t kStockRows = 10;

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    void createDataArray() override;
    bool hasHeader(int64_t section) override;
    bool haveExpand(int64_t section) override;
    platform::Size sizeForItemAtIndexPath(const platform::IndexPath& indexPath) override;
    // A tile or row filled from the section's rows; the plain empty cell for a row the section does not have.
    std::shared_ptr<platform::ui::CollectionViewCell>
    cellForItemAtIndexPath(const platform::IndexPath& indexPath, platform::ui::CollectionView& collectionView) override;
    // A section that has just opened is asked alone.
    void headerViewDidClick(int64_t section, bool bExpand) override;
    // The sector list for the industries, else the full stock ranking of the section, titled with its header.
    void moreButtonClick(int64_t section) override;

    void handMovementRefresh() override;
    void autoRefresh() override;
    void requestData() override;
    using NUV_BaseCollectionViewController::requestData;

    // Request building -------------------------------------------------------------------------------------------
    void requestAllData();
    // The selected-stocks call of the index tiles (its market argument is not used).
    void requestZiXuanType(int64_t market, const std::optional<std::string>& codeString,
                           const std::optional<std::string>& marketCode, int64_t sortType, int64_t sortDirection);
    // A block-rank call of one sector kind.
    void requestHQSecondType(int64_t market, int64_t productType, int64_t sortType, int64_t sortDirection,
                             int64_t requestCount);
    // A stock-rank call of one ranking.
    void requestData(int64_t market, int64_t productType, int64_t sortType, int64_t sortDirection, int64_t requestCount,
                     int64_t bitMap);
    // One ranking's sub-request, for a combined call; not sent and not counted.
    static std::shared_ptr<protobuf::stockRank_req> stockRank_reqWith(int64_t market, int64_t productType,
                                                                      int64_t sortType, int64_t sortDirection,
                                                                      int64_t requestCount, int64_t bitMap);

    // Replies replace the rows of the section they answer; the grid reloads whatever came.
    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override;

protected:
    NUV_MarketHSViewController() = default;

private:
    std::shared_ptr<NUV_MarketViewObject> sectionAt(int64_t section) const;
    // Cancels what the page still waits for; the replies that will not come no longer count.
    void cancelPendingRequests();
    void routeReply(const ReceiverData& reply);
};
