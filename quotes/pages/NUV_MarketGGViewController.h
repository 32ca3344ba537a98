#pragma once

#include "quotes/pages/NUV_BaseCollectionViewController.h"

#include <cstdint>
#include <memory>

// The Hong Kong page of the market container: three Hong Kong index tiles, and the ten stocks that rose and the ten
// that fell most, each ranking told apart by the sort and direction its reply echoes. Main thread only.
class NUV_MarketGGViewController : public NUV_BaseCollectionViewController {
    APP_OBJECT(NUV_MarketGGViewController, NUV_BaseCollectionViewController)

public:
    static constexpr const char* kIndexCellIdentifier = "hangqingCOllectionCellGGZS";
    static constexpr const char* kStockCellIdentifier = "hangqingCollectionCellGGList";
    // The rankings are asked on the Shanghai connect's market with the Hong Kong stocks' product type.
    static constexpr int64_t kRankingMarket = 33;
    static constexpr int64_t kHongKongMarket = 5;
    static constexpr int64_t kRowCount = 10;

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void createDataArray() override;

    bool hasHeader(int64_t section) override;
    platform::Size sizeForItemAtIndexPath(const platform::IndexPath& indexPath) override;
    std::shared_ptr<platform::ui::CollectionViewCell>
    cellForItemAtIndexPath(const platform::IndexPath& indexPath, platform::ui::CollectionView& collectionView) override;
    void moreButtonClick(int64_t section) override;

    void handMovementRefresh() override;
    // Only while Hong Kong trades: the page's pending requests are dropped, then asked again.
    void autoRefresh() override;
    void requestData() override;
    // One request per section, each sent by itself.
    void requestAllData();
    void requestStockListData(int64_t market, int64_t productType, int64_t sortType, int64_t sortDirection,
                              int64_t requestCount);
    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override;

protected:
    NUV_MarketGGViewController() = default;

private:
    std::shared_ptr<NUV_MarketViewObject> sectionAt(int64_t section) const;
};
